/*
 * Draws the entry cards as report pages, one large card or a sheet of ten. Each definition ties a
 * report name and its print table to a layout function; the layout reads row 0 of that table and
 * the pictures, fills a Face and passes it to drawCard with a box. All sizes inside a card derive
 * from the height of that box, so the same drawing serves both reports.
 */
#include "students/entrycardreport.h"

#include "core/displaytext.h"
#include "core/cardsheetstorage.h"

#include "platform/barcode.h"
#include "students/entrycards.h"
#include "students/entrycardtexts.h"

namespace qalvor::students::cards {
namespace {

using reports::FillItem;
using reports::ImageItem;
using reports::LineItem;
using reports::TextItem;

// Page units in one millimetre; lengths given in millimetres are multiplied by it.
constexpr double kMillimetre = reports::kUnitsPerInch / 25.4;
// Without AlignAbsolute, Qt mirrors AlignRight to the left for right-to-left text.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

const QString kYearCaption = QStringLiteral("السنة الدراسية: ");
const QString kNameCaption = QStringLiteral("الاسم: ");
const QString kClassCaption = QStringLiteral("القسم: ");
const QString kNumberCaption = QStringLiteral("الرقم: ");
const QString kSerialCaption = QStringLiteral("الرقم التسلسلي: ");

// A class name keeps the direction of its first letter: "1A" stays "1A" inside the Arabic line.
QString ownDirection(const QString &text)
{
    // U+2068 opens an isolate that takes the direction of its first strong letter and U+2069
    // closes it, so the class name cannot reorder the caption before it.
    return QChar(0x2068) + text + QChar(0x2069);
}

// The layouts fill this by position, so a change in the order of the fields must be made in both
// of them as well.
struct Face {
    QString institution;
    QString year;
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QByteArray photo;
};

void frame(reports::Page &page, const QRectF &box, double width)
{
    page.add(LineItem{QLineF(box.topLeft(), box.topRight()), width});
    page.add(LineItem{QLineF(box.topRight(), box.bottomRight()), width});
    page.add(LineItem{QLineF(box.bottomRight(), box.bottomLeft()), width});
    page.add(LineItem{QLineF(box.bottomLeft(), box.topLeft()), width});
}

// The picture fitted into the box, keeping its proportions, centred.
void picture(reports::Page &page, const QRectF &box, const QImage &image)
{
    // Empty or unreadable image bytes give a null image; the card is then printed with an empty
    // photograph frame.
    if (image.isNull())
        return;
    QSizeF size = image.size();
    // A 300 by 400 picture in the 23 by 29 unit space inside the photograph frame becomes 21.75 by
    // 29: the height is the tighter limit.
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF fitted(QPointF(0, 0), size);
    fitted.moveCenter(box.center());
    page.add(ImageItem{fitted, image});
}

// One card in the box: a band with the institution and the year at the top, the photograph at the
// left, the student's lines at the right and the barcode under them. Sizes follow the card's height.
void drawCard(reports::Page &page, const QRectF &card, const Face &face)
{
    // The single card is 78 mm high, which makes the unit 1.5 mm and the band 16.5 mm.
    const double unit = card.height() / 52.0; // a millimetre of a 52 mm card
    const double pad = 2.5 * unit;
    const QRectF band(card.left(), card.top(), card.width(), 11 * unit);
    page.add(FillItem{band, QColor(226, 239, 226)});
    frame(page, card, 6);
    page.add(LineItem{QLineF(band.bottomLeft(), band.bottomRight()), 4});
    page.add(TextItem{QRectF(band.left() + pad, band.top() + 0.5 * unit, band.width() - 2 * pad, 5.5 * unit),
                      face.institution, 3.6 * unit, true, Qt::AlignCenter});
    page.add(TextItem{QRectF(band.left() + pad, band.top() + 5.8 * unit, band.width() - 2 * pad, 4.6 * unit),
                      texts::kEntryCard + QStringLiteral(" - ") + kYearCaption
                          + isolateNumbers(face.year),
                      2.8 * unit, false, Qt::AlignCenter});

    // Counted in units from the top: band 11, gap 2.5, photograph 30, which ends at 43.5 of the
    // card's 52.
    const QRectF photoBox(card.left() + pad, band.bottom() + pad, 24 * unit, 30 * unit);
    frame(page, photoBox, 3);
    picture(page, photoBox.adjusted(unit / 2, unit / 2, -unit / 2, -unit / 2), QImage::fromData(face.photo));

    const double textLeft = photoBox.right() + pad;
    // What remains between the photograph and the right padding. On the single card that is 140 -
    // 3.75 - 43.5 = 92.75 mm.
    const double textWidth = card.right() - pad - textLeft;
    const double line = 5.2 * unit;
    double y = band.bottom() + pad;
    const QStringList lines{kNameCaption + face.nom, kClassCaption + ownDirection(face.cla),
                            kNumberCaption + isolateNumbers(face.num),
                            kSerialCaption + isolateNumbers(face.ser)};
    for (int i = 0; i < lines.size(); ++i) {
        page.add(TextItem{QRectF(textLeft, y, textWidth, line), lines.at(i), 3.3 * unit, i == 0, kRight});
        y += line;
    }
    // The bars take the height left under the four lines. These end at 13.5 + 4 * 5.2 = 34.3
    // units, so with one unit of space above and the padding below, 14.2 units remain. A line more
    // in the list makes the bars 5.2 units lower. When no image comes back, the serial stands on
    // the card as text alone.
    const QImage bars = barcode::code128(face.ser);
    if (!bars.isNull()) {
        const double height = card.bottom() - pad - y - unit;
        // At most 50 units wide and centred under the text: on the single card 75 mm of the 92.75
        // mm.
        const double width = qMin(textWidth, 50 * unit);
        page.add(ImageItem{QRectF(textLeft + (textWidth - width) / 2, y + unit, width, height), bars});
    }
}

reports::Document blankDocument(const QString &name, const QString &title)
{
    reports::Document document;
    document.name = name;
    document.title = title;
    // Both layouts draw on drawn.front(), which needs this first page to exist.
    document.drawn.emplace_back();
    return document;
}

} // namespace

reports::Definition cardReport()
{
    return {texts::kCardReport, QStringLiteral("Tcarts"), texts::kEntryCard, {}, &cardLayout};
}

reports::Definition sheetReport()
{
    return {texts::kSheetReport, cardSheetTable(), texts::kEntryCard, {}, &sheetLayout};
}

reports::Document cardLayout(const QString &name, const reports::ReportInput &input)
{
    reports::Document document = blankDocument(name, texts::kEntryCard);
    const reports::Rows &rows = input.rows;
    // The values follow the order of Face: eta is the institution and ann the school year.
    const Face face{rows.at(0, QStringLiteral("eta")), rows.at(0, QStringLiteral("ann")),
                    rows.at(0, QStringLiteral("cla")), rows.at(0, QStringLiteral("num")),
                    rows.at(0, QStringLiteral("nom")), rows.at(0, QStringLiteral("ser")),
                    input.pictures.value(0)};
    // A card half again as large as the sheet's, at the top of the page.
    const QRectF card(document.pageSize().width() / 2 - 70 * kMillimetre, 20 * kMillimetre, 140 * kMillimetre,
                      78 * kMillimetre);
    drawCard(document.drawn.front(), card, face);
    return document;
}

reports::Document sheetLayout(const QString &name, const reports::ReportInput &input)
{
    reports::Document document = blankDocument(name, texts::kEntryCard);
    reports::Page &page = document.drawn.front();
    const reports::Rows &rows = input.rows;
    const QSizeF sheet = document.pageSize();
    const double margin = 8 * kMillimetre;
    const double columnGap = 6 * kMillimetre;
    const double rowGap = 5 * kMillimetre;
    // Two cards stand side by side, so ten places make five rows; kSheetPlaces has to stay even
    // for all places to fit.
    const int rowsOfCards = kSheetPlaces / 2;
    // On an A4 page of 210 by 297 mm a card is (210 - 16 - 6) / 2 = 94 mm wide and (297 - 16 - 20)
    // / 5 = 52.2 mm high, so its unit is close to one millimetre.
    const double width = (sheet.width() - 2 * margin - columnGap) / 2;
    const double height = (sheet.height() - 2 * margin - (rowsOfCards - 1) * rowGap) / rowsOfCards;

    // Cut lines along the middle of every gap, from edge to edge of the sheet.
    const double middle = sheet.width() / 2;
    page.add(LineItem{QLineF(middle, 0, middle, sheet.height()), 2});
    for (int r = 1; r < rowsOfCards; ++r) {
        // For r = 1 this is 8 + 52.2 + 2.5 = 62.7 mm, halfway between the first row's end at 60.2
        // and the second row's start at 65.2.
        const double y = margin + r * height + (r - 0.5) * rowGap;
        page.add(LineItem{QLineF(0, y, sheet.width(), y), 2});
    }
    for (int k = 1; k <= kSheetPlaces; ++k) {
        // Places 1 and 2 fall in row 0, 3 and 4 in row 1, and 9 and 10 in row 4.
        const int r = (k - 1) / 2;
        // Place 1 at the top right, as the sheet is read.
        const double left = (k % 2 == 1) ? sheet.width() - margin - width : margin;
        const QRectF card(left, margin + r * (height + rowGap), width, height);
        // The whole sheet is one table row with numbered columns: place 10 reads cla10, mtr10,
        // nom10 and ser10, while its picture has index 9.
        const QString n = QString::number(k);
        const Face face{rows.at(0, QStringLiteral("eco")),     rows.at(0, QStringLiteral("ann")),
                        rows.at(0, QStringLiteral("cla") + n), rows.at(0, QStringLiteral("mtr") + n),
                        rows.at(0, QStringLiteral("nom") + n), rows.at(0, QStringLiteral("ser") + n),
                        input.pictures.value(k - 1)};
        drawCard(page, card, face);
    }
    return document;
}

} // namespace qalvor::students::cards
