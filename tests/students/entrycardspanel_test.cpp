/*
 * Drives the entry-card page through its own controls and checks the messages, the captured
 * reports and the rows left in the card tables. The fixture fills one class with students whose
 * photographs are plain colours, so the middle pixel of a printed picture tells whose photograph
 * it is. A test picks students in the class grid, adds them with Command28 and prints with
 * Command29 for the sheet, or goes through the record panel and prints with Command15 for a single
 * card. It then reads the last captured document and the cards tables, so the paper and the stored
 * row are compared with the same student.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/entrycardtexts.h"
#include "studentsfixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace qalvor;
namespace ct = qalvor::students::cards::texts;

namespace {

// Hues stand 30 degrees apart, so k from 1 to 12 gives twelve different colours: 1 gives 30, 11
// gives 330, and 12 wraps from 360 to 0. The colour is turned to RGB because QColor equality also
// compares the colour model, and pixelColor() answers in RGB.
QColor colourOf(int k)
{
    return QColor::fromHsv((k * 30) % 360, 255, 220).toRgb();
}

// PNG loses nothing, so the colour read back from a report can be compared exactly.
QByteArray solidPhoto(const QColor &colour)
{
    QImage image(20, 25, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Class 1A with twelve students, each with a photograph of his own colour, on the entry-card page.
struct CardsFixture : test::StudentsPageFixture {
    // Built after the base class, which supplies the context it needs.
    test::CapturedReports captured{*context};

    CardsFixture()
        : StudentsPageFixture({{"1A", "1"}})
    {
        for (int k = 1; k <= 12; ++k) {
            // The serial is padded to seven characters: 3 gives 0000003 and 12 gives 0000012.
            test::addStudent(db(), QStringLiteral("1A"), QString::number(k), QString(),
                             QStringLiteral("تلميذ %1").arg(k), QStringLiteral("00000%1").arg(k, 2, 10, QChar(u'0')));
            db().run(QStringLiteral("UPDATE Tetudiants SET pho = ? WHERE num = ?"),
                     {solidPhoto(colourOf(k)), QString::number(k)});
        }
        child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        choose("Combo11", QStringLiteral("1A"));
        child<QTabWidget>("SSTab3")->setCurrentIndex(1);
    }
    // Clicks the student of that number in the class list (the list runs by number).
    void pick(int k) { test::clickGridCell(child<QTableWidget>("grd6"), k - 1, 2); }
    // For use while Check1 is unticked: with it ticked, the pick alone already adds the student.
    void add(int k)
    {
        pick(k);
        click("Command28");
    }
    QStringList cardList() { return test::gridRows(child<QTableWidget>("grd7"), 1); }
};

// The colour of each card's photograph in a captured report, in the order of the places.
QList<QColor> photoColours(const reports::Document &document)
{
    QList<QColor> colours;
    bool photo = true; // each card draws its photograph, then its barcode
    const reports::Page page = document.page(0);
    for (const auto &item : page.items)
        if (const auto *image = std::get_if<reports::ImageItem>(&item)) {
            // The flag flips at each image and ignores other items, so images 1, 3, 5 and so on
            // are sampled. A card drawn without one of its two pictures would shift the colours
            // after it.
            if (photo)
                colours << image->image.pixelColor(image->image.width() / 2, image->image.height() / 2);
            photo = !photo;
        }
    return colours;
}

} // namespace

class EntryCardsPanelTest : public QObject {
    Q_OBJECT
private slots:
    // The chosen student's name, holding a number of several parts, reads as written: "1-12", not "12-1".
    void chosenNameKeepsItsNumber()
    {
        CardsFixture f;
        f.db().run(QStringLiteral("UPDATE Tetudiants SET nom = 'تلميذ 1-12' WHERE num = '12'"));
        // The class is chosen again so that the grid is read after the update; the fixture had
        // already listed it with the old name.
        f.choose("Combo11", QStringLiteral("1A"));
        f.pick(12);
        const QString shown = test::linesSeen(f.child<QLabel>("Label96")).join(u'\n');
        QVERIFY2(shown.contains(QStringLiteral("1-12")), qPrintable(shown));
    }

    void listRulesAsTheOfficeMeetsThem()
    {
        CardsFixture f;
        // Nobody has been picked yet, so adding must be refused with a message.
        f.click("Command28");
        QCOMPARE(f.prompter().last().text, ct::kClickName);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
        // Nine students leave the sheet one short of its ten places, which is why Command29 below
        // is refused and captures no report.
        for (int k = 1; k <= 9; ++k)
            f.add(k);
        QCOMPARE(f.cardList().size(), 9);
        QCOMPARE(f.cardList().first(), QStringLiteral("1|تلميذ 1|0000001"));
        QCOMPARE(f.child<QLabel>("Label96")->text(), QStringLiteral("تلميذ 9"));
        f.click("Command29");
        QCOMPARE(f.prompter().last().text, ct::kSheetIncomplete);
        QVERIFY(f.captured.documents.empty());
        f.add(4);
        QCOMPARE(f.prompter().last().text, ct::kAlreadyListed);
        // Auto-add: a click adds; the eleventh is refused by the limit.
        f.child<QCheckBox>("Check1")->setChecked(true);
        f.pick(10);
        QCOMPARE(f.cardList().size(), 10);
        // Cleared so that texts() can be compared whole: the eleventh click must give this one
        // message and no other.
        f.prompter().clear();
        f.pick(11);
        QCOMPARE(f.prompter().texts(), QStringList{ct::kListFull});
        QCOMPARE(f.cardList().size(), 10);
        // Command30 empties the list but keeps the chosen student. Student 11, refused just
        // before, is therefore added by Command28 without a new pick, and his row starts with 11,
        // his number, not with his place in the list.
        f.click("Command30");
        QCOMPARE(f.cardList(), QStringList());
        f.click("Command28");
        QCOMPARE(f.cardList(), QStringList({"11|تلميذ 11|0000011"}));
        // Another class choice drops the list and the chosen student.
        f.choose("Combo11", QStringLiteral("1A"));
        QCOMPARE(f.cardList(), QStringList());
        QVERIFY(!f.child<QCheckBox>("Check1")->isChecked());
        f.click("Command28");
        QCOMPARE(f.prompter().last().text, ct::kClickName);
    }

    void eachPlaceKeepsItsOwnPhotographAfterASingleCard()
    {
        CardsFixture f;
        for (int k = 1; k <= 10; ++k)
            f.add(k);
        // A single card of another student, from the record panel, between adding and printing.
        f.child<QTabWidget>("SSTab1")->setCurrentIndex(2);
        // Student 12 is not among the ten of the sheet, so his colour would stand out if the
        // single card's photograph found its way there.
        auto *serial = f.child<QLineEdit>("Text1");
        serial->setText(QStringLiteral("0000012"));
        QTest::keyClick(serial, Qt::Key_Return);
        f.click("Command15");
        QCOMPARE(int(f.captured.documents.size()), 1);
        QCOMPARE(f.captured.documents.back().name, ct::kCardReport);
        QCOMPARE(photoColours(f.captured.documents.back()), QList<QColor>{colourOf(12)});
        QCOMPARE(f.db().value(QStringLiteral("SELECT nom FROM cards.Tcarts")).toString(), QStringLiteral("تلميذ 12"));

        f.child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        f.choose("Combo11", QStringLiteral("1A"));
        // Choosing the class dropped the list, so the ten are added again before the sheet is
        // printed.
        for (int k = 1; k <= 10; ++k)
            f.add(k);
        f.click("Command29");
        QCOMPARE(int(f.captured.documents.size()), 2);
        QCOMPARE(f.captured.documents.back().name, ct::kSheetReport);
        QList<QColor> expected;
        for (int k = 1; k <= 10; ++k)
            expected << colourOf(k);
        QCOMPARE(photoColours(f.captured.documents.back()), expected);
        // The tenth place of the stored sheet must hold the tenth student added, as the printed
        // one does.
        QCOMPARE(f.db().value(QStringLiteral("SELECT nom10 FROM cards.Tcartes")).toString(), QStringLiteral("تلميذ 10"));
        QVERIFY(f.child<QPushButton>("Command29")->isEnabled());
    }

    void aCardWithoutPhotographIsRefused()
    {
        // Student 3 has a photograph in the database, so the refusal below comes from the picture
        // emptied on the panel, not from a missing stored one.
        CardsFixture f;
        f.child<QTabWidget>("SSTab1")->setCurrentIndex(2);
        auto *serial = f.child<QLineEdit>("Text1");
        serial->setText(QStringLiteral("0000003"));
        QTest::keyClick(serial, Qt::Key_Return);
        f.click("Command12"); // clears the panel's photograph
        f.click("Command15");
        QCOMPARE(f.prompter().last().text, ct::kAttachPhoto);
        QVERIFY(f.captured.documents.empty());
        // The refusal comes before anything is written: no report and no card row.
        QCOMPARE(f.db().value(QStringLiteral("SELECT COUNT(*) FROM cards.Tcarts")).toInt(), 0);
    }
};

QALVOR_TEST(EntryCardsPanelTest)
#include "entrycardspanel_test.moc"
