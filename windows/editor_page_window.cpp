/*
 * Builds the editor page's Qt widgets from the editor template and serves as EditorPage's view.
 * The page drives the widgets by control id through the setters here, and user actions return to
 * it as calls such as OnLoad, OnFieldChanged and OnRecordSelected. The constructor creates every
 * control, the pickers, fonts, button bar and signal links before it attaches the page and runs
 * OnInitDialog, so the page finds each control in place. Each edit keeps a stored limit and
 * read-only flag that ApplyEditState turns into the edit's state and background. m_selecting marks
 * list changes made by code, so they do not reach the page as user choices.
 */
#include "windows/editor_page_window.h"

#include "controls/date_time_picker.h"
#include "controls/image_button_bar.h"
#include "data/record_store.h"
#include "data/sections.h"
#include "pages/accelerator_table.h"
#include "platform/date_locale.h"
#include "platform/qt/interface_fonts.h"
#include "platform/qt/qt_text.h"
#include "resources/icon_resources.h"
#include "textentry/device_text_edit.h"
#include "textentry/qt_virtual_keys.h"
#include "windows/app_templates.h"
#include "windows/editor_page_template.h"
#include "windows/record_list_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace q415v {
namespace {

namespace id = editor_id;

// Icons of the command buttons by button index: normal and hot by number, and the disabled
// artwork, so that a command that cannot run looks it.
struct ButtonIcons {
    int normal;
    int hot;
    const char* disabled;
    // Handed to the bar together with the button's area and icons.
    unsigned message;
};

// Indexed by button number, so the entries must keep the bar's order; the UM_EDITOR_TOGGLE_VIEW
// entry is the toggle's first face.
constexpr ButtonIcons kButtons[] = {
    {188, 187, "save_disabled", UM_EDITOR_SAVE},
    {170, 169, "insert_disabled", UM_EDITOR_INSERT},
    {172, 171, "delete_disabled", UM_EDITOR_DELETE},
    {174, 173, "undo_disabled", UM_EDITOR_UNDO},
    {100, 101, "view_record_disabled", UM_EDITOR_TOGGLE_VIEW},
};
// The toggle's second face: other icons, same message.
constexpr ButtonIcons kRecordViewIcons{110, 111, "view_list_disabled", UM_EDITOR_TOGGLE_VIEW};
// Buttons are 33 pixels square around 32-pixel icons.
constexpr int kButtonSize = 33;
constexpr int kIconSize = 32;
// How long each step of the slide stays on screen.
constexpr int kSlideStepMs = 12;

// The three faces go into IconSet in the order normal, hot, disabled.
IconSet LoadIcons(const ButtonIcons& button) {
    return IconSet{NumberedIconPixmap(button.normal), NumberedIconPixmap(button.hot),
                   NamedIconPixmap(button.disabled)};
}

// ControlRect keeps right and bottom edges, while QRect keeps width and height: {10, 20, 50, 40}
// becomes QRect(10, 20, 40, 20).
QRect ToQRect(const ControlRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The result uses left + width, not QRect::right(), which is one less, so a round trip through
// ToQRect gives the same rectangle back.
ControlRect ToControlRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Accepts both the main Return key and the keypad Enter.
bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

EditorPageWindow::EditorPageWindow(EditorPage& page, EditorHost& host, QWidget* parent,
                                   const KeyboardSideSource* sideSource)
    : QWidget(parent), m_page(page) {
    // BuildDialog asks MakeControl for each row, and MakeControl makes the edits, the record list
    // and the button bar itself.
    m_controls = BuildDialog(EditorPageTemplate(), this,
                             [this, sideSource](const ControlTemplate& control, QWidget* owner) {
                                 return MakeControl(control, owner, sideSource);
                             });
    // m_home is the page's resting place; ShowPageOffset slides the page left from it.
    m_home = DialogRectToPixels(kEditorPageRect).topLeft();
    move(m_home);
    m_fieldChoice = m_controls.Get<QComboBox>(id::kFieldChoice);
    // The pickers join m_controls before the font loop, so they get the interface font too.
    CreatePickers();
    for (const auto& [controlId, widget] : m_controls.All()) {
        widget->setFont(InterfaceFont());
    }
    CreateButtonBar();
    ConnectNotifications();
    // The page is attached before OnInitDialog so that it can reach this window and the host while
    // it initialises.
    m_page.Attach(this, &host);
    m_page.OnInitDialog();
}

EditorPageWindow::~EditorPageWindow() {
    // Detaching first leaves the page no pointer to a window that is being destroyed.
    m_page.Detach();
}

QWidget* EditorPageWindow::MakeControl(const ControlTemplate& control, QWidget* owner,
                                       const KeyboardSideSource* sideSource) {
    if (control.kind == ControlKind::Edit) {
        auto* edit = new DeviceTextEdit(owner);
        edit->SetKeyboardSideSource(sideSource);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The filter lets eventFilter report focus arriving in a field to the page.
        edit->installEventFilter(this);
        return edit;
    }
    if (control.id == id::kRecordList) {
        // m_list and m_model are set while the dialog is built, so ConnectNotifications and the
        // list setters can use them afterwards.
        m_list = new QListView(owner);
        // The model is parented to the list and goes with it.
        m_model = new RecordListModel(g_records, m_list);
        m_list->setModel(m_model);
        // Every line is one text line high: the view need not measure 65,535 rows.
        m_list->setUniformItemSizes(true);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return m_list;
    }
    if (control.id == id::kButtonBar) {
        m_bar = new ImageButtonBar(owner);
        return m_bar;
    }
    return nullptr;
}

void EditorPageWindow::CreatePickers() {
    // The user's date locale is read once and shared by every picker.
    const DateLocale locale = UserDateLocale();
    for (const int pickerId : id::kPickers) {
        auto* picker = new DateTimePicker(pickerId == id::kDatePicker, locale, this);
        // Pickers are made outside BuildDialog, so they get the controlId property here by hand.
        picker->setProperty("controlId", pickerId);
        // Each picker starts hidden; the page shows it through SetVisible.
        picker->hide();
        m_pickers[pickerId] = picker;
        // Registered by id so the id-based setters reach pickers as well.
        m_controls.Add(pickerId, picker);
        connect(picker, &DateTimePicker::changed, this, [this] { m_page.OnPickerChanged(); });
    }
}

void EditorPageWindow::CreateButtonBar() {
    // The divisor 4 spreads five buttons so that the last one ends at the bar's bottom: a bar 165
    // pixels high gives (165 - 33) / 4 = 33, with buttons at 0, 33, 66, 99 and 132.
    const int step = (m_bar->height() - kButtonSize) / 4;
    const QSize iconSize(kIconSize, kIconSize);
    for (int button = 0; button < kEditorButtonCount; ++button) {
        const QRect area(0, button * step, kButtonSize, kButtonSize);
        // The toggle takes two icon sets: its list-view face and its record-view face.
        if (button == kToggleButton) {
            m_bar->AddToggleButton(area, iconSize, LoadIcons(kButtons[button]),
                                   LoadIcons(kRecordViewIcons), kButtons[button].message);
        } else {
            m_bar->AddButton(area, iconSize, LoadIcons(kButtons[button]), kButtons[button].message);
        }
    }
    m_toolTip.Create(m_bar);
    m_toolTip.setFont(InterfaceFont());
    for (int button = 0; button < kEditorButtonCount; ++button) {
        // Tool ids start at 1, one per button; their texts stay empty until SetToolText.
        m_toolTip.AddTool("", m_bar->ButtonRect(button), button + 1);
    }
}

void EditorPageWindow::ConnectNotifications() {
    connect(m_controls.Get<QAbstractButton>(id::kLoad), &QAbstractButton::clicked, this,
            [this] { m_page.OnLoad(); });
    // Every section radio calls the same handler without a selector, so the page finds the checked
    // radio itself.
    for (int selector = kFirstSelector; selector <= kLastSelector; ++selector) {
        connect(m_controls.Get<QAbstractButton>(editor_id::SectionRadio(selector)),
                &QAbstractButton::clicked, this, [this] { m_page.OnSectionRadio(); });
    }
    // Each link captures its own field index, so the page learns which field changed.
    for (int field = 0; field < static_cast<int>(id::kEdits.size()); ++field) {
        connect(Edit(field), &DeviceTextEdit::textEdited, this,
                [this, field] { m_page.OnFieldChanged(field); });
    }
    // activated fires only on a user's choice, and the field-choice setters also block signals, so
    // only user choices reach the page.
    connect(m_fieldChoice, &QComboBox::activated, this, [this] { m_page.OnFieldChoiceChanged(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Changes made through the list setters are skipped while m_selecting is set; only user
        // moves reach the page.
        if (!m_selecting) {
            m_page.OnRecordSelected();
            // A click changes the current line before the view selects the line under the
            // mouse; a refill in between leaves the view nothing to select. Once the click is
            // through, the record on show is highlighted again.
            QTimer::singleShot(0, this, [this] { HighlightRecordOnShow(); });
        }
    });
}

QWidget* EditorPageWindow::Control(int controlId) const {
    return m_controls.Widget(controlId);
}

DeviceTextEdit* EditorPageWindow::Edit(int field) const {
    return qobject_cast<DeviceTextEdit*>(Control(id::kEdits[static_cast<std::size_t>(field)]));
}

DateTimePicker* EditorPageWindow::Picker(int pickerId) const {
    const auto found = m_pickers.find(pickerId);
    return found == m_pickers.end() ? nullptr : found->second;
}

void EditorPageWindow::SetSlideObserver(std::function<void(int)> observer) {
    m_slideObserver = std::move(observer);
}

// Returns -1 for any id that is not an edit, such as a picker or a label.
int EditorPageWindow::FieldOfEdit(int editId) const {
    const auto found = std::find(id::kEdits.begin(), id::kEdits.end(), editId);
    return found == id::kEdits.end() ? -1 : static_cast<int>(found - id::kEdits.begin());
}

bool EditorPageWindow::TranslateAccelerator(const Msg& msg, QKeyEvent* event) {
    // The editor's accelerators by the key's place, under any layout.
    return m_page.OnAccelerator(TranslateAcceleratorMessage(msg, IsAltAlone(event->modifiers())));
}

// Outside the fields, Enter is consumed on both press and release so that no other widget acts on
// it; only a press while Load has focus runs the load.
bool EditorPageWindow::PreTranslateKey(QKeyEvent* event) {
    if (!IsEnterKey(event)) {
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<DeviceTextEdit*>(focus) != nullptr) {
        return false; // the field's own filter drops it
    }
    if (event->type() == QEvent::KeyPress && focus == Control(id::kLoad)) {
        m_page.OnLoad();
    }
    return true;
}

bool EditorPageWindow::HandleMessage(const Msg& msg) {
    return m_page.HandleMessage(msg.message);
}

bool EditorPageWindow::event(QEvent* event) {
    // An event that carries a posted message goes to the page through DeliverPostedMessage before
    // Qt handles it.
    if (DeliverPostedMessage(event, *this)) {
        return true;
    }
    return QWidget::event(event);
}

bool EditorPageWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering an edit tells the page which field is active; the event still goes on to the
    // base filter.
    if (event->type() == QEvent::FocusIn) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int field = widget ? FieldOfEdit(widget->property("controlId").toInt()) : -1;
        if (field >= 0) {
            m_page.OnFieldFocus(field);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EditorPageWindow::SetText(int controlId, const std::string& text) {
    m_controls.SetText(controlId, text);
    // A field is announced by its caption, whether its edit or its picker is on show.
    const auto label = std::find(id::kLabels.begin(), id::kLabels.end(), controlId);
    // Labels and edits share their index: kLabels[2] names the field of kEdits[2].
    if (label != id::kLabels.end()) {
        const std::size_t field = static_cast<std::size_t>(label - id::kLabels.begin());
        // Removes the '&' mnemonic marker so that the accessible name holds only the caption's
        // words.
        const QString name = ToQString(text).remove('&');
        Control(id::kEdits[field])->setAccessibleName(name);
        // A field without a picker gets a null from Picker and is skipped.
        if (DateTimePicker* picker = Picker(id::PickerOfField(field))) {
            picker->setAccessibleName(name);
        }
    }
}

void EditorPageWindow::SetChecked(int controlId, bool checked) {
    m_controls.SetChecked(controlId, checked);
}

bool EditorPageWindow::IsChecked(int controlId) const {
    return m_controls.IsChecked(controlId);
}

void EditorPageWindow::SetEnabled(int controlId, bool enabled) {
    if (QWidget* widget = Control(controlId)) {
        widget->setEnabled(enabled);
    }
}

void EditorPageWindow::SetVisible(int controlId, bool visible) {
    if (QWidget* widget = Control(controlId)) {
        widget->setVisible(visible);
    }
}

void EditorPageWindow::SetFocus(int controlId) {
    if (QWidget* widget = Control(controlId)) {
        widget->setFocus();
    }
}

void EditorPageWindow::SetTabOrder(const std::vector<int>& ids) {
    // The chain starts at the record list, so the given ids follow it in tab order; an id with no
    // widget is skipped without breaking the chain.
    QWidget* previous = m_list;
    for (const int controlId : ids) {
        if (QWidget* widget = Control(controlId)) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

ControlRect EditorPageWindow::Rect(int controlId) const {
    QWidget* widget = Control(controlId);
    // An unknown id gives an empty ControlRect.
    return widget ? ToControlRect(widget->geometry()) : ControlRect{};
}

void EditorPageWindow::Move(int controlId, const ControlRect& rect) {
    if (QWidget* widget = Control(controlId)) {
        widget->setGeometry(ToQRect(rect));
    }
}

std::string EditorPageWindow::EditText(int editId) const {
    auto* edit = qobject_cast<DeviceTextEdit*>(Control(editId));
    return edit ? edit->Text() : std::string();
}

void EditorPageWindow::SetEditText(int editId, const std::string& text) {
    if (auto* edit = qobject_cast<DeviceTextEdit*>(Control(editId))) {
        edit->SetText(text);
        // The limit depends on the text's length, so the state is applied again after every new
        // text.
        ApplyEditState(editId);
    }
}

void EditorPageWindow::SetEditLimit(int editId, int chars) {
    // Stored by id and applied at once; later calls to SetEditText apply it again.
    m_editLimit[editId] = chars;
    ApplyEditState(editId);
}

void EditorPageWindow::SetEditReadOnly(int editId, bool readOnly) {
    m_editReadOnly[editId] = readOnly;
    ApplyEditState(editId);
}

void EditorPageWindow::SetEditMenuTexts(const EditMenuTexts& texts) {
    for (int field = 0; field < static_cast<int>(id::kEdits.size()); ++field) {
        Edit(field)->SetContextMenuTexts(texts);
    }
}

void EditorPageWindow::ApplyEditState(int editId) {
    auto* edit = qobject_cast<DeviceTextEdit*>(Control(editId));
    if (edit == nullptr) {
        return;
    }
    const auto length = static_cast<int>(edit->Text().size());
    const auto limit = m_editLimit.find(editId);
    // A limit at or below the text's length takes no more characters but never cuts the text;
    // the control knows no limit of zero, so an empty edit that may take nothing is read-only.
    const int chars = limit == m_editLimit.end() ? DeviceTextEdit::kDefaultLimit
                                                 : std::max(limit->second, length);
    edit->SetLimitText(std::max(chars, 1));
    const bool readOnly = m_editReadOnly[editId] || chars <= 0;
    edit->setReadOnly(readOnly);
    // A field that takes no more characters shows it as a read-only edit does: on the face
    // colour of the window.
    const bool full = readOnly || chars <= length;
    // Starts from the edit's own palette, so only the Base colour changes.
    QPalette palette = edit->palette();
    const QPalette normal = QApplication::palette(edit);
    // All three groups are set so the colour holds whether the window is active, inactive or
    // disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base,
                         normal.color(group, full ? QPalette::Window : QPalette::Base));
    }
    edit->setPalette(palette);
}

DateTimeValue EditorPageWindow::PickerValue(int pickerId) const {
    const DateTimePicker* picker = Picker(pickerId);
    return picker ? picker->Value() : DateTimeValue();
}

void EditorPageWindow::SetPickerValue(int pickerId, const DateTimeValue& value) {
    if (DateTimePicker* picker = Picker(pickerId)) {
        picker->SetValue(value);
    }
}

void EditorPageWindow::ClearFieldChoice() {
    // Blocks signals so that filling the box does not emit currentIndexChanged or similar signals.
    const QSignalBlocker blocker(m_fieldChoice);
    m_fieldChoice->clear();
}

void EditorPageWindow::AddFieldChoice(const std::string& caption) {
    const QSignalBlocker blocker(m_fieldChoice);
    m_fieldChoice->addItem(ToQString(caption));
}

int EditorPageWindow::FieldChoiceCount() const {
    return m_fieldChoice->count();
}

int EditorPageWindow::SelectedFieldChoice() const {
    return m_fieldChoice->currentIndex();
}

void EditorPageWindow::SelectFieldChoice(int index) {
    const QSignalBlocker blocker(m_fieldChoice);
    m_fieldChoice->setCurrentIndex(index);
}

void EditorPageWindow::RefillRecordList(int displayField) {
    // The model change may move the current line; m_selecting keeps that from reaching the page.
    m_selecting = true;
    m_model->Refill(displayField);
    m_selecting = false;
}

void EditorPageWindow::ClearRecordList() {
    m_selecting = true;
    m_model->Clear();
    m_selecting = false;
}

void EditorPageWindow::AppendRecordLine(const std::string& text) {
    m_selecting = true;
    m_model->AppendLine(text);
    m_selecting = false;
}

void EditorPageWindow::RemoveRecordLine(int index) {
    m_selecting = true;
    m_model->RemoveLine(index);
    m_selecting = false;
}

int EditorPageWindow::RecordLineCount() const {
    return m_model->rowCount();
}

int EditorPageWindow::SelectedRecordLine() const {
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // Returns -1 when the list has no current line.
    return current.isValid() ? current.row() : -1;
}

void EditorPageWindow::SelectRecordLine(int index) {
    m_selecting = true;
    const QModelIndex row = m_model->index(index, 0);
    QItemSelectionModel* selection = m_list->selectionModel();
    if (row.isValid()) {
        // ClearAndSelect makes the row both current and the only selected line.
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        // The record on show stays in view after a refill.
        m_list->scrollTo(row);
    } else {
        // An index out of range, such as -1, clears the selection.
        selection->clear();
    }
    m_selecting = false;
}

// Reselects only when the shown record's line exists and is not selected; a current record of -1
// does nothing.
void EditorPageWindow::HighlightRecordOnShow() {
    const int shown = m_page.CurrentRecord();
    const QModelIndex row = m_model->index(shown, 0);
    if (row.isValid() && !m_list->selectionModel()->isSelected(row)) {
        SelectRecordLine(shown);
    }
}

void EditorPageWindow::SetButtonDisabled(int button, bool disabled) {
    m_bar->SetButtonDisabled(button, disabled);
}

void EditorPageWindow::SetButtonImage(int button, int image) {
    m_bar->SetButtonImage(button, image);
}

void EditorPageWindow::SetToolText(int tool, const std::string& text) {
    m_toolTip.SetToolText(text, tool);
    // Tool k stands over button k - 1; a screen reader announces the button by its tooltip.
    m_bar->SetButtonName(tool - 1, ToQString(text));
}

void EditorPageWindow::ShowPageOffset(int offset) {
    // A positive offset moves the page left: 40 puts it 40 pixels left of its resting place.
    move(m_home.x() - offset, m_home.y());
    // repaint paints at once rather than later, so each step of the slide is drawn.
    repaint();
    if (m_slideObserver) {
        m_slideObserver(offset);
    }
    // At offset 0 the page is home, and the call returns without the pause.
    if (offset == 0) {
        return;
    }
    // Each step stays on screen a moment; the window goes on painting meanwhile, but input
    // waits until the slide is over.
    QEventLoop wait;
    // The nested loop ends after kSlideStepMs; until then it handles painting and timers but no
    // user input.
    QTimer::singleShot(kSlideStepMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace q415v
