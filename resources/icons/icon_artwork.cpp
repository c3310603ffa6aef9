/*
 * Draws the program's icons in code. Each button picture is a function that paints on a 32 x 32
 * grid, and ButtonIcons lists it with its file stem. RenderIcon and RenderProgramIcon give the
 * painter a transparent canvas scaled by size/32, so the same coordinates work at every size, and
 * return ARGB32. The hot state reaches a drawing only through IconInk, which lightens the accent
 * colours; the disabled state is a greyed copy of the normal drawing. RenderLogo paints text with
 * a font onto a fixed-size white image instead.
 */
#include "resources/icons/icon_artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace q415v {
namespace {

// The shared palette. Drawings pass the accent colours through ink.Accent so the hot state
// lightens them, while kInk, kMuted and kPaper are used as they are.
const QColor kInk(0x30, 0x30, 0x30);
const QColor kMuted(0x9a, 0x9a, 0x9a);
const QColor kPaper(0xfc, 0xfc, 0xf8);
const QColor kLatin(0x1f, 0x5f, 0xbf);
const QColor kCyrillic(0xc0, 0x39, 0x2b);
const QColor kGreen(0x2e, 0x9a, 0x4a);
const QColor kGold(0xe0, 0x8e, 0x0b);
const QColor kWood(0xb0, 0x6a, 0x2c);

// Every outline uses round caps and joins, so stroke ends and corners come out rounded rather than
// square.
QPen Stroke(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Letters are drawn as strokes, not from a font, so the icons look the same on every system.
QPainterPath LetterA(const QRectF& box) {
    // Two diagonals run from the bottom corners to the top middle, then a crossbar sits at 64% of
    // the height, inset 22% from each side. For example, with the box (2.5, 3, 10, 16) the bar
    // runs at y 13.24 from x 4.7 to 10.3.
    QPainterPath path;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.bottom());
    const qreal bar = box.top() + box.height() * 0.64;
    path.moveTo(box.left() + box.width() * 0.22, bar);
    path.lineTo(box.right() - box.width() * 0.22, bar);
    return path;
}

QPainterPath LetterYa(const QRectF& box) {
    // The bowl takes the top 56% of the box and 80% of its width. The path goes up the right stem
    // and along the top to the bowl's centre. It then arcs from 90 degrees through +180,
    // counter-clockwise over the left half, and returns to the stem at the middle. Finally the leg
    // falls from the bowl's centre to the bottom left corner.
    const qreal middle = box.top() + box.height() * 0.56;
    const QRectF bowl(box.left(), box.top(), box.width() * 0.8, middle - box.top());
    QPainterPath path;
    path.moveTo(box.right(), box.bottom());
    path.lineTo(box.right(), box.top());
    path.lineTo(bowl.center().x(), box.top());
    path.arcTo(bowl, 90, 180);
    path.lineTo(box.right(), middle);
    path.moveTo(bowl.center().x(), middle);
    path.lineTo(box.left(), box.bottom());
    return path;
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width) {
    p.setPen(Stroke(colour, width));
    const QLineF shaft(from, to);
    p.drawLine(shaft);
    QLineF wing(to, from);
    wing.setLength(width * 2.2);
    QPolygonF head;
    head << to;
    wing.setAngle(shaft.angle() + 180 + 35);
    head << wing.p2();
    wing.setAngle(shaft.angle() + 180 - 35);
    head << wing.p2();
    p.setBrush(colour);
    p.drawPolygon(head);
}

void DrawSide(QPainter& p, const IconInk& ink, bool latin) {
    // The active side's letter gets its accent and a 3.2 pen, and the other letter is muted at
    // 1.8. The brush is cleared first so the open letter paths are stroked, not filled.
    const QRectF left(2.5, 3, 10, 16);
    const QRectF right(19.5, 3, 10, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(latin ? ink.Accent(kLatin) : kMuted, latin ? 3.2 : 1.8));
    p.drawPath(LetterA(left));
    p.setPen(Stroke(latin ? kMuted : ink.Accent(kCyrillic), latin ? 1.8 : 3.2));
    p.drawPath(LetterYa(right));
    p.setPen(Stroke(kMuted, 1));
    p.drawLine(QPointF(16, 4), QPointF(16, 18));
    Arrow(p, QPointF(5, 24), QPointF(27, 24), kInk, 1.6);
    Arrow(p, QPointF(27, 29), QPointF(5, 29), kInk, 1.6);
}

void DrawSideLatin(QPainter& p, const IconInk& ink) {
    DrawSide(p, ink, true);
}

void DrawSideCyrillic(QPainter& p, const IconInk& ink) {
    DrawSide(p, ink, false);
}

void DrawKeyboard(QPainter& p, const IconInk& ink) {
    // The cable is drawn first with no brush, so its curve stays unfilled, and the filled body
    // then covers its lower end. The keys are two rows of seven, 3.6 apart, with the second row
    // shifted 1.2 right; its last key ends at x 29.6, inside the body's right edge at 30.5.
    p.setPen(Stroke(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(16, 10);
    cable.cubicTo(16, 5, 22, 6, 23, 1);
    p.drawPath(cable);
    p.setBrush(QColor(0xe4, 0xe6, 0xea));
    p.drawRoundedRect(QRectF(1.5, 10.5, 29, 18), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Accent(QColor(0x4a, 0x55, 0x66)));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 7; ++col) {
            p.drawRoundedRect(QRectF(4 + col * 3.6 + row * 1.2, 13.5 + row * 4, 2.8, 2.8), 0.6,
                              0.6);
        }
    }
    p.setBrush(ink.Accent(kLatin));
    p.drawRoundedRect(QRectF(9, 22, 14, 3), 0.8, 0.8);
}

// A circle filling the grid with a 2.5 margin, outlined in a shade of its own fill (darker(140)).
void DrawRoundBadge(QPainter& p, const QColor& colour) {
    p.setPen(Stroke(colour.darker(140), 1.2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
}

void DrawHelp(QPainter& p, const IconInk& ink) {
    DrawRoundBadge(p, ink.Accent(kGold));
    // arcMoveTo starts at 160 degrees, and the arc sweeps 250 degrees clockwise to the ellipse's
    // bottom point (16, 17). The quadratic curve then drops straight to 20.5, and the dot sits
    // below at y 25.
    QPainterPath mark;
    mark.arcMoveTo(QRectF(10.5, 7, 11, 10), 160);
    mark.arcTo(QRectF(10.5, 7, 11, 10), 160, -250);
    mark.quadTo(16, 17, 16, 20.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(Qt::white, 3.4));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 25), 2.1, 2.1);
}

// The letter i on the badge: a dot, a thick stem from y 15 to 24, a short flag to the left at the
// top and a foot across the bottom.
void DrawAbout(QPainter& p, const IconInk& ink) {
    DrawRoundBadge(p, ink.Accent(kLatin));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    p.setPen(Stroke(Qt::white, 3.6));
    p.drawLine(QPointF(16, 15), QPointF(16, 24));
    p.setPen(Stroke(Qt::white, 2));
    p.drawLine(QPointF(13, 14), QPointF(16, 14));
    p.drawLine(QPointF(12.5, 25), QPointF(19.5, 25));
}

// A dark doorway with the door leaf swung open on its left edge, a knob, and an arrow leaving
// through the doorway to the right; only the leaf and the arrow follow the hot state.
void DrawExit(QPainter& p, const IconInk& ink) {
    p.setPen(Stroke(kInk, 1.4));
    p.setBrush(QColor(0x2a, 0x2a, 0x2a));
    p.drawRect(QRectF(3.5, 2.5, 14, 27));
    QPolygonF leaf;
    leaf << QPointF(3.5, 2.5) << QPointF(11.5, 5.5) << QPointF(11.5, 30.5) << QPointF(3.5, 29.5);
    p.setBrush(ink.Accent(kWood));
    p.drawPolygon(leaf);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(9.8, 17), 0.9, 0.9);
    Arrow(p, QPointF(14, 16), QPointF(29.5, 16), ink.Accent(kGreen), 3.2);
}

void DrawSave(QPainter& p, const IconInk& ink) {
    // A disk outline with the top right corner cut at 45 degrees, a shutter with a darker slot,
    // and a paper label with three ruled lines. The outline is a darker shade of the body, so both
    // light up together when hot.
    const QColor body = ink.Accent(QColor(0x2d, 0x5a, 0xa0));
    p.setPen(Stroke(body.darker(150), 1.2));
    p.setBrush(body);
    QPainterPath disk;
    disk.moveTo(3.5, 3.5);
    disk.lineTo(24.5, 3.5);
    disk.lineTo(28.5, 7.5);
    disk.lineTo(28.5, 28.5);
    disk.lineTo(3.5, 28.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xdc, 0xe2));
    p.drawRect(QRectF(9, 3.5, 13, 9));
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(17, 5, 3, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 16, 18, 12.5));
    p.setPen(Stroke(kMuted, 1));
    for (const qreal y : {19.5, 22.5, 25.5}) {
        p.drawLine(QPointF(9.5, y), QPointF(22.5, y));
    }
}

// A record card with lines of text: the insert, delete and record-view pictures share it.
void DrawCard(QPainter& p, const QRectF& card) {
    p.setPen(Stroke(QColor(0x70, 0x70, 0x70), 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(card, 1.5, 1.5);
}

void DrawCardWithLines(QPainter& p) {
    // The card covers only the top left of the grid, so the corner badge can overlap its bottom
    // right. The last line (y 22, over 20) ends at x 12 rather than 19, which makes it shorter.
    DrawCard(p, QRectF(2.5, 3.5, 20, 24));
    p.setPen(Stroke(kMuted, 1.6));
    for (const qreal y : {8.5, 13.0, 17.5, 22.0}) {
        p.drawLine(QPointF(6, y), QPointF(y > 20 ? 12 : 19, y));
    }
}

// A circle of radius 7.5 centred at (23, 23) that reaches 30.5, the grid's edge; its white outline
// separates it from the card beneath.
void DrawCornerBadge(QPainter& p, const QColor& colour) {
    p.setPen(Stroke(Qt::white, 1.4));
    p.setBrush(colour);
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
}

void DrawInsert(QPainter& p, const IconInk& ink) {
    DrawCardWithLines(p);
    DrawCornerBadge(p, ink.Accent(kGreen));
    p.setPen(Stroke(Qt::white, 2.6));
    // The plus reaches 4.2 from the badge centre each way.
    p.drawLine(QPointF(23, 18.8), QPointF(23, 27.2));
    p.drawLine(QPointF(18.8, 23), QPointF(27.2, 23));
}

void DrawDelete(QPainter& p, const IconInk& ink) {
    DrawCardWithLines(p);
    DrawCornerBadge(p, ink.Accent(kCyrillic));
    p.setPen(Stroke(Qt::white, 2.6));
    // The cross is a 6 x 6 square's diagonals about the badge centre.
    p.drawLine(QPointF(20, 20), QPointF(26, 26));
    p.drawLine(QPointF(26, 20), QPointF(20, 26));
}

void DrawUndo(QPainter& p, const IconInk& ink) {
    const QColor colour = ink.Accent(QColor(0x6a, 0x3f, 0xa0));
    QPainterPath curve;
    // The thick curve ends at x 10, so its round cap, 1.8 deep, lies inside the filled head whose
    // base is at x 11, and the joint does not show.
    curve.moveTo(24, 27);
    curve.cubicTo(31, 21, 29, 9, 19, 9);
    curve.lineTo(10, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(colour, 3.6));
    p.drawPath(curve);
    QPolygonF head;
    head << QPointF(2, 9) << QPointF(11, 2.5) << QPointF(11, 15.5);
    p.setPen(Stroke(colour, 1.2));
    p.setBrush(colour);
    p.drawPolygon(head);
}

// The record view: one card with labelled fields.
void DrawViewRecord(QPainter& p, const IconInk& ink) {
    const QRectF card(3.5, 3.5, 25, 25);
    DrawCard(p, card);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Accent(kLatin));
    // The header band is inset 0.6 inside the card's 1.2 border. The pen and brush are set again
    // on every row because the box drawing changes both; each label line sits 1.5 below the row
    // top, halfway down the 3.5-high box.
    p.drawRect(QRectF(card.left() + 0.6, card.top() + 0.6, card.width() - 1.2, 5));
    for (const qreal y : {12.0, 17.5, 23.0}) {
        p.setPen(Stroke(kMuted, 1.6));
        p.drawLine(QPointF(7, y + 1.5), QPointF(11, y + 1.5));
        p.setPen(Stroke(QColor(0x80, 0x80, 0x80), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, y, 12.5, 3.5));
    }
}

// The section view: the list of records.
void DrawViewList(QPainter& p, const IconInk& ink) {
    DrawCard(p, QRectF(3.5, 2.5, 25, 27));
    // Five rows 4.5 apart, from y 7.5 to 25.5. Even rows end at x 25 and odd rows at 22. Row 1
    // alone is drawn in the dark ink. NoPen is set on each row because the previous row left a
    // stroke pen.
    for (int row = 0; row < 5; ++row) {
        const qreal y = 7.5 + row * 4.5;
        p.setPen(Qt::NoPen);
        p.setBrush(ink.Accent(kLatin));
        p.drawRect(QRectF(6.5, y - 1.5, 3, 3));
        p.setPen(Stroke(row == 1 ? kInk : kMuted, 1.6));
        p.drawLine(QPointF(12, y), QPointF(row % 2 == 0 ? 25 : 22, y));
    }
}

void DrawProgram(QPainter& p) {
    // RenderProgramIcon passes no IconInk, so these colours are fixed; the letters reuse LetterA
    // and LetterYa in 6 x 7 boxes on the screen, above three rows of four keys.
    p.setPen(Stroke(QColor(0x1c, 0x26, 0x30), 1.2));
    p.setBrush(QColor(0x34, 0x49, 0x5e));
    p.drawRoundedRect(QRectF(3.5, 1.5, 25, 29), 4, 4);
    p.setPen(Stroke(QColor(0x22, 0x30, 0x3c), 1));
    p.setBrush(QColor(0xc8, 0xdc, 0xb0));
    p.drawRect(QRectF(6.5, 4.5, 19, 11));
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(kLatin.darker(130), 1.7));
    p.drawPath(LetterA(QRectF(8.5, 6.5, 6, 7)));
    p.setPen(Stroke(kCyrillic.darker(120), 1.7));
    p.drawPath(LetterYa(QRectF(17.5, 6.5, 6, 7)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd6, 0xdb, 0xe0));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.drawRoundedRect(QRectF(7 + col * 4.8, 18.5 + row * 3.7, 3.6, 2.6), 0.6, 0.6);
        }
    }
}

// A disabled icon is the normal one in light grey, half transparent.
QImage Greyed(const QImage& normal) {
    // The image is converted to non-premultiplied ARGB32 first, so qGray sees real colour and not
    // colour already scaled by alpha. Grey levels 0 to 255 map to 110 to 220, and alpha is scaled
    // by 150/255: an opaque black pixel becomes grey 110 with alpha 150, and opaque white becomes
    // 220.
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int grey = 110 + qGray(c) * 110 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 150 / 255);
        }
    }
    return image;
}

QImage Canvas(int size) {
    // The canvas is premultiplied for painting and filled transparent, so pixels the drawing never
    // touches stay see-through; the renderers convert to ARGB32 afterwards.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Indexed by the IconState value, so its order must match the enum: Normal, Hot, Disabled.
constexpr std::array kStateNames = {"normal", "hot", "disabled"};

} // namespace

const std::vector<IconArt>& ButtonIcons() {
    // A function-local static, built on the first call and kept for the program's life; each name
    // is the stem of three files, one per state.
    static const std::vector<IconArt> icons = {
        {"side_latin", DrawSideLatin},
        {"side_cyrillic", DrawSideCyrillic},
        {"keyboard", DrawKeyboard},
        {"help", DrawHelp},
        {"about", DrawAbout},
        {"exit", DrawExit},
        {"save", DrawSave},
        {"insert", DrawInsert},
        {"delete", DrawDelete},
        {"undo", DrawUndo},
        {"view_record", DrawViewRecord},
        {"view_list", DrawViewList},
    };
    return icons;
}

QImage RenderIcon(const IconArt& art, IconState state, int size) {
    QImage image = Canvas(size);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        art.draw(painter, IconInk{state == IconState::Hot});
    }
    if (state == IconState::Disabled) {
        return Greyed(image);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString IconFileName(const IconArt& art, IconState state) {
    // The state's integer value picks its name from kStateNames, so Hot on "save" gives
    // "save_hot.png".
    return QStringLiteral("%1_%2.png")
        .arg(QLatin1String(art.name), QLatin1String(kStateNames[static_cast<int>(state)]));
}

QImage RenderProgramIcon(int size) {
    QImage image = Canvas(size);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        DrawProgram(painter);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

const std::vector<int>& ProgramIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128};
    return sizes;
}

QString ProgramIconFileName(int size) {
    return QStringLiteral("program_%1.png").arg(size);
}

QImage RenderLogo() {
    // Unlike the icons, the logo is opaque RGB32 and unscaled at 201 x 70. It has a black rounded
    // border inset 2 pixels, a bold 26-pixel title centred in rows 6 to 40, and a 12-pixel line
    // centred in rows 40 to 62.
    QImage image(201, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRoundedRect(QRectF(2, 2, 197, 66), 8, 8);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 6, 201, 34), Qt::AlignCenter, QStringLiteral("Verbarium"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(12);
    painter.setFont(line);
    painter.drawText(QRect(0, 40, 201, 22), Qt::AlignCenter,
                     QStringLiteral("DEUTSCH \u00B7 \u0420\u0423\u0421\u0421\u041A\u0418\u0419"));
    return image;
}

} // namespace q415v
