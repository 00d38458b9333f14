/*
 * Paints the main window's page area: a green gradient with faint rings, kept in a pixmap so that
 * an ordinary repaint only copies it. A resize or a new pixel ratio makes the next paint draw it
 * afresh, and the resized signal lets the main window place the children again.
 */
#include "shell/widgets/pagearea.h"

#include <QPainter>
#include <QPainterPath>

namespace qalvor::shell {

namespace {

void drawBackground(QPixmap &target, const QSize &size, QFont font)
{
    const int width = size.width();
    const int height = size.height();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0xe6, 0xf2, 0xe8));
    gradient.setColorAt(1, QColor(0xc9, 0xe2, 0xcf));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);

    // A quiet emblem in the lower corner: the program's name on soft rings.
    const QPointF centre(width * 0.22, height * 0.72);
    // Everything scales with the shorter side: at 1000 x 600 the radius is 168, and the rings
    // measure 168, 131 and 94.
    const double radius = qMin(width, height) * 0.28;
    painter.setPen(QPen(QColor(46, 107, 63, 28), 10));
    for (int ring = 0; ring < 3; ++ring)
        painter.drawEllipse(centre, radius * (1.0 - 0.22 * ring), radius * (1.0 - 0.22 * ring));
    font.setPointSizeF(qMax(12.0, radius / 4.5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(46, 107, 63, 60));
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter | Qt::AlignAbsolute, QStringLiteral("Qalvor"));
}

} // namespace

PageArea::PageArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageArea"));
}

void PageArea::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // A new pixmap is 0 x 0, so the first paint fills it; 1000 x 600 at ratio 1.5 needs 1500 x
    // 900.
    if (m_background.size() != size() * ratio) {
        m_background = QPixmap(size() * ratio);
        m_background.setDevicePixelRatio(ratio);
        drawBackground(m_background, size(), font());
    }
    QPainter(this).drawPixmap(0, 0, m_background);
}

void PageArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace qalvor::shell
