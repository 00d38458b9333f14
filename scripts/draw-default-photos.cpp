// Draws the two default photographs of students without one (resources/students/nophotom.png and
// nophotof.png): neutral silhouettes on a light background. Build and run once when they change:
//   g++ -std=c++20 -fPIC scripts/draw-default-photos.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/students
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage silhouette(bool girl)
{
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(girl ? QColor(0xef, 0xe8, 0xec) : QColor(0xe8, 0xef, 0xe9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor figure = girl ? QColor(0xa0, 0x8a, 0x96) : QColor(0x8a, 0xa5, 0x96);
    painter.setBrush(figure);
    if (girl) {
        QPainterPath hair;
        hair.moveTo(58, 150);
        hair.cubicTo(50, 70, 85, 52, 120, 52);
        hair.cubicTo(155, 52, 190, 70, 182, 150);
        hair.cubicTo(182, 176, 166, 190, 120, 190);
        hair.cubicTo(74, 190, 58, 176, 58, 150);
        painter.drawPath(hair);
        painter.setBrush(figure.lighter(115));
        painter.drawEllipse(QPointF(120, 114), 48, 48);
        painter.setBrush(figure);
    } else {
        painter.drawEllipse(QPointF(120, 112), 52, 52);
    }
    QPainterPath shoulders;
    shoulders.moveTo(30, 300);
    shoulders.cubicTo(30, 220, 70, 184, 120, 184);
    shoulders.cubicTo(170, 184, 210, 220, 210, 300);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = silhouette(false).save(folder + QStringLiteral("/nophotom.png"))
        && silhouette(true).save(folder + QStringLiteral("/nophotof.png"));
    return ok ? 0 : 1;
}
