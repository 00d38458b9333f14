/*
 * Paints laid-out pages through one QPainter path, whatever the paged device is. paintDocument
 * takes the pages in order and hands each to paintPage, which scales layout units to device pixels
 * and visits the page's items with ItemPainter. writePdf runs the same path into a PDF held in
 * memory, passes its bytes through withPlainLetters and only then writes them to the file. A false
 * from the progress callback comes back up as a false result.
 */
#include "platform/reportrenderer.h"

#include "platform/pdftextmap.h"
#include "platform/reportdocument.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace qalvor::reports {
namespace {

constexpr int kPdfResolution = 300;

struct ItemPainter {
    QPainter &painter;
    // The size and weight the painter's font has: setting a font resolves it for the device again.
    std::optional<std::pair<double, bool>> &font;

    void operator()(const FillItem &item) const { painter.fillRect(item.box, item.colour); }
    void operator()(const LineItem &item) const
    {
        painter.setPen(QPen(Qt::black, item.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.line);
    }
    void operator()(const RowRulesItem &item) const
    {
        painter.setPen(QPen(Qt::black, item.width, Qt::SolidLine, Qt::FlatCap));
        const QRectF &box = item.box;
        for (const double x : *item.cellRights)
            painter.drawLine(QLineF(x, box.top(), x, box.bottom()));
        painter.drawLine(QLineF(box.left(), box.top(), box.left(), box.bottom()));
        painter.drawLine(QLineF(box.left(), box.top(), box.right(), box.top()));
        painter.drawLine(QLineF(box.left(), box.bottom(), box.right(), box.bottom()));
    }
    void operator()(const TextItem &item) const
    {
        painter.setPen(Qt::black);
        // An empty optional differs from every pair, so the first text of a page always sets the
        // font; later texts set it only when size or weight changes.
        if (font != std::pair(item.size, item.bold)) {
            painter.setFont(reportFont(item.size, item.bold));
            font = std::pair(item.size, item.bold);
        }
        painter.drawText(item.box, int(item.alignment) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
    }
    void operator()(const ImageItem &item) const { painter.drawImage(item.box, item.image); }
};

} // namespace

QFont reportFont(double size, bool bold)
{
    // Kept per size and weight: a copy shares the fonts already found for its scripts, where a new
    // font looks them up again for every text of every page.
    thread_local QHash<int, QFont> fonts;
    const int pixels = qMax(1, qRound(size));
    // Weight takes the lowest bit, so keys cannot clash: size 12.4 gives 12 pixels, key 24 regular
    // and 25 bold, while 13 regular is 26. Sizes that round to the same pixel count share a font.
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (const auto found = fonts.constFind(key); found != fonts.constEnd())
        return *found;
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Glyph positions must not depend on the device's hinting, or a cell measured for the PDF
    // could overflow on the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    fonts.insert(key, font);
    return font;
}

void paintPage(QPainter &painter, const Page &page, double scale)
{
    // Without the save and restore the scale would multiply from page to page: at 2, the second
    // page would be painted at 4.
    painter.save();
    painter.scale(scale, scale);
    painter.setLayoutDirection(Qt::RightToLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    std::optional<std::pair<double, bool>> font;
    for (const Item &item : page.items)
        std::visit(ItemPainter{painter, font}, item);
    painter.restore();
}

bool paintDocument(QPagedPaintDevice &device, const Document &document, const PageProgress &progress)
{
    // The page total must be known before painting starts. The document is const, so a copy is
    // laid out; the recursion ends because that copy is then complete.
    if (!document.complete()) {
        Document whole = document;
        whole.layOutAll();
        return paintDocument(device, whole, progress);
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    const int total = document.pageCount();
    for (int page = 0; page < total; ++page) {
        // Beginning the painter already opens the first page, so a new one is asked for only from
        // the second on; otherwise the output would start with a blank sheet.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, document.page(page), scale);
        // The answer counts after the last page too: a false there still makes writePdf drop the
        // finished PDF.
        if (progress && !progress(page + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool writePdf(const Document &document, const QString &path, const PageProgress &progress)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so an early
    // return or an exception leaves the old file in place.
    QSaveFile file(path);
    // Owner-only like every other output, even where it replaces a file others could read.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // The PDF is built in memory because withPlainLetters works on the whole of its bytes; the
    // inner scope closes the writer before they are read.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&written);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Qalvor"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), document.orientation, QMarginsF()));
        if (!paintDocument(writer, document, progress)) {
            file.cancelWriting();
            return false;
        }
    }
    const QByteArray pdf = withPlainLetters(written.data());
    if (file.write(pdf) != pdf.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace qalvor::reports
