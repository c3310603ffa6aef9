#pragma once

#include "boxes/message_box_params.h"
#include "platform/qt/dialog_template.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace q415v {

// Results of a message box.
inline constexpr int kResultFirst = 1;  // button 1
inline constexpr int kResultSecond = 2; // button 2 or Escape
inline constexpr int kResultThird = 7;  // button 3

// The window of a message box: built from its template and filled from the parameters when it
// is created. It ends only through its buttons or Escape; the title bar cannot close it.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    MessageBoxDialog(const DialogTemplate& tmpl, const MessageBoxParams& params,
                     QWidget* parent = nullptr);

    QPushButton* Button(int id) const;
    QLabel* Message() const;
    QLabel* Icon() const;

    // Escape cancels with the second button's result.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyParams(const MessageBoxParams& params);
    void ShowIcon(MessageKind kind);
    void LayOutButtons(const MessageBoxParams& params);
    void CentreOnScreen();

    DialogControls m_controls;
};

} // namespace q415v
