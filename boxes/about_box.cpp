/*
 * Builds the About box from a fixed five-control template and then fills it. OK accepts, the icon
 * label gets the program icon, and the caller's font goes on the three text lines and the button.
 * Line and OkButton look controls up by id in what BuildDialog returned, so that call comes first.
 */
#include "boxes/about_box.h"

#include "platform/qt/qt_text.h"
#include "resources/icon_resources.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <array>

namespace q415v {
namespace {

using namespace about_box_id;

constexpr std::array<ControlTemplate, 5> kControls{{
    {kIcon, ControlKind::Picture, {8, 13, 20, 20}},
    {kTitleLine, ControlKind::StaticText, {38, 8, 149, 10}, kStyleNone, "_"},
    {kFixedLine,
     ControlKind::StaticText,
     {38, 22, 149, 10},
     kStyleNone,
     "PC link for Linux, built with Qt"},
    {kVersionLine, ControlKind::StaticText, {38, 36, 149, 10}, kStyleNone, "Version"},
    {kOk, ControlKind::DefaultButton, {74, 54, 46, 14}, kGroupStart, "OK"},
}};

constexpr DialogTemplate kTemplate{100, 195, 77, "About...", kControls};

} // namespace

AboutDialog::AboutDialog(const QFont& font, const std::string& titleLine, QWidget* parent)
    : QDialog(parent) {
    m_controls = BuildDialog(kTemplate, this);
    connect(OkButton(), &QPushButton::clicked, this, &QDialog::accept);
    m_controls.Get<QLabel>(kIcon)->setPixmap(NumberedIconPixmap(kProgramIconNumber));
    for (int id : {kFixedLine, kTitleLine, kVersionLine}) {
        Line(id)->setFont(font);
    }
    OkButton()->setFont(font);
    Line(kVersionLine)->setText(ToQString(kVersionText));
    // The caller's title replaces the template's placeholder "_", and the version line's template
    // text is likewise replaced by kVersionText.
    Line(kTitleLine)->setText(ToQString(titleLine));
}

QLabel* AboutDialog::Line(int id) const {
    return m_controls.Get<QLabel>(id);
}

QPushButton* AboutDialog::OkButton() const {
    return m_controls.Get<QPushButton>(kOk);
}

} // namespace q415v
