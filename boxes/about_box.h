#pragma once

#include "platform/qt/dialog_template.h"

#include <QDialog>
#include <QFont>
#include <string>

class QLabel;
class QPushButton;

namespace q415v {

// Control ids of the About box (template 100).
namespace about_box_id {
inline constexpr int kIcon = 1110;
inline constexpr int kTitleLine = 1111;
inline constexpr int kFixedLine = 1112;
inline constexpr int kVersionLine = 1119;
inline constexpr int kOk = 1;
} // namespace about_box_id

// The version the About box shows.
inline constexpr char kVersionText[] = "Version 1.0.3";

// The About box: program icon, title line, a fixed line and the version. titleLine is in the
// interface encoding.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QFont& font, const std::string& titleLine, QWidget* parent = nullptr);

    QLabel* Line(int id) const;
    QPushButton* OkButton() const;

private:
    DialogControls m_controls;
};

} // namespace q415v
