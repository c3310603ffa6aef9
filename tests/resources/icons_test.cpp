// The committed icon files are what the artwork code draws, and the program finds every icon it
// asks for in the compiled resources, decoded ahead as they are in the files.

#include "resources/icon_pixels.h"
#include "resources/icon_resources.h"
#include "resources/icons/icon_artwork.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace q415v {
namespace {

// The three states each button icon is drawn in; the tests loop over all of them, so every state's
// file is checked.
constexpr IconState kStates[] = {IconState::Normal, IconState::Hot, IconState::Disabled};

// Largest difference of one colour channel between two images of the same size.
int MaxChannelDifference(const QImage& a, const QImage& b) {
    // Both images are converted to one 32-bit format, so pixel() yields comparable channels
    // whatever format each image was loaded or drawn in. The loop runs over a's size, so b must be
    // at least as large.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                qAlpha(p) - qAlpha(q)}) {
                // A channel difference can be negative, so its absolute value is taken; the result
                // lies between 0 and 255.
                worst = std::max(worst, std::abs(d));
            }
        }
    }
    return worst;
}

QImage Committed(const QString& name) {
    // Reads from the source icon directory fixed at build time, not from the compiled resources. A
    // missing file gives a null image, which then fails the size assertions.
    return QImage(QDir(QStringLiteral(Q415V_ICON_DIR)).filePath(name));
}

// Text and the compiled resources need the application object.
void EnsureGuiApplication() {
    // argc and argv are static because QGuiApplication requires them to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "icons_test";
    static char* argv[] = {name, nullptr};
    // Through the static pointer, the application is created only on the first call, so any number
    // of tests may call this function.
    static auto* app = new QGuiApplication(argc, argv); // never destroyed, see ui_text_fit_test
    (void)app;
}

TEST(Icons, CommittedFilesAreWhatTheArtworkDraws) {
    for (const IconArt& art : ButtonIcons()) {
        for (const IconState state : kStates) {
            const QString name = IconFileName(art, state);
            const QImage file = Committed(name);
            // ASSERT ends this test at the first wrong size, before any pixels of differently
            // sized images are compared.
            ASSERT_EQ(file.size(), QSize(32, 32)) << name.toStdString();
            // A little slack for rounding differences between Qt releases.
            EXPECT_LE(MaxChannelDifference(file, RenderIcon(art, state)), 3)
                << name.toStdString() << ": run the build target update_icons";
        }
    }
    // The program icon comes in several square sizes, and each committed file must have the size
    // its name stands for.
    for (const int size : ProgramIconSizes()) {
        const QImage file = Committed(ProgramIconFileName(size));
        ASSERT_EQ(file.size(), QSize(size, size));
        EXPECT_LE(MaxChannelDifference(file, RenderProgramIcon(size)), 3) << size;
    }
}

TEST(Icons, EveryStateLooksDifferent) {
    for (const IconArt& art : ButtonIcons()) {
        const QImage normal = RenderIcon(art, IconState::Normal);
        // The hot state must differ from normal by more than 20 in some channel, and the disabled
        // state by more than 40.
        EXPECT_GT(MaxChannelDifference(normal, RenderIcon(art, IconState::Hot)), 20) << art.name;
        EXPECT_GT(MaxChannelDifference(normal, RenderIcon(art, IconState::Disabled)), 40)
            << art.name;
    }
}

TEST(Icons, TheCommittedLogoIsWhatTheArtworkDraws) {
    EnsureGuiApplication();
    const QImage file = Committed(QString::fromLatin1(kLogoFileName));
    ASSERT_EQ(file.size(), QSize(201, 70));
    EXPECT_LE(MaxChannelDifference(file, RenderLogo()), 3) << "run the build target update_icons";
}

TEST(Icons, CompiledResourcesHoldEveryIconNumberTheWindowsUse) {
    EnsureGuiApplication();
    // Called before any ":/" path is read in this test.
    InitIconResources();
    // Numbered icons live under :/icons/id/ as <number>.png. A missing one loads as a null image
    // of size 0 by 0, which fails the size check.
    const int numbers[] = {10,  100, 101, 102, 110, 111, 112, 144, 145, 146,
                           147, 169, 170, 171, 172, 173, 174, 187, 188, 204,
                           205, 220, 221, 303, 304, 305, 306, 307, 308};
    for (const int number : numbers) {
        const QImage image(QStringLiteral(":/icons/id/%1.png").arg(number));
        EXPECT_EQ(image.size(), QSize(32, 32)) << number;
    }
    for (const IconArt& art : ButtonIcons()) {
        for (const IconState state : kStates) {
            const QString path = QStringLiteral(":/icons/") + IconFileName(art, state);
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    }
    EXPECT_EQ(LogoImage().size(), QSize(201, 70));
}

// The decoded icons the windows draw are the resource files' pixels, in the reader's format.
TEST(Icons, DecodedIconsAreTheResourceFilesPixels) {
    EnsureGuiApplication();
    InitIconResources();
    // Walks every PNG in the compiled resources, including subdirectories such as id/.
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QImage file(path);
        // IconImage must give back the same pixels and the same format as loading the file
        // directly.
        EXPECT_EQ(IconImage(path), file) << path.toStdString();
        EXPECT_EQ(IconImage(path).format(), file.format()) << path.toStdString();
        ++count;
    }
    // Ties the pixel table to the resource files: one entry more or fewer than the files found
    // makes the counts differ.
    EXPECT_EQ(count, static_cast<int>(IconPixelTable().size()));
    // Unknown paths give a null image; a path with an upper-case extension is not found either.
    EXPECT_TRUE(IconImage(QStringLiteral(":/icons/id/9999.png")).isNull());
    EXPECT_TRUE(IconImage(QStringLiteral(":/icons/logo.PNG")).isNull());
}

} // namespace
} // namespace q415v
