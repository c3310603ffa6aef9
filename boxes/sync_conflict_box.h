#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace q415v {

// The texts of the conflict box, bytes in the interface encoding.
struct ConflictBoxTexts {
    std::string title;
    std::string intro;
    std::string deviceHeader;
    std::string pcHeader;
    std::string choiceHeader;
    std::string keepBoth;
    std::string takePc;
    std::string takeDevice;
    std::string ok;
    std::string cancel;
};

// One conflict of a sync: the device's and the PC's version as text.
struct ConflictRow {
    std::string device;
    std::string pc;
};

// What stays of one conflict, in the order the box offers them.
enum class ConflictChoice { keepBoth, pc, device };

// The sync's conflict box: each record that both sides changed differently, the two versions
// side by side and a choice per record (both versions by default), OK or Cancel.
class SyncConflictBox : public QDialog {
    Q_OBJECT
public:
    SyncConflictBox(const ConflictBoxTexts& texts, const std::vector<ConflictRow>& rows,
                    QWidget* parent);

    std::vector<ConflictChoice> Choices() const;
    void SetChoice(int row, ConflictChoice choice);
    QTableWidget* Table() const { return m_table; }

private:
    QTableWidget* m_table;
};

} // namespace q415v
