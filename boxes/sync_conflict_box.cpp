/*
 * Builds the sync's conflict dialog: a word-wrapped intro, a three-column table and OK/Cancel
 * buttons wired to accept and reject. Each row shows the device and PC versions as read-only text
 * beside a combo box of choices. Choices reads the combo indexes back as ConflictChoice values,
 * and SetChoice sets one. Both convert by a plain cast, so they rely on the combo items being
 * added in the enum's order.
 */
#include "boxes/sync_conflict_box.h"

#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace q415v {
namespace {

constexpr int kDeviceColumn = 0;
constexpr int kPcColumn = 1;
constexpr int kChoiceColumn = 2;

// Qt::ItemIsEditable is left out, so a version can be selected but not edited. The tooltip repeats
// the full text, which a narrow stretched column may cut short.
QTableWidgetItem* ReadOnlyItem(const std::string& text) {
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(item->text());
    return item;
}

} // namespace

SyncConflictBox::SyncConflictBox(const ConflictBoxTexts& texts,
                                 const std::vector<ConflictRow>& rows, QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(static_cast<int>(rows.size()), 3, this)) {
    setWindowTitle(ToQString(texts.title));
    setFont(InterfaceFont());
    auto* intro = new QLabel(ToQString(texts.intro), this);
    intro->setWordWrap(true);
    m_table->setHorizontalHeaderLabels(
        {ToQString(texts.deviceHeader), ToQString(texts.pcHeader), ToQString(texts.choiceHeader)});
    m_table->setAccessibleName(ToQString(texts.title));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        m_table->setItem(row, kDeviceColumn, ReadOnlyItem(rows[row].device));
        m_table->setItem(row, kPcColumn, ReadOnlyItem(rows[row].pc));
        auto* choice = new QComboBox(m_table);
        // The item order must match ConflictChoice: keep both at 0, PC at 1, device at 2. Each
        // combo starts at index 0, so every row defaults to keeping both versions.
        choice->addItems(
            {ToQString(texts.keepBoth), ToQString(texts.takePc), ToQString(texts.takeDevice)});
        choice->setAccessibleName(ToQString(texts.choiceHeader));
        m_table->setCellWidget(row, kChoiceColumn, choice);
    }
    // The two version columns share the spare width, while the choice column takes only what its
    // combo needs.
    m_table->horizontalHeader()->setSectionResizeMode(kDeviceColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(kPcColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(kChoiceColumn, QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(ToQString(texts.ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(texts.cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(640, 320);
}

std::vector<ConflictChoice> SyncConflictBox::Choices() const {
    std::vector<ConflictChoice> choices;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The cast assumes every row's choice cell still holds the combo the constructor placed
        // there.
        const auto* box = static_cast<QComboBox*>(m_table->cellWidget(row, kChoiceColumn));
        choices.push_back(static_cast<ConflictChoice>(box->currentIndex()));
    }
    return choices;
}

void SyncConflictBox::SetChoice(int row, ConflictChoice choice) {
    // row must lie between 0 and rowCount() - 1, and choice is stored as its enum value used as
    // the combo index.
    static_cast<QComboBox*>(m_table->cellWidget(row, kChoiceColumn))
        ->setCurrentIndex(static_cast<int>(choice));
}

} // namespace q415v
