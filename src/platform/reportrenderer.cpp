#include "platform/reportrenderer.h"

#include "platform/reportdocument.h"

#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace qalvor::reports {
namespace {

constexpr int kPdfResolution = 300;

struct ItemPainter {
    QPainter &painter;

    void operator()(const FillItem &item) const { painter.fillRect(item.box, item.colour); }
    void operator()(const LineItem &item) const
    {
        painter.setPen(QPen(Qt::black, item.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.line);
    }
    void operator()(const TextItem &item) const
    {
        painter.setPen(Qt::black);
        painter.setFont(reportFont(item.size, item.bold));
        painter.drawText(item.box, int(item.alignment) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
    }
    void operator()(const ImageItem &item) const { painter.drawImage(item.box, item.image); }
};

} // namespace

QFont reportFont(double size, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")});
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    // Glyph positions must not depend on the device's hinting, or a cell measured for the PDF
    // could overflow on the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintPage(QPainter &painter, const Document &document, int page, double scale)
{
    if (page < 0 || page >= int(document.pages.size()))
        return;
    painter.save();
    painter.scale(scale, scale);
    painter.setLayoutDirection(Qt::RightToLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Item &item : document.pages.at(page).items)
        std::visit(ItemPainter{painter}, item);
    painter.restore();
}

bool paintDocument(QPagedPaintDevice &device, const Document &document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    for (int page = 0; page < int(document.pages.size()); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, document, page, scale);
    }
    return painter.end();
}

bool writePdf(const Document &document, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Qalvor"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.orientation, QMarginsF()));
        if (!paintDocument(writer, document)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

} // namespace qalvor::reports
