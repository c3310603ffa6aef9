/*
 * Checks the About dialog built from a font and a title line: its caption, size, text lines and
 * icon, that every line and the OK button take the given font's 11-pixel size, and that OK ends
 * it.
 */
#include "boxes/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace q415v {
namespace {

using namespace about_box_id;

TEST(AboutBox, ShowsTitleAndVersionInTheInterfaceFont) {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    AboutDialog about(font, "Verbarium PN318K - PC link.");

    EXPECT_EQ(about.windowTitle(), "About...");
    // The expected size is the dialog's size in pixels with an 11-pixel interface font.
    EXPECT_EQ(about.size(), QSize(292, 125));
    EXPECT_EQ(about.Line(kTitleLine)->text(), "Verbarium PN318K - PC link.");
    EXPECT_EQ(about.Line(kVersionLine)->text(), "Version 1.0.3");
    EXPECT_FALSE(about.Line(kFixedLine)->text().isEmpty());
    for (QWidget* widget : {static_cast<QWidget*>(about.Line(kTitleLine)),
                            static_cast<QWidget*>(about.Line(kFixedLine)),
                            static_cast<QWidget*>(about.Line(kVersionLine)),
                            static_cast<QWidget*>(about.OkButton())}) {
        EXPECT_EQ(widget->font().pixelSize(), 11);
    }
    EXPECT_FALSE(about.findChild<QLabel*>()->pixmap().isNull()); // the program icon
}

TEST(AboutBox, OkEndsIt) {
    AboutDialog about(QFont(), "");
    // Spying on finished shows that OK ends the dialog through QDialog, not merely by hiding it;
    // an empty title line is enough for this.
    QSignalSpy finished(&about, &QDialog::finished);
    about.show();
    QTest::mouseClick(about.OkButton(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace q415v
