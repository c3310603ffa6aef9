/*
 * Builds a message box window from its template and fills it from the parameters in the
 * constructor: fonts, standard icon, title, message, button texts, button layout, centring and
 * focus on the first button. The three buttons end exec with 1, 2 and 7, Escape also gives 2, and
 * a title-bar close is ignored.
 */
#include "boxes/message_box_dialog.h"

#include "boxes/message_box_layout.h"
#include "boxes/message_box_templates.h"
#include "platform/qt/qt_text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace q415v {
namespace {

using namespace message_box_id;

// The size of a standard system icon.
constexpr int kIconSize = 32;

// Multi-line messages are composed with CR LF; a label breaks lines at LF alone.
QString MessageText(const std::string& bytes) {
    QString text = ToQString(bytes);
    // Only the pair is replaced: "a\r\nb" becomes "a\nb", while a lone CR stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The style's standard icon for a message kind; none shows no icon.
QIcon StandardIcon(const QStyle& style, MessageKind kind) {
    switch (kind) {
    case MessageKind::stop:
        return style.standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageKind::question:
        return style.standardIcon(QStyle::SP_MessageBoxQuestion);
    case MessageKind::information:
        return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case MessageKind::none:
        break;
    }
    // For none, a null icon gives an empty pixmap, so the label shows nothing but keeps its
    // 32-pixel size.
    return {};
}

// A hidden button is also disabled, so it cannot be clicked into ending the dialog with its
// result.
void SetButton(QPushButton* button, const QRect& geometry, bool shown) {
    button->setGeometry(geometry);
    button->setEnabled(shown);
    button->setVisible(shown);
}

} // namespace

MessageBoxDialog::MessageBoxDialog(const DialogTemplate& tmpl, const MessageBoxParams& params,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint) {
    m_controls = BuildDialog(tmpl, this);
    // BuildDialog must have run first, since Button looks these ids up in m_controls.
    connect(Button(kButton1), &QPushButton::clicked, this, [this] { done(kResultFirst); });
    connect(Button(kButton2), &QPushButton::clicked, this, [this] { done(kResultSecond); });
    connect(Button(kButton3), &QPushButton::clicked, this, [this] { done(kResultThird); });
    ApplyParams(params);
}

QPushButton* MessageBoxDialog::Button(int id) const {
    return m_controls.Get<QPushButton>(id);
}

QLabel* MessageBoxDialog::Message() const {
    return m_controls.Get<QLabel>(kMessage);
}

QLabel* MessageBoxDialog::Icon() const {
    return m_controls.Get<QLabel>(kIcon);
}

void MessageBoxDialog::reject() {
    // QDialog's own reject would end with 0; here Escape gives the second button's result, 2.
    done(kResultSecond);
}

void MessageBoxDialog::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the title bar's close is used; a run ends
    // through done.
    event->ignore();
}

void MessageBoxDialog::ApplyParams(const MessageBoxParams& params) {
    for (QWidget* widget :
         {static_cast<QWidget*>(Button(kButton1)), static_cast<QWidget*>(Button(kButton2)),
          static_cast<QWidget*>(Button(kButton3)), static_cast<QWidget*>(Message())}) {
        widget->setFont(params.font);
    }
    ShowIcon(params.kind);
    setWindowTitle(ToQString(params.title));
    Message()->setText(MessageText(params.message));
    Button(kButton1)->setText(ToQString(params.firstButton));
    Button(kButton2)->setText(ToQString(params.secondButton));
    Button(kButton3)->setText(ToQString(params.thirdButton));
    // Which buttons show depends only on whether the second and third texts are empty; the first
    // always shows.
    LayOutButtons(params);
    CentreOnScreen();
    Button(kButton1)->setFocus();
}

void MessageBoxDialog::ShowIcon(MessageKind kind) {
    QLabel* label = Icon();
    label->resize(kIconSize, kIconSize);
    label->setPixmap(StandardIcon(*style(), kind).pixmap(kIconSize, kIconSize));
}

void MessageBoxDialog::LayOutButtons(const MessageBoxParams& params) {
    MessageButtons placed;
    // These are the template's geometries; the layout changes only their left edges.
    placed.first = Button(kButton1)->geometry();
    placed.second = Button(kButton2)->geometry();
    placed.third = Button(kButton3)->geometry();
    // The window manager draws the frame, so it is not known before the window is mapped; the
    // buttons are centred in the dialog's own width.
    const MessageButtons laid = LayOutMessageButtons(placed, width(), !params.secondButton.empty(),
                                                     !params.thirdButton.empty());
    SetButton(Button(kButton1), laid.first, true);
    SetButton(Button(kButton2), laid.second, laid.secondShown);
    SetButton(Button(kButton3), laid.third, laid.thirdShown);
}

void MessageBoxDialog::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Example: an available area at (0, 0) of 1920 by 1080 and a 300 by 120 dialog give a top-left
    // of (810, 480). With no primary screen the dialog stays where it is.
    move(CentredTopLeft(screen->availableGeometry(), size()));
}

} // namespace q415v
