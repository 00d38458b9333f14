/*
 * Checks the printed class list in two stages: refillClassListPrint replaces the rows of the print
 * table, and printClassList fills that table and opens the report made from it. Each test gets a
 * new folder, context and report capture from init, so no rows or documents pass between tests.
 * Captured documents are written to PDF and searched as squeezed text, which is why the expected
 * Arabic phrases are spelled without spaces.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "platform/reportrenderer.h"
#include "platform/reporttexts.h"
#include "students/classlistreport.h"
#include "students/classliststorage.h"
#include "studentsfixture.h"
#include "support/reportcapture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

const QString kClass = QStringLiteral("1 متوسط أ");

// Builds rows whose fields all derive from n, padded with zeros to a fixed width: n = 7 gives the
// serial "0000007" and the phone "0555000007". Zero students give an empty list.
ClassListPrintRows classOf(int count)
{
    ClassListPrintRows rows;
    for (int n = 1; n <= count; ++n)
        rows << ClassListPrintRow{QString::number(n), QStringLiteral("تلميذ رقم %1").arg(n), QStringLiteral("%1").arg(n, 7, 10, QChar('0')),
                                  QStringLiteral("0555%1").arg(n, 6, 10, QChar('0')), QStringLiteral("1990%1").arg(n, 8, 10, QChar('0'))};
    return rows;
}


} // namespace

class ClassListReportTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_context = m_folder->context();
        m_context->session().setPanel(Session::Institution, QStringLiteral("مدرسة النجاح"));
        m_shown = std::make_unique<test::CapturedReports>(*m_context);
    }
    // The order matters: the capture was built on the context and the context on the folder, so
    // each goes before the thing it stands on.
    void cleanup()
    {
        m_shown.reset();
        m_context.reset();
        m_folder.reset();
    }

    void refillReplacesEveryOldRow()
    {
        refillClassListPrint(m_context->year().withCards(), QStringLiteral("2 ثانوي"), classOf(4));
        // Number 10 is put before 2 on purpose: the table must keep the order it is given and not
        // sort. The four rows of the other class must be gone.
        const ClassListPrintRows rows{{"10", "سارة", "0000010", "", "77"}, {"2", "أحمد", "0000002", "0661", ""}};
        refillClassListPrint(m_context->year().withCards(), kClass, rows);
        QCOMPARE(test::classListPrintRows(*m_context),
                 (QStringList{kClass + "|10|سارة|0000010||77", kClass + "|2|أحمد|0000002|0661|"}));
        refillClassListPrint(m_context->year().withCards(), QString(), {});
        QCOMPARE(test::classListPrintRows(*m_context), QStringList());
    }

    // A row the database refuses half-way leaves the print table as the last print left it.
    void refillIsAllOrNothing()
    {
        const Database &db = m_context->year().withCards();
        refillClassListPrint(db, kClass, classOf(2));
        const QStringList before = test::classListPrintRows(*m_context);
        // The refused row is the second of the new list, so by then the old rows may be deleted
        // and the first new one inserted. The refill must undo both and let the DatabaseError
        // reach its caller.
        db.run(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON cards.Tetudiants WHEN NEW.nom = 'x' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 refillClassListPrint(db, QStringLiteral("3"), {{"1", "سعيد", "", "", ""}, {"2", "x", "", "", ""}}));
        QCOMPARE(test::classListPrintRows(*m_context), before);
    }

    void threeStudentsPrintTheirNamesClassAndYear()
    {
        const ClassListPrintRows rows{{"1", "محمد الأمين", "0000123", "0555123456", "100200300"},
                                      {"2", "فاطمة الزهراء", "0000124", "", ""},
                                      {"10", "يوسف", "0000125", "0777000111", "100200301"}};
        QVERIFY(printClassList(*m_context, kClass, rows));
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
        QCOMPARE(int(m_shown->documents.size()), 1);
        const reports::Document &document = m_shown->documents.front();
        QCOMPARE(document.name, QStringLiteral("Tetudiants"));
        QCOMPARE(document.pageCount(), 1);

        const QString path = m_folder->file(QStringLiteral("list.pdf"));
        QVERIFY(reports::writePdf(document, path));
        const QString text = test::squeezed(test::pdfText(path));
        for (const char *expected : {"مدرسةالنجاح", "محمدالأمين", "فاطمةالزهراء", "يوسف", "0000123", "0555123456",
                                     "100200301", "متوسطأ", "2012-2013", "الرقمالتسلسلي", "الرقمالوطني", "هاتفالوكيل",
                                     "عددالتلاميذ3", "صفحة1من1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // A year range set between right-to-left texts can come out with its two halves swapped;
        // this rules out the swapped form.
        QVERIFY(!text.contains(QStringLiteral("2013-2012")));
        // The rows keep the order of the list.
        QVERIFY(text.indexOf(QStringLiteral("محمدالأمين")) < text.indexOf(QStringLiteral("فاطمةالزهراء")));
        QVERIFY(text.indexOf(QStringLiteral("فاطمةالزهراء")) < text.indexOf(QStringLiteral("يوسف")));
    }

    void longListRepeatsItsHeaderAndNumbersItsPages()
    {
        QVERIFY(printClassList(*m_context, kClass, classOf(90)));
        const QString path = m_folder->file(QStringLiteral("long.pdf"));
        QVERIFY(reports::writePdf(m_shown->documents.front(), path));
        const int pages = test::pdfPageCount(path);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QStringList everyName;
        // Each page is read by itself, because a caption printed on the first page alone would
        // still be found in the text of the whole file.
        for (int page = 1; page <= pages; ++page) {
            const QString text = test::squeezed(test::pdfText(path, page, page));
            for (const QString &caption : {QStringLiteral("الرقمالتسلسلي"), QStringLiteral("الاسم"), QStringLiteral("2012-2013"),
                                           QStringLiteral("القسم"), QStringLiteral("متوسطأ")})
                QVERIFY2(text.contains(caption), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(caption)));
            QVERIFY2(text.contains(QStringLiteral("صفحة%1من%2").arg(page).arg(pages)), qPrintable(text));
        }
        const QString all = test::squeezed(test::pdfText(path));
        // Serials are searched in the same seven-digit form that classOf gives them, so 5 is
        // looked for as "0000005".
        for (int n = 1; n <= 90; ++n)
            QVERIFY2(all.contains(QStringLiteral("%1").arg(n, 7, 10, QChar('0'))), qPrintable(QString::number(n)));
        QVERIFY(all.contains(QStringLiteral("عددالتلاميذ90")));
    }

    void emptyClassPrintsAnEmptyList()
    {
        // Three rows are staged first, so that an empty print has something to clear; otherwise
        // the empty table below would prove nothing.
        refillClassListPrint(m_context->year().withCards(), kClass, classOf(3));
        QVERIFY(printClassList(*m_context, QString(), {}));
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
        QCOMPARE(test::classListPrintRows(*m_context), QStringList());
        const QString path = m_folder->file(QStringLiteral("empty.pdf"));
        QVERIFY(reports::writePdf(m_shown->documents.front(), path));
        QCOMPARE(test::pdfPageCount(path), 1);
        const QString text = test::squeezed(test::pdfText(path));
        QVERIFY(text.contains(QStringLiteral("الرقمالتسلسلي")));
        QVERIFY(text.contains(QStringLiteral("عددالتلاميذ0")));
        QVERIFY(!text.contains(QStringLiteral("تلميذرقم")));
    }

    void missingCardsDatabaseIsToldAndNothingShown()
    {
        // The year is closed before its cards file is deleted, since Windows does not delete a
        // database file that is still open. The print then has to fail on its own, with one
        // message and no document.
        m_context->year().close();
        QVERIFY(QFile::remove(yearfiles::cardsDatabase(m_folder->path(), m_folder->year())));
        QVERIFY(!printClassList(*m_context, kClass, classOf(3)));
        QVERIFY(m_shown->documents.empty());
        QCOMPARE(prompterOf(*m_context).texts(), QStringList{reports::texts::cardsUnavailable(m_folder->year())});
    }

private:
    // Members are destroyed in reverse order of declaration, so this order also lets the capture
    // go first and the folder last.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<test::CapturedReports> m_shown;
};

QALVOR_TEST(ClassListReportTest)
#include "classlistreport_test.moc"
