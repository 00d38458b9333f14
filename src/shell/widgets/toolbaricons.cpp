/*
 * Paints the toolbar's icons in code. toolbarIcon looks up a drawing function by key, prepares a
 * painter for each of two pixmap sizes and lets the function draw on the 64-unit grid. A drawing
 * function starts with a white, round-capped pen 4 units wide and no brush, and may change both
 * freely, because each pixmap gets a painter of its own. Later shapes cover earlier ones, so the
 * order of the calls and brush changes decides the picture.
 */
#include "shell/widgets/toolbaricons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

#include <functional>

namespace qalvor::shell {
namespace {

// Drawn on a 64 x 64 grid.
constexpr int kSize = 64;
const QColor kLine(0xff, 0xff, 0xff);
const QColor kAccent(0xff, 0xd9, 0x66);

// Uses the pen and brush in force, so a caller that has set a brush gets a filled figure. The
// shoulders end 30 units below the head's centre at scale 1: a head at (22, 20) puts their base at
// y 50, from x 8 to 36.
void person(QPainter &p, QPointF head, double scale)
{
    p.drawEllipse(head, 7 * scale, 7 * scale);
    QPainterPath body;
    const QPointF base(head.x(), head.y() + 30 * scale);
    body.moveTo(base.x() - 14 * scale, base.y());
    // Both control points lie 14 units above the base, but the curve rises only three quarters of
    // that, 10.5 units at scale 1, and so stays clear of the head.
    body.cubicTo(base.x() - 14 * scale, base.y() - 14 * scale, base.x() + 14 * scale, base.y() - 14 * scale,
                 base.x() + 14 * scale, base.y());
    p.drawPath(body);
}

void drawKey(QPainter &p)
{
    p.drawEllipse(QPointF(22, 32), 10, 10);
    p.drawLine(QPointF(32, 32), QPointF(56, 32));
    p.drawLine(QPointF(48, 32), QPointF(48, 41));
    p.drawLine(QPointF(55, 32), QPointF(55, 39));
    // Set only after the ring is drawn, which keeps the ring hollow.
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(22, 32), 3, 3);
}

void drawBuilding(QPainter &p)
{
    QPainterPath roof;
    roof.moveTo(8, 24);
    roof.lineTo(32, 9);
    roof.lineTo(56, 24);
    roof.closeSubpath();
    p.setBrush(kAccent);
    p.drawPath(roof);
    p.setBrush(Qt::NoBrush);
    for (int x : {16, 27, 37, 48})
        p.drawLine(QPointF(x, 29), QPointF(x, 48));
    p.drawLine(QPointF(8, 53), QPointF(56, 53));
}

void drawPartners(QPainter &p)
{
    person(p, QPointF(22, 20), 1.0);
    // Only the pen changes, so the second figure is an accent outline, drawn over the first one's
    // shoulder.
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    person(p, QPointF(42, 24), 0.9);
}

void drawBoard(QPainter &p)
{
    p.drawRoundedRect(QRectF(8, 10, 48, 32), 3, 3);
    p.drawLine(QPointF(20, 42), QPointF(14, 56));
    p.drawLine(QPointF(44, 42), QPointF(50, 56));
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 21), QPointF(40, 21));
    p.drawLine(QPointF(16, 30), QPointF(32, 30));
}

void drawCap(QPainter &p)
{
    QPainterPath top;
    top.moveTo(4, 26);
    top.lineTo(32, 14);
    top.lineTo(60, 26);
    top.lineTo(32, 38);
    top.closeSubpath();
    p.setBrush(kAccent);
    p.drawPath(top);
    // An open path is filled as if it were closed, so without this reset the band would be filled
    // with the accent too.
    p.setBrush(Qt::NoBrush);
    QPainterPath band;
    band.moveTo(16, 32);
    band.lineTo(16, 44);
    band.cubicTo(24, 52, 40, 52, 48, 44);
    band.lineTo(48, 32);
    p.drawPath(band);
    p.drawLine(QPointF(56, 28), QPointF(56, 46));
}

void drawTeacher(QPainter &p)
{
    person(p, QPointF(24, 18), 1.1);
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 40), QPointF(58, 14));
}

void drawCash(QPainter &p)
{
    p.drawRoundedRect(QRectF(6, 18, 52, 30), 4, 4);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(32, 33), 7, 7);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(14, 26), QPointF(14, 40));
    p.drawLine(QPointF(50, 26), QPointF(50, 40));
}

void drawChart(QPainter &p)
{
    p.drawLine(QPointF(8, 54), QPointF(56, 54));
    p.setBrush(kAccent);
    // y grows downwards, so top and height add up to 52 for each bar (36 + 16, 24 + 28, 12 + 40),
    // the upper edge of the 4-unit base line centred on 54.
    p.drawRect(QRectF(12, 36, 9, 16));
    p.drawRect(QRectF(27, 24, 9, 28));
    p.drawRect(QRectF(42, 12, 9, 40));
}

void drawMagnifier(QPainter &p)
{
    p.drawEllipse(QPointF(27, 27), 14, 14);
    p.setPen(QPen(kAccent, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 38), QPointF(54, 54));
}

void drawArchive(QPainter &p)
{
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(6, 12, 52, 12), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 24, 44, 30));
    p.drawLine(QPointF(25, 34), QPointF(39, 34));
}

void drawGear(QPainter &p)
{
    p.save();
    p.translate(32, 32);
    p.setBrush(kLine);
    // The rotations accumulate, and eight turns of 45 degrees bring the axes back to where they
    // began. A tooth reaches from 26 down to 14 units from the centre, so its inner end disappears
    // under the ring drawn next, whose stroke covers 14 to 18.
    for (int i = 0; i < 8; ++i) {
        p.drawRoundedRect(QRectF(-4, -26, 8, 12), 2, 2);
        p.rotate(45);
    }
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 16, 16);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(0, 0), 6, 6);
    p.restore();
}

void drawInformation(QPainter &p)
{
    p.drawEllipse(QPointF(32, 32), 24, 24);
    p.setBrush(kAccent);
    // Without a pen the dot and the bar are plain accent; the white outline would cover much of
    // such small shapes.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 20), 4, 4);
    p.drawRoundedRect(QRectF(28.5, 27, 7, 20), 2, 2);
}

void drawClose(QPainter &p)
{
    p.drawRoundedRect(QRectF(8, 8, 48, 48), 8, 8);
    p.setPen(QPen(kAccent, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 22), QPointF(42, 42));
    p.drawLine(QPointF(42, 22), QPointF(22, 42));
}

void drawPower(QPainter &p)
{
    // Qt takes arc angles in sixteenths of a degree, from three o'clock and counter-clockwise when
    // positive. Starting at 60 degrees and running 300 clockwise leaves the gap between 60 and
    // 120, at the top, where the bar goes.
    p.drawArc(QRectF(10, 12, 44, 44), 60 * 16, -300 * 16);
    p.setPen(QPen(kAccent, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 6), QPointF(32, 32));
}

// The key must match exactly, case included. An unknown key gives an empty function, which must be
// tested before it is called.
std::function<void(QPainter &)> drawingFor(const QString &key)
{
    static const struct {
        const char *key;
        void (*draw)(QPainter &);
    } drawings[] = {
        {"entrer", drawKey},    {"dirc", drawBuilding}, {"part", drawPartners},   {"classe", drawBoard},
        {"etud", drawCap},      {"prof", drawTeacher},  {"caiss", drawCash},      {"comp", drawChart},
        {"rech", drawMagnifier}, {"arch", drawArchive}, {"prog", drawGear},       {"con", drawInformation},
        {"ferm", drawClose},    {"sort", drawPower},
    };
    for (const auto &entry : drawings) {
        if (key == QLatin1String(entry.key))
            return entry.draw;
    }
    return {};
}

} // namespace

QIcon toolbarIcon(const QString &key)
{
    const auto draw = drawingFor(key);
    if (!draw)
        return {};
    QIcon icon;
    for (const int side : {32, 64}) {
        QPixmap pixmap(side, side);
        // A new pixmap holds undefined pixels until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The cast avoids an integer division, in which 32 / 64 would be 0. At 32 pixels the
        // factor is 0.5 and the 4-unit pen becomes 2 pixels wide.
        painter.scale(side / double(kSize), side / double(kSize));
        painter.setPen(QPen(kLine, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(painter);
        // Painting has to be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace qalvor::shell
