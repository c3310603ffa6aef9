/*
 * Draws a keyboard picture on a white image for a bitmap id, using black pen and unsmoothed text.
 * Every key of the picture grid is outlined first, and the two Enter cells are joined into one
 * key. Ids that KindOf does not know give layout 0 and stop there, as bare outlines. Otherwise
 * each key is labelled with the character the layout gives it at the picture's variant and level,
 * or, when it has none or is the space bar, with a name for its non-character key.
 */
#include "textentry/keyboard_artwork.h"

#include "keyboard/picture_keys.h"
#include "platform/message.h"
#include "texts/ansi_row.h"

#include <QFont>
#include <QPainter>
#include <QString>

namespace q415v {
namespace {

struct PictureKind {
    int layoutId;
    int variant;
    int level;
};

// Ids come in pairs, the lower one level 0 and the next level 1: 137 gives the Latin layout,
// variant 1, level 0, and 138 gives the same at level 1.
PictureKind KindOf(int bitmapId) {
    switch (bitmapId) {
    case 135:
    case 136:
        return {kLatinLayout, 0, bitmapId - 135};
    case 137:
    case 138:
        return {kLatinLayout, 1, bitmapId - 137};
    case 131:
    case 132:
        return {kCyrillicLayout, 0, bitmapId - 131};
    case 133:
    case 134:
        return {kCyrillicLayout, 1, bitmapId - 133};
    default:
        return {0, 0, 0};
    }
}

QFont LabelFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    // Crisp one-colour pixels, as on a bitmap.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The cap of a key that types no character.
QString ControlLabel(const PictureKind& kind, KeyPos key) {
    const unsigned vk = PictureKeyAt(key.row, key.column).virtualKey;
    switch (vk) {
    case VK_ESCAPE:
        return QStringLiteral("Esc");
    case VK_BACK:
        return QStringLiteral("\u2190");
    case VK_TAB:
        return QStringLiteral("Tab");
    case VK_CAPITAL:
        return QStringLiteral("Caps");
    case VK_SHIFT:
        return QStringLiteral("Shift");
    case VK_RETURN:
        // Enter spans two grid cells, and only the lower cell carries the arrow, so the joined key
        // shows a single label.
        return key == kEnterLower ? QStringLiteral("\u21B5") : QString();
    case VK_CONTROL:
        return kind.layoutId == kCyrillicLayout ? QStringLiteral("\u0420\u0443\u0441")
                                                : QStringLiteral("Lat");
    case VK_UP:
        return QStringLiteral("\u2191");
    case VK_DOWN:
        return QStringLiteral("\u2193");
    case VK_LEFT:
        return QStringLiteral("\u2190");
    case VK_RIGHT:
        return QStringLiteral("\u2192");
    default:
        break;
    }
    if (key == kVariantKey) {
        // What the variant key switches to: the first letters of the other variant.
        const bool cyrillic = kind.layoutId == kCyrillicLayout;
        QString label;
        // Columns 1 to 3 of row 1 at level 0, taken from variant 1 - variant, the one the picture
        // does not show.
        for (int column = 1; column <= 3; ++column) {
            const unsigned char c =
                PictureKeyCharacter(kind.layoutId, 1 - kind.variant, 0, KeyPos{1, column});
            label.append(QChar(static_cast<char16_t>(AnsiCharacter(c, cyrillic))));
        }
        return kind.layoutId == 0 ? QString() : label;
    }
    return {};
}

void DrawKeyOutline(QPainter& painter, KeyPos key) {
    const PictureKey& k = PictureKeyAt(key.row, key.column);
    const int top = key.row * kPictureRowHeight;
    // The upper Enter cell draws one pixel taller than the other keys.
    const int height = key == kEnterUpper ? 16 : 15;
    painter.drawRect(k.left, top, k.width - 1, height - 1);
}

// The two parts of Enter make one L-shaped key: open the line between them.
void JoinEnter(QPainter& painter) {
    const PictureKey& upper = PictureKeyAt(kEnterUpper.row, kEnterUpper.column);
    const int y = kEnterLower.row * kPictureRowHeight;
    // A two-pixel white strip across the row boundary, inset one pixel on each side so the key's
    // side edges stay drawn.
    painter.fillRect(upper.left + 1, y - 1, upper.width - 2, 2, Qt::white);
}

} // namespace

QImage KeyboardArtwork(int bitmapId) {
    const PictureKind kind = KindOf(bitmapId);
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (int row = 0; row < kPictureRows; ++row) {
        for (int column = 0; column < PictureRowLength(row); ++column) {
            DrawKeyOutline(painter, KeyPos{row, column});
        }
    }
    JoinEnter(painter);
    if (kind.layoutId == 0) {
        return image;
    }
    const bool cyrillic = kind.layoutId == kCyrillicLayout;
    for (int row = 0; row < kPictureRows; ++row) {
        for (int column = 0; column < PictureRowLength(row); ++column) {
            const KeyPos key{row, column};
            const PictureKey& k = PictureKeyAt(row, column);
            // One pixel inside the outline on each side and 13 pixels tall.
            const QRect area(k.left + 1, row * kPictureRowHeight + 1, k.width - 2, 13);
            const unsigned char c =
                PictureKeyCharacter(kind.layoutId, kind.variant, kind.level, key);
            // The space bar has a character but shows none; it and keys without a character fall
            // through to the control label.
            if (c != 0 && key != kSpaceBar) {
                painter.setFont(LabelFont(11));
                painter.drawText(area, Qt::AlignCenter,
                                 QString(QChar(static_cast<char16_t>(AnsiCharacter(c, cyrillic)))));
                continue;
            }
            const QString label = ControlLabel(kind, key);
            if (!label.isEmpty()) {
                // Multi-character names use 8 pixels so that they fit the key, while single
                // symbols keep 11.
                painter.setFont(LabelFont(label.size() > 1 ? 8 : 11));
                painter.drawText(area, Qt::AlignCenter, label);
            }
        }
    }
    return image;
}

} // namespace q415v
