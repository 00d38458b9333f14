/*
 * Tests the record panel on its own, without the page around it, over a real year database. The
 * fixture stores two students and shows the panel; a test then opens one by serial, changes boxes
 * found by their object names and clicks a button. Results are checked in three places: the
 * widgets, the messages in the scripted prompter, and the stored rows, read by key. The panel also
 * writes the opened student's key and class into the shared page state, and reports opening and
 * deletion by signals.
 */
#include "core/database.h"
#include "recordfixture.h"
#include "students/photograph.h"
#include "students/studentrecord.h"
#include "students/studentspagestate.h"
#include "students/studentstexts.h"
#include "platform/widgets/barcodelabel.h"
#include "students/widgets/recordpanel.h"
#include "support/scriptedprompter.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace qalvor;
namespace texts = qalvor::students::texts;
using qalvor::test::control;
using qalvor::test::recordfixture::Student;
using qalvor::test::recordfixture::Year;
using Icon = Prompter::Icon;
namespace record = qalvor::students::record;

namespace {

// Encodes the same small blue picture in the named format. PNG and BMP give different bytes for
// equal pixels, so a test comparing bytes notices when a picture was encoded again instead of
// being stored as it came.
QByteArray imageBytes(const char *format)
{
    QImage image(8, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A record panel over Ali (0000123, number 3 of A, with identity row and photograph) and Nour
// (0000200, number 1 of B, imported without sex or identity row).
struct Panel : Year {
    // The field order matters: photo must exist before Ali's row is inserted with it. The base
    // Year is complete by then, so the classes are there too.
    const QByteArray photo = imageBytes("PNG");
    qint64 ali = student({"A", "3", "Ali", "0000123", "0550", "2012-09-20", texts::kBoy, "1", photo});
    qint64 nour = student({"B", "1", "Nour", "0000200", "0551", "2012-09-21", ""});
    students::StudentsPageState state;
    // Declared last, so the panel is destroyed before the state and context it was given. It has
    // no parent widget, which leaves its lifetime to this struct.
    RecordPanel panel{*context, state, nullptr};

    Panel()
    {
        identity("0000123", "A", "3");
        // The class box offers just these names; a student of a class not named here opens with no
        // class chosen.
        panel.setClassNames({"A", "B"});
        panel.resize(1000, 600);
        panel.show();
    }
    ScriptedPrompter &prompter() const { return test::prompterOf(*context); }
    QString text(const char *name) const { return control<QLineEdit>(&panel, name)->text(); }
    QComboBox *combo(const char *name) const { return control<QComboBox>(&panel, name); }
    void click(const char *name) const { QTest::mouseClick(control<QPushButton>(&panel, name), Qt::LeftButton); }
    // The lookup goes by key, so it still finds the row when a save has changed the name, number
    // or class.
    QByteArray storedPhoto(qint64 aut) const
    {
        return db.value("SELECT pho FROM Tetudiants WHERE aut = ?", {aut}).toByteArray();
    }
};

} // namespace

class RecordPanelTest : public QObject {
    Q_OBJECT

private slots:
    void openingFillsThePanel()
    {
        Panel p;
        // The spy must be attached before open, which sends the signal while it runs.
        QSignalSpy shown(&p.panel, &RecordPanel::studentShown);
        QVERIFY(p.panel.open("123"));
        QCOMPARE(shown.takeFirst(), QVariantList({"A", "3", "Ali"}));
        QCOMPARE(p.combo("Combo2")->currentText(), QString("A"));
        QCOMPARE(p.text("Text6"), QString("3"));
        QCOMPARE(p.combo("Combo3")->currentText(), texts::kBoy);
        QCOMPARE(p.text("Text13"), QString("Oran"));
        QCOMPARE(control<BarcodeLabel>(&p.panel, "BarcodeX2")->serial(), QString("0000123"));
        // The state holds row keys, not texts: the student's aut and the key that inserting class
        // A returned.
        QCOMPARE(p.state.openedKey, std::optional<qint64>(p.ali));
        QCOMPARE(p.state.recordClassNumber, std::optional<qint64>(p.classA));
        QVERIFY(!control<QLabel>(&p.panel, "Image2")->pixmap().isNull());

        // A student without identity row empties the identity boxes; a stored sex outside the list
        // shows no choice and must be chosen before a save.
        QVERIFY(p.panel.open("0000200"));
        // Ali was open just before with "Oran" in this box, so an empty text shows that his
        // identity was cleared and not left standing for Nour.
        QCOMPARE(p.text("Text13"), QString());
        QCOMPARE(p.text("Text16"), QString());
        QCOMPARE(p.combo("Combo3")->currentIndex(), -1);
        p.click("Command9");
        QCOMPARE(p.prompter().last().text, QString("قم باختيار جنس التلميذ"));
        QCOMPARE(p.prompter().last().icon, Icon::Error);

        // Dropping the earlier messages lets the next check compare the complete list, so a
        // second, unexpected message would fail it.
        p.prompter().clear();
        QVERIFY(!p.panel.open("0000999"));
        QCOMPARE(p.prompter().texts(), QStringList({"الرقم التسلسلي المدخل غير مخزن .. يرجى التأكد منه"}));
    }

    // The place and date of birth typed for a student who came without identity row are stored, and
    // shown when he is opened again.
    void theIdentityTypedForAnImportedStudentIsKept()
    {
        Panel p;
        QVERIFY(p.panel.open("200"));
        // Nour was stored without a sex, and a save is refused until one is chosen.
        p.combo("Combo3")->setCurrentIndex(1);
        QTest::keyClicks(control<QLineEdit>(&p.panel, "Text13"), "Oran");
        QTest::keyClicks(control<QLineEdit>(&p.panel, "Text16"), "3/4/2006");
        p.click("Command9");
        QCOMPARE(p.prompter().last().text, QString("تمت العملية بنجاح"));
        // Place and date are stored as typed, while class, number and name come from the student's
        // record: B, 1 and Nour.
        QCOMPARE(test::recordfixture::rowsOf(p.db, "SELECT ser, liu, dat, cla, num, nom FROM cards.Tnni WHERE ser = '0000200'"),
                 QStringList{"0000200|Oran|3/4/2006|B|1|Nour"});
        // Opening Ali in between overwrites the boxes. His date is 1.1.2005, so the 3/4/2006 seen
        // afterwards must have been read back from Nour's new row.
        QVERIFY(p.panel.open("123"));
        QVERIFY(p.panel.open("200"));
        QCOMPARE(p.text("Text13"), QString("Oran"));
        QCOMPARE(p.text("Text16"), QString("3/4/2006"));
    }

    void aClassOutsideTheListMustBeChosenBeforeASave()
    {
        Panel p;
        // Nour belongs to B, which this shorter list leaves out, so the class box has nothing to
        // select while her number is still shown.
        p.panel.setClassNames({"A"});
        QVERIFY(p.panel.open("200"));
        QCOMPARE(p.combo("Combo2")->currentIndex(), -1);
        QCOMPARE(p.text("Text6"), QString("1"));
        // With the sex chosen, the class is the one choice still missing, and its message is the
        // one expected.
        p.combo("Combo3")->setCurrentIndex(0);
        p.click("Command9");
        QCOMPARE(p.prompter().last().text, texts::kChooseClass);
        // The sex picked above has not reached the row, which shows that the refused save wrote
        // nothing of it.
        QCOMPARE(p.db.value("SELECT sex FROM Tetudiants WHERE aut = ?", {p.nour}).toString(), QString());
    }

    void choosingAClassProposesItsNextNumber()
    {
        Panel p;
        QVERIFY(p.panel.open("123"));
        // setCurrentIndex does not send activated, which Qt keeps for choices made by the user, so
        // the test sends it itself. B holds one student, number 1, so the proposed number is 2.
        p.combo("Combo2")->setCurrentIndex(1);
        emit p.combo("Combo2")->activated(1);
        QCOMPARE(p.text("Text6"), QString("2"));
        QCOMPARE(p.state.recordClassNumber, std::optional<qint64>(p.classB));
    }

    void savingKeepsTheStoredPhotographByteForByte()
    {
        Panel p;
        QVERIFY(p.panel.open("123"));
        // The outer blanks are trimmed and the inner one stays: "  Ali Ben " becomes "Ali Ben",
        // both in the box and in the row.
        control<QLineEdit>(&p.panel, "Text7")->setText("  Ali Ben ");
        p.click("Command9");
        QCOMPARE(p.text("Text7"), QString("Ali Ben"));
        QCOMPARE(p.prompter().last().text, QString("تمت العملية بنجاح"));
        QCOMPARE(p.prompter().last().icon, Icon::Information);
        // Saving the picture shown on screen by encoding it anew could change these bytes, so an
        // untouched photograph has to be written back as it was read.
        QCOMPARE(p.storedPhoto(p.ali), p.photo);
        QCOMPARE(p.db.value("SELECT nom FROM Tetudiants WHERE aut = ?", {p.ali}).toString(), QString("Ali Ben"));
    }

    void aClearedPhotographBecomesTheDefaultPictureOfTheSex()
    {
        Panel p;
        QVERIFY(p.panel.open("200"));
        p.combo("Combo3")->setCurrentText(texts::kGirl);
        // Nour's row starts with the fixture's photograph bytes. Clearing changes nothing in the
        // checks until the save, which then stores the default picture for the sex chosen above.
        p.click("Command12");
        p.click("Command9");
        QCOMPARE(p.storedPhoto(p.nour), students::defaultPhoto(texts::kGirl));
        // The two default pictures differ, so the match above depends on the sex.
        QVERIFY(p.storedPhoto(p.nour) != students::defaultPhoto(texts::kBoy));
    }

    void attachingStoresTheChosenFilesBytes()
    {
        Panel p;
        // BMP content goes into a file named .gif, so the test passes only if the bytes are taken
        // from the file regardless of its extension.
        const QByteArray chosen = imageBytes("BMP");
        const QString path = p.folder.file("chosen.gif");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(chosen) == chosen.size());
        // Closing flushes the bytes to disk before the panel reads the file.
        file.close();
        QVERIFY(p.panel.open("123"));
        p.prompter().fileAnswers = {path};
        p.click("Command11");
        p.click("Command9");
        QCOMPARE(p.storedPhoto(p.ali), chosen);

        // A cancelled chooser drops the photograph: the save stores the default picture.
        p.prompter().clear();
        p.click("Command11");
        QCOMPARE(p.prompter().last().text, QString("وقع خطأ في تحميل الوثيقة , الرجاء اعادة المحاولة"));
        QCOMPARE(p.prompter().last().icon, Icon::Warning);
        p.click("Command9");
        // Ali is stored as a boy, which decides the default picture he gets.
        QCOMPARE(p.storedPhoto(p.ali), students::defaultPhoto(texts::kBoy));
    }

    void deletionAsksThenRemovesTheStudent()
    {
        Panel p;
        QSignalSpy deleted(&p.panel, &RecordPanel::studentDeleted);
        QVERIFY(p.panel.open("123"));
        // Answering no must leave the number at 3 and send no signal; the same click is then
        // repeated with yes.
        p.prompter().yesNoAnswers = {false};
        p.click("Command26");
        QCOMPARE(p.prompter().last().text, QString("هل تريد الحذف حقا "));
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(p.db.value("SELECT num FROM Tetudiants WHERE aut = ?", {p.ali}).toString(), QString("3"));

        p.prompter().yesNoAnswers = {true};
        p.click("Command26");
        QCOMPARE(p.prompter().last().text, QString("تمت العملية بنجاح"));
        QCOMPARE(deleted.count(), 1);
        // Deletion keeps the row under its key and moves the student to number 1000000, so the
        // lookup by aut still succeeds. Live numbers stay below that value.
        QCOMPARE(p.db.value("SELECT num FROM Tetudiants WHERE aut = ?", {p.ali}).toString(), QString("1000000"));
    }
};

QALVOR_TEST(RecordPanelTest)
#include "recordpanel_test.moc"
