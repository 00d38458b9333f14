/*
 * Drives two export buttons of the students page from the click to the workbook on disk. For each
 * button the test picks a class, clicks, and reads the file whose path reached the context's
 * opener. The same fixture then goes on to a class without rows and to a workbook that counts as
 * held open, so the opened paths and the prompter's messages carry over from step to step.
 */
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/outputfile.h"
#include "platform/xlsxreader.h"
#include "studentsfixture.h"
#include "support/testregistry.h"

using namespace qalvor;
using qalvor::test::StudentsPageFixture;

class ClassListExportTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsExportTheChosenClassAndOpenIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("phones") << "Command43" << "TEL.xlsx";
        QTest::newRow("national numbers") << "Command44" << "NNI.xlsx";
    }
    void buttonsExportTheChosenClassAndOpenIt()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        StudentsPageFixture f({{"1A", "1"}, {"2B", "1"}});
        QStringList opened;
        // The opener records the path and starts no program. Its list must stay at one entry while
        // the later clicks are refused.
        f.context->setOpener([&](const QString &path) { opened << path; });
        f.context->year().withCards().run(
            QStringLiteral("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla) VALUES "
                           "('0000001', '111', 'وهران', '01/02/2005', '1A', '1', '2012-09-16', 'أحمد', 'ذكر', '0550', 1)"));
        f.choose("Combo5", QStringLiteral("1A"));
        f.click(button.toLatin1().constData());
        QCOMPARE(opened, QStringList{f.context->path(file)});
        QVERIFY(f.prompter().shown.isEmpty());
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(opened.first());
        QCOMPARE(sheet.text(QStringLiteral("E3")), QStringLiteral("1A"));
        QCOMPARE(sheet.text(QStringLiteral("A5")), QStringLiteral("0550"));
        QCOMPARE(sheet.text(QStringLiteral("F5")), QStringLiteral("1"));
        QVERIFY(f.child<QPushButton>(button.toLatin1().constData())->isEnabled());

        // A class without identity rows has nothing to export.
        f.choose("Combo5", QStringLiteral("2B"));
        f.click(button.toLatin1().constData());
        QCOMPARE(f.prompter().last().text, sharedtexts::kNoData);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
        QCOMPARE(opened.size(), 1);

        // Held open by the spreadsheet program: refused, the earlier file kept, the button enabled.
        QFile lock(f.folder.file(QStringLiteral(".~lock.") + file + u'#'));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock file is closed but left in place: its presence beside the workbook makes the
        // export refuse, not an open handle.
        lock.close();
        f.choose("Combo5", QStringLiteral("1A"));
        f.click(button.toLatin1().constData());
        QCOMPARE(f.prompter().last().text, outputfile::closeSpreadsheetMessage());
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);
        QCOMPARE(opened.size(), 1);
        QVERIFY(f.child<QPushButton>(button.toLatin1().constData())->isEnabled());
    }
};

QALVOR_TEST(ClassListExportTest)
#include "classlistexport_test.moc"
