/*
 * Drives the enrolment panel of the students page through its widgets and checks what the user
 * sees as well as what is stored. Each slot builds an EnrolmentFixture, opens the panel with
 * Command1, fills boxes by object name and clicks. Messages are read back from the fixture's
 * prompter, which records them, and rows through its database. The window has to be active before
 * a slot runs, because many checks ask which widget holds the focus.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/photograph.h"
#include "students/studentstexts.h"
#include "platform/widgets/barcodelabel.h"
#include "studentsfixture.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace qalvor;
using qalvor::test::StudentsPageFixture;
using Icon = Prompter::Icon;
namespace texts = qalvor::students::texts;

namespace {

// A students page with the class 1A (student 1, a boy) and the serial counter at 42.
struct EnrolmentFixture : StudentsPageFixture {
    EnrolmentFixture()
        : StudentsPageFixture({{"1A", "1"}, {"1B", "1"}})
    {
        // Serial 0000041 lies just below the counter, so the next serial, 0000042, is free.
        test::addStudent(db(), QStringLiteral("1A"), QStringLiteral("1"), texts::kBoy, QStringLiteral("أحمد"),
                         QStringLiteral("0000041"));
        test::setSerialCounter(db(), 42);
        page->activateWindow();
        // Without an active window QApplication::focusWidget() would not report the page's boxes.
        // A throw ends the test, whereas QVERIFY would merely return from the constructor and let
        // the slot go on.
        if (!QTest::qWaitForWindowActive(page.get()))
            throw std::runtime_error("page not active");
    }

    QString serial() { return child<BarcodeLabel>("BarcodeX1")->serial(); }
    // setText() emits textChanged but not textEdited, and sends no key presses, so code listening
    // for typing alone would not notice the value.
    void type(const char *box, const QString &text) { child<QLineEdit>(box)->setText(text); }
    // Opens the panel and fills every box a save needs.
    void fillNewStudent()
    {
        // Opening the panel comes first and the class second, since choosing the class fills Text3
        // with the proposed number. That is why no number is typed here; it becomes 2, after the
        // fixture's student 1.
        click("Command1");
        choose("Combo1", QStringLiteral("1A"));
        // The surrounding blanks are deliberate: later checks expect the saved and redisplayed
        // name without them.
        type("Text2", QStringLiteral("  سعاد  "));
        type("Text4", QStringLiteral("0550"));
    }
    QByteArray storedPhoto(const QString &number)
    {
        return db().value(QStringLiteral("SELECT pho FROM Tetudiants WHERE cla = '1A' AND num = ?"), {number})
            .toByteArray();
    }
    int students() { return db().value(QStringLiteral("SELECT COUNT(*) FROM Tetudiants")).toInt(); }
    QString focused()
    {
        // focusWidget() is null when nothing holds the focus; an empty name then fails the
        // comparison instead of crashing.
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
};

} // namespace

class EnrolmentPanelTest : public QObject {
    Q_OBJECT
private slots:
    void newStudentShowsNextSerial()
    {
        EnrolmentFixture f;
        // A class is chosen in the page's own list first, so that opening the panel has something
        // to reset: Command10 must disappear and Combo5 go back to no selection.
        f.choose("Combo5", QStringLiteral("1A"));
        QVERIFY(f.child<QWidget>("Command10")->isVisible());
        f.click("Command1");
        QVERIFY(f.child<QWidget>("Picture4")->isVisible());
        QVERIFY(!f.child<QWidget>("Picture6")->isVisible());
        QVERIFY(!f.child<QWidget>("Command10")->isVisible());
        QCOMPARE(f.serial(), QStringLiteral("0000042"));
        QVERIFY(!f.child<QLabel>("BarcodeX1")->pixmap().isNull());
        QCOMPARE(f.child<QComboBox>("Combo1")->currentIndex(), -1);
        QCOMPARE(f.child<QComboBox>("Combo5")->currentIndex(), -1);
        QVERIFY(f.child<QWidget>("Command5")->isEnabled());
        QVERIFY(!f.child<QWidget>("Command14")->isEnabled());

        f.choose("Combo1", QStringLiteral("1A"));
        // Class 1A holds one boy with number 1, so the panel proposes 2 and shows one student, one
        // boy and no others.
        QCOMPARE(f.child<QLineEdit>("Text3")->text(), QStringLiteral("2"));
        QCOMPARE(f.child<QLabel>("Label90(3)")->text(), QStringLiteral("1"));
        QCOMPARE(f.child<QLabel>("Label90(5)")->text(), QStringLiteral("1"));
        QCOMPARE(f.child<QLabel>("Label90(7)")->text(), QStringLiteral("0"));
        QCOMPARE(f.focused(), QStringLiteral("Text2"));
        QVERIFY(f.prompter().shown.isEmpty());
    }

    void serialLimitKeepsPanelClosed()
    {
        EnrolmentFixture f;
        // The counter changes after the page was built, so this also shows that the click reads it
        // afresh.
        test::setSerialCounter(f.db(), 99999999);
        f.click("Command1");
        QCOMPARE(f.prompter().texts(), QStringList({texts::kSerialLimit}));
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QVERIFY(!f.child<QWidget>("Picture4")->isVisible());
        QVERIFY(!f.child<QWidget>("Command5")->isEnabled());
    }

    void savedStudentLocksPanelAndNextShowsNextSerial()
    {
        EnrolmentFixture f;
        f.fillNewStudent();
        // Choosing the sex moves the focus on to the phone box, as choosing the class moves it to
        // the name.
        f.choose("Combo4", texts::kGirl);
        QCOMPARE(f.focused(), QStringLiteral("Text4"));
        f.type("Text14", QStringLiteral("03/04/2005"));
        f.click("Command5");
        QCOMPARE(f.prompter().texts(), QStringList({texts::kDone}));
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        QCOMPARE(f.child<QLineEdit>("Text2")->text(), QStringLiteral("سعاد"));
        // No picture was attached, so the default one for the chosen sex is stored.
        QCOMPARE(f.storedPhoto(QStringLiteral("2")), students::defaultPhoto(texts::kGirl));
        QVERIFY(!f.child<QLabel>("Image1")->pixmap().isNull());
        // Nothing that the saved student can no longer take stays open to typing.
        for (const char *locked : {"Combo1", "Combo4", "Text3", "Text2", "Text4", "Text5", "Text14", "Text15",
                                   "Command3", "Command7", "Command5", "Command4", "DT1"})
            QVERIFY2(!f.child<QWidget>(locked)->isEnabled(), locked);
        // After a save these remain the ways onward: Command31, for instance, starts the next
        // student.
        for (const char *open : {"Command31", "Command6", "Command14"})
            QVERIFY2(f.child<QWidget>(open)->isEnabled(), open);

        f.click("Command31");
        // The save moved the counter from 42 to 43. The class and Text14 are carried over to the
        // next student, while the name is cleared and the number rises to 3.
        QCOMPARE(f.serial(), QStringLiteral("0000043"));
        QCOMPARE(f.child<QComboBox>("Combo1")->currentText(), QStringLiteral("1A"));
        QCOMPARE(f.child<QLineEdit>("Text3")->text(), QStringLiteral("3"));
        QCOMPARE(f.child<QLineEdit>("Text2")->text(), QString());
        QCOMPARE(f.child<QLineEdit>("Text14")->text(), QStringLiteral("03/04/2005"));
        QVERIFY(f.child<QWidget>("Command5")->isEnabled());
        QVERIFY(!f.child<QWidget>("Command14")->isEnabled());
    }

    // In the focus column Command5 means that the refusal left the focus where it was; a box name
    // means that the user is sent there.
    void refusedSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no class") << "Combo1" << "" << texts::kChooseClass << "Command5";
        QTest::newRow("no number") << "Text3" << "" << texts::kEnterNumber << "Text3";
        QTest::newRow("zero") << "Text3" << "000" << texts::kBadNumber << "Command5";
        QTest::newRow("too long") << "Text3" << "1000000" << texts::kNumberTooLong << "Command5";
        // A name of blanks alone counts as missing.
        QTest::newRow("no name") << "Text2" << "   " << texts::kEnterName << "Text2";
        QTest::newRow("no phone") << "Text4" << "" << texts::kEnterPhone << "Text4";
        // "01" is taken because the fixture's student holds number 1 and the comparison goes by
        // value.
        QTest::newRow("number taken") << "Text3" << "01" << texts::kNumberTaken << "Command5";
    }
    void refusedSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        EnrolmentFixture f;
        f.fillNewStudent();
        // Combo1 is a combo box and is cleared by index; every other row names a line edit.
        if (box == QLatin1String("Combo1"))
            f.child<QComboBox>("Combo1")->setCurrentIndex(-1);
        else
            f.page->findChild<QLineEdit *>(box)->setText(value);
        // The focus is set on the button beforehand, so that finding it there afterwards proves
        // the refusal did not move it.
        f.child<QWidget>("Command5")->setFocus();
        f.click("Command5");
        QCOMPARE(f.prompter().texts(), QStringList({message}));
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Qalvor6"));
        QCOMPARE(f.focused(), focus);
        QCOMPARE(f.students(), 1);
        QVERIFY(f.child<QWidget>("Command5")->isEnabled());
        // The name box is trimmed even when the save is refused for another reason, so the blanks
        // typed by the fixture are gone.
        QCOMPARE(f.child<QLineEdit>("Text2")->text(), box == QLatin1String("Text2") ? QString() : QStringLiteral("سعاد"));
    }

    // Cancelling the file dialog gives the same warning as an unusable file.
    void attachedPhoto_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("taken");
        QTest::newRow("picture") << "photo.jpg" << true;
        QTest::newRow("larger than 5 MB") << "large.bmp" << false;
        QTest::newRow("not a picture") << "notes.jpg" << false;
        QTest::newRow("cancelled") << "" << false;
    }
    void attachedPhoto()
    {
        QFETCH(QString, file);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        QImage small(60, 80, QImage::Format_RGB32);
        small.fill(Qt::darkCyan);
        QVERIFY(small.save(dir.filePath(QStringLiteral("photo.jpg")), "JPG"));
        // BMP stores these pixels uncompressed: even at three bytes each, 1400 × 1400 makes
        // 5,880,000 bytes, above 5 MB (5,242,880).
        QImage large(1400, 1400, QImage::Format_RGB32);
        large.fill(Qt::gray);
        QVERIFY(large.save(dir.filePath(QStringLiteral("large.bmp")), "BMP"));
        // The name ends in .jpg but the content is text, so a check of the suffix alone would let
        // it through.
        QFile notes(dir.filePath(QStringLiteral("notes.jpg")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a picture") > 0);
        notes.close();
        QFile chosen(dir.filePath(file));
        QByteArray chosenBytes;
        if (!file.isEmpty() && chosen.open(QIODevice::ReadOnly))
            chosenBytes = chosen.readAll();

        EnrolmentFixture f;
        f.fillNewStudent();
        // The answer has to be queued before the click that asks for a file. An empty path stands
        // for a cancelled dialog.
        f.prompter().fileAnswers.push_back(file.isEmpty() ? QString() : dir.filePath(file));
        f.click("Command3");
        QCOMPARE(f.prompter().texts(), taken ? QStringList() : QStringList({texts::kAttachFailed}));
        if (!taken)
            QCOMPARE(f.prompter().last().icon, Icon::Warning);
        QCOMPARE(f.child<QLabel>("Image1")->pixmap().isNull(), !taken);
        // Attaching only changes the panel; the student row appears with the save that follows.
        QCOMPARE(f.students(), 1);

        f.click("Command5");
        // An accepted file is stored byte for byte, not encoded again. Otherwise the default for a
        // boy is used, although no sex was chosen in the panel.
        QCOMPARE(f.storedPhoto(QStringLiteral("2")), taken ? chosenBytes : students::defaultPhoto(texts::kBoy));
    }

    void attachChecksPhoneFirst()
    {
        EnrolmentFixture f;
        f.fillNewStudent();
        f.type("Text4", QString());
        f.click("Command3");
        QCOMPARE(f.prompter().texts(), QStringList({texts::kEnterPhone}));
        // A single message shows that the click stopped at the phone check, before any question
        // about a file.
        QCOMPARE(f.prompter().shown.size(), 1);
        QCOMPARE(f.focused(), QStringLiteral("Text4"));
    }

    void serialTakenMeanwhileKeepsSaveDisabled()
    {
        EnrolmentFixture f;
        f.fillNewStudent();
        // Another student takes the serial while the panel is open. It is written as "42" and in
        // another class, so the match must go by value and across classes.
        test::addStudent(f.db(), QStringLiteral("1B"), QStringLiteral("1"), texts::kBoy, QString(), QStringLiteral("42"));
        f.click("Command5");
        QCOMPARE(f.prompter().texts(), QStringList({texts::kSerialUnavailable}));
        QVERIFY(!f.child<QWidget>("Command5")->isEnabled());
        QCOMPARE(f.students(), 2);
        f.prompter().clear();
        // The counter still stands at 42, so asking again meets the same taken serial and saving
        // stays disabled.
        f.click("Command4");
        QCOMPARE(f.prompter().texts(), QStringList({texts::kSerialUnavailable}));
        QVERIFY(!f.child<QWidget>("Command5")->isEnabled());
    }
};

QALVOR_TEST(EnrolmentPanelTest)
#include "enrolmentpanel_test.moc"
