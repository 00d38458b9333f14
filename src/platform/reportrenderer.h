#pragma once

#include <QString>

#include <functional>

class QFont;
class QPagedPaintDevice;
class QPainter;

// One renderer for every report: the preview's pages, the printer and the PDF file are all painted
// here from the same laid-out document.
namespace qalvor::reports {

class Document;
struct Page;

// Told after each page painted, with the pages done and the pages in all; answers false to stop.
using PageProgress = std::function<bool(int done, int total)>;

// The font of every printed text; its height is in layout units.
QFont reportFont(double size, bool bold);

// Paints one laid-out page with its top-left corner at the painter's origin, `scale` device pixels a
// layout unit.
void paintPage(QPainter &painter, const Page &page, double scale);

// Paints every page onto a paged device (a printer, a PDF writer) whose page layout is already the
// document's A4 sheet without margins, laying each out in turn; the pages of a document not complete
// are found first. False when the device could not be painted on or the progress asked to stop.
// Throws DatabaseError when a page's staged rows cannot be read as they were when it was found.
bool paintDocument(QPagedPaintDevice &device, const Document &document, const PageProgress &progress = {});

// Writes the document as a PDF file with its fonts embedded; the file at `path` is replaced only
// when the new one is complete: a failed or stopped writing leaves the old file as it was. False when it
// was not written; throws as paintDocument, the old file left as it was.
bool writePdf(const Document &document, const QString &path, const PageProgress &progress = {});

} // namespace qalvor::reports
