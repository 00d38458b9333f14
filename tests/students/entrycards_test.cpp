/*
 * Covers entry cards from the list of chosen students to the printed page. The first slots check
 * the ten-place list and the print rows written to the cards schema. The last two lay out a report
 * from hand-made input, write it as a PDF, turn that into an image with pdftoppm and read the
 * barcodes back with zbarimg, so both tools must be installed. Each test student has a photograph
 * in one solid colour, which lets a single pixel tell whose picture was drawn.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/reportrenderer.h"
#include "students/entrycardreport.h"
#include "students/entrycards.h"
#include "students/entrycardtexts.h"
#include "support/reportcapture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
namespace cards = qalvor::students::cards;
using Add = cards::CardList::AddOutcome;

namespace {

QColor placeColour(int k)
{
    // Hues lie 36 degrees apart, so ten places go once round the colour circle: place 1 has hue 36
    // and place 10 has hue 0. An eleventh would repeat the colour of the first.
    return QColor::fromHsv((k * 36) % 360, 255, 220);
}

QByteArray solidPhoto(const QColor &colour)
{
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the colour reaches the report unchanged; JPEG could shift it.
    image.save(&buffer, "PNG");
    return bytes;
}

cards::CardStudent student(int k, const QString &cla = QStringLiteral("1A"))
{
    // The number is padded to two digits after five zeros, giving seven in all: 3 becomes 0000003
    // and 10 becomes 0000010.
    return {cla, QString::number(k), QStringLiteral("تلميذ %1").arg(k), QStringLiteral("00000%1").arg(k, 2, 10, QChar(u'0')),
            solidPhoto(placeColour(k))};
}

// The page rendered at 150 dpi, as a reader's printer would.
QImage rendered(const QString &pdf, const QString &folder)
{
    // With -singlefile the tool adds no page number, so the output is page.png in the given
    // folder, which decoded() is later given. If nothing was written, the returned image is null.
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
    process.waitForFinished(60000);
    return QImage(folder + QStringLiteral("/page.png"));
}

QStringList decoded(const QString &png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    zbar.waitForFinished(60000);
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The tool reports codes in the order it finds them, which need not be the order of the
    // places, so they are sorted before comparing.
    codes.sort();
    return codes;
}

// The centre of each photograph drawn on the first page, in drawing order, in 150 dpi pixels.
QList<QPoint> photoCentres(const reports::Document &document)
{
    QList<QPoint> centres;
    bool photo = true; // each card draws its photograph, then its barcode
    const reports::Page page = document.page(0);
    // Relies on images strictly alternating between photograph and barcode. Another image on the
    // page, such as a logo, would shift the alternation and return barcode centres instead.
    for (const auto &item : page.items) {
        if (const auto *image = std::get_if<reports::ImageItem>(&item)) {
            // Converts layout units to pixels; the 150 has to match the resolution passed to
            // pdftoppm in rendered(), or the sampled points miss the photographs.
            if (photo)
                centres << (image->box.center() * 150.0 / reports::kUnitsPerInch).toPoint();
            photo = !photo;
        }
    }
    return centres;
}

// The tolerance absorbs small rendering differences yet keeps the places apart: places 1 and 2 are
// roughly (220, 132, 0) and (176, 220, 0), so green alone differs by 88.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

class EntryCardsTest : public QObject {
    Q_OBJECT
private slots:
    void cardListRules()
    {
        cards::CardList list;
        QCOMPARE(list.add(std::nullopt), Add::NoneChosen);
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(list.add(student(k)), Add::Added);
        // A refused repeat must not use up a place, which is why the list is still incomplete
        // after it.
        QCOMPARE(list.add(student(4)), Add::AlreadyListed);
        QVERIFY(!list.isComplete());
        QCOMPARE(list.add(student(10)), Add::Added);
        QVERIFY(list.isComplete());
        // The limit comes before the repeat.
        QCOMPARE(list.add(student(11)), Add::Full);
        QCOMPARE(list.add(student(3)), Add::Full);
        QCOMPARE(list.places().size(), 10);
        // Places keep the order in which the students were added, so the tenth is at index 9.
        QCOMPARE(list.places().at(9).num, QStringLiteral("10"));
        QCOMPARE(cards::messageFor(Add::NoneChosen), cards::texts::kClickName);
        QCOMPARE(cards::messageFor(Add::Full), cards::texts::kListFull);
        QCOMPARE(cards::messageFor(Add::AlreadyListed), cards::texts::kAlreadyListed);
        list.clear();
        // Student 3 was on the list before, so clearing has to forget the members as well as free
        // the places.
        QCOMPARE(list.add(student(3)), Add::Added);
    }

    void sheetIsWrittenOnlyWhenComplete()
    {
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        cards::CardList list;
        for (int k = 1; k <= 9; ++k)
            list.add(student(k));
        // Nine students are one short of a sheet, and the attempt must leave no name behind in the
        // print table.
        QCOMPARE(cards::writeSheet(context->year(), QStringLiteral("مدرسة"), QStringLiteral("2012-2013"), list),
                 cards::SheetOutcome::Incomplete);
        QCOMPARE(db.value(QStringLiteral("SELECT nom1 FROM cards.Tcartes")).toString(), QString());
        list.add(student(10));
        QCOMPARE(cards::writeSheet(context->year(), QStringLiteral("مدرسة"), QStringLiteral("2012-2013"), list),
                 cards::SheetOutcome::Done);
        // A whole sheet is one row, with numbered columns for each place, such as ser1 to ser10.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM cards.Tcartes")).toInt(), 1);
        const auto row = db.firstRow(QStringLiteral("SELECT eco, ann, cla1, mtr1, nom1, ser1, ser10 FROM cards.Tcartes"));
        QCOMPARE(row->value(0).toString(), QStringLiteral("مدرسة"));
        QCOMPARE(row->value(3).toString(), QStringLiteral("1"));
        QCOMPARE(row->value(5).toString(), QStringLiteral("0000001"));
        QCOMPARE(row->value(6).toString(), QStringLiteral("0000010"));
    }

    void cardNeedsAPhotographAndReplacesThePrintRow()
    {
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        cards::storage::CardFields card{QStringLiteral("1A"), QStringLiteral("3"), QDate(2012, 9, 16),
                                        QStringLiteral("أمين"), QStringLiteral("0550"), QStringLiteral("111"),
                                        QStringLiteral("0000003"), QStringLiteral("مدرسة"), QStringLiteral("2012-2013")};
        // The photograph is checked before anything is written, so the refusal leaves the table
        // empty.
        QCOMPARE(cards::requestCard(context->year(), card, {}), cards::CardOutcome::NoPhoto);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM cards.Tcarts")).toInt(), 0);
        QCOMPARE(cards::requestCard(context->year(), card, solidPhoto(Qt::red)), cards::CardOutcome::Done);
        // Changing the name between two requests shows that the second replaces the row: the count
        // stays 1 and the new name is the one stored.
        card.nom = QStringLiteral("سارة");
        QCOMPARE(cards::requestCard(context->year(), card, solidPhoto(Qt::red)), cards::CardOutcome::Done);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM cards.Tcarts")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT nom FROM cards.Tcarts")).toString(), QStringLiteral("سارة"));
    }

    void printedSheetShowsEachPlaceWithItsPhotographAndAScanningBarcode()
    {
        QTemporaryDir dir;
        // The input is put together by hand, so the layout is tested apart from the database and
        // the writing of the sheet.
        reports::ReportInput input;
        input.rows.fields = {QStringLiteral("eco"), QStringLiteral("ann")};
        input.rows.values = {{QStringLiteral("مدرسة النور"), QStringLiteral("2012-2013")}};
        QStringList serials;
        for (int k = 1; k <= 10; ++k) {
            const auto s = student(k);
            // Fields and values are matched by position, so these names must keep the order of the
            // values appended below. For place 1 they are cla1, mtr1, nom1 and ser1.
            for (const char *field : {"cla", "mtr", "nom", "ser"})
                input.rows.fields << QLatin1String(field) + QString::number(k);
            input.rows.values.first() << s.cla << s.num << s.nom << s.ser;
            input.pictures << s.photo;
            serials << s.ser;
        }
        const reports::Document document = cards::sheetLayout(cards::texts::kSheetReport, input);
        QCOMPARE(document.pageCount(), 1);
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(reports::writePdf(document, pdf));
        // Both sides are squeezed before searching, because text taken from a PDF need not keep
        // the spacing of the original.
        const QString text = test::squeezed(test::pdfText(pdf));
        for (int k = 1; k <= 10; ++k)
            QVERIFY2(text.contains(test::squeezed(student(k).nom)), qPrintable(QString::number(k)));
        QVERIFY(text.contains(QStringLiteral("2012-2013")));

        const QImage page = rendered(pdf, dir.path());
        QVERIFY(!page.isNull());
        const QList<QPoint> centres = photoCentres(document);
        QCOMPARE(centres.size(), 10);
        // Expects the photographs to be drawn in place order, so entry k - 1 must show the colour
        // of student k.
        for (int k = 1; k <= 10; ++k)
            QVERIFY2(near(page.pixelColor(centres.at(k - 1)), placeColour(k)), qPrintable(QString::number(k)));
        // Place 1 stands at the top right.
        QVERIFY(centres.at(0).x() > page.width() / 2 && centres.at(1).x() < page.width() / 2);
        // decoded() returns its codes sorted, so the expected serials are sorted too. Equality
        // then means that all ten barcodes were read, with none extra.
        serials.sort();
        QCOMPARE(decoded(dir.filePath(QStringLiteral("page.png"))), serials);
    }

    void printedCardShowsItsStudent()
    {
        QTemporaryDir dir;
        reports::ReportInput input;
        input.rows.fields = {"cla", "num", "dat", "nom", "tel", "adr", "ser", "eta", "ann"};
        // The nine values stand in the same order as the nine field names above.
        input.rows.values = {{"1A", "3", "2012-09-16", "أمين", "0550", "111", "0000003", "مدرسة النور", "2012-2013"}};
        input.pictures = {solidPhoto(placeColour(5))};
        const reports::Document document = cards::cardLayout(cards::texts::kCardReport, input);
        const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
        QVERIFY(reports::writePdf(document, pdf));
        const QString text = test::squeezed(test::pdfText(pdf));
        // The school name is written without its space because the page text has been squeezed.
        for (const QString &shown : {"أمين", "مدرسةالنور", "2012-2013", "0000003", "1A"})
            QVERIFY2(text.contains(shown), qPrintable(shown));
        const QImage page = rendered(pdf, dir.path());
        // value(0) gives the point (0, 0) when no photograph was drawn, where at(0) would be out
        // of range.
        QVERIFY(near(page.pixelColor(photoCentres(document).value(0)), placeColour(5)));
        QCOMPARE(decoded(dir.filePath(QStringLiteral("page.png"))), QStringList{"0000003"});
    }
};

QALVOR_TEST(EntryCardsTest)
#include "entrycards_test.moc"
