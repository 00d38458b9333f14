/*
 * Checks how report cards are filled and printed, and how the results by averages are listed. A
 * case writes card rows with addCard, runs fillAnnualCards to store averages, ranks and
 * appreciations, and reads the rows back as text. Printing cases hand the same request and the
 * returned result to openAnnualCards, so filling comes first. CapturedReports must exist before a
 * report is opened, because the checks read the documents it gathers. Printed texts are looked for
 * in a PDF written to a temporary folder.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "platform/reportrenderer.h"
#include "students/annualcards.h"
#include "students/averagesreport.h"
#include "marksfixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::MarksYear;

namespace {

using Blocks = QList<QPair<QString, QString>>; // (coefficient, subject average) of blocks 1, 2, ...

// A report-card row as mark entry leaves it: the subjects' names, coefficients and averages.
void addCard(const MarksYear &year, const QString &cla, const QString &mtr, const QString &nom, const Blocks &blocks)
{
    // Only mat, cof and mm are set for each block. The average, rank and texts stay NULL until
    // something writes them, and read back as empty strings.
    QStringList columns{"cla", "mtr", "nom"};
    QVariantList values{cla, mtr, nom};
    for (int k = 1; k <= blocks.size(); ++k) {
        columns << "mat" + QString::number(k) << "cof" + QString::number(k) << "mm" + QString::number(k);
        values << "مادة " + QString::number(k) << blocks.at(k - 1).first << blocks.at(k - 1).second;
    }
    // The placeholders follow the number of values: two blocks give 3 + 2 * 3 = 9 of them, and
    // chopped(1) drops the trailing comma. Columns and values are matched by position, so both
    // lists must grow together.
    year.db().run("INSERT INTO cards.Tbulletin (" + columns.join(',') + ") VALUES ("
                      + QString("?,").repeated(values.size()).chopped(1) + ")",
                  values);
}

void addAbsence(const MarksYear &year, const QString &mtr, const QString &hours)
{
    year.db().run("INSERT INTO Tabsences (cla, num, nbr) VALUES ('A', ?, ?)", {mtr, hours});
}

// The five values leave out the semester, which keeps its default; the semester test assigns it
// afterwards. The final nullopt means no student is opened, so the request covers the whole class.
AnnualRequest classRequest(AnnualOptions options = {})
{
    return {"A", "1", options, QDate(2026, 6, 30), std::nullopt};
}

// Gives the sixth Arabic text of the stored table, the one for the lowest range. The table is
// dereferenced without a check, so the year must already hold one.
QString lowestArabic(const MarksYear &year)
{
    return storedCoefficientTable(year.db())->mens.at(5);
}

} // namespace

// Qt Test pairs a case with the method of the same name ending in _data, which supplies its rows.
// The two are tied by name alone and must be renamed together.
class AnnualCardsTest : public QObject {
    Q_OBJECT
private slots:
    // Blocks count by weight: 3 * 14 + 1 * 10 = 52, over 4, gives 13. A block without an average
    // or with coefficient 0 adds nothing, and when no weight is left the average is empty, not 0.
    void rowAverageAndAppreciation_data()
    {
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<QString>("average");
        QTest::addColumn<bool>("lowestRange");
        QTest::newRow("no block") << Blocks{} << "" << false;
        QTest::newRow("empty averages") << Blocks{{"3", ""}, {"2", ""}} << "" << false;
        QTest::newRow("only coefficient 0") << Blocks{{"0", "15"}} << "" << false;
        // A plain "0" is a mark: 18 and 0 give 9, and zeros alone give 0 with the lowest
        // appreciation. The spellings "00" and "0.0" leave their block out, so 16 stays 16 instead
        // of falling to 5.33.
        QTest::newRow("all zero") << Blocks{{"3", "0"}, {"2", "0"}} << "0" << true;
        QTest::newRow("a zero lowers") << Blocks{{"1", "18"}, {"1", "0"}} << "9" << false;
        QTest::newRow("00 and 0.0 do not count") << Blocks{{"1", "16"}, {"1", "00"}, {"1", "0.0"}} << "16" << false;
        QTest::newRow("weighted") << Blocks{{"3", "14"}, {"1", "10"}} << "13" << false;
        // Both averages lie half-way between two hundredths: 24.25 / 2 = 12.125 goes to the even
        // 12.12, and 24.75 / 2 = 12.375 to the even 12.38. Rounding halves up would give 12.13 in
        // the first row.
        QTest::newRow("half to even down") << Blocks{{"1", "12.25"}, {"1", "12"}} << "12.12" << false;
        QTest::newRow("half to even up") << Blocks{{"1", "12.75"}, {"1", "12"}} << "12.38" << false;
    }
    void rowAverageAndAppreciation()
    {
        QFETCH(Blocks, blocks);
        QFETCH(QString, average);
        QFETCH(bool, lowestRange);
        const MarksYear year;
        addCard(year, "A", "1", "سعيد", blocks);
        QVERIFY(fillAnnualCards(year.context(), classRequest()).stored);
        const QStringList row = year.reportCard("A", "1", {"moy", "mena", "menf"});
        QCOMPARE(row.at(0), average);
        const auto table = storedCoefficientTable(year.db());
        // An empty average reads as no number, so the expected appreciation is a default one with
        // empty texts. Otherwise it comes from the year's stored table, which keeps the wording
        // out of this test.
        const auto number = ExactNumber::read(average);
        const Appreciation expected = number ? appreciationOf(*number, *table) : Appreciation{};
        QCOMPARE(row.at(1), expected.arabic);
        QCOMPARE(row.at(2), expected.french);
        QCOMPARE(row.at(1) == lowestArabic(year), lowestRange);
        QCOMPARE(row.at(1).isEmpty(), average.isEmpty());
    }

    void layoutBySubjectCount_data()
    {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QString>("layout");
        for (const int n : {7, 8, 12})
            QTest::addRow("%d", n) << n << kAnnualCardSmall;
        for (const int n : {13, 14, 20})
            QTest::addRow("%d", n) << n << kAnnualCardLarge;
    }
    void layoutBySubjectCount()
    {
        QFETCH(int, subjects);
        QFETCH(QString, layout);
        QCOMPARE(annualCardLayoutFor(subjects), layout);
    }

    void semesterLayoutBySubjectCount_data()
    {
        QTest::addColumn<int>("semester");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QString>("layout");
        // The expected sizes change after 7 and after 13 subjects, so 13 subjects still take the
        // middle size here although the annual card is already large. Semester 2 with 14 subjects
        // gives "Bulletin220".
        const QList<std::pair<int, const char *>> sizes{{7, "07"}, {8, "13"}, {12, "13"}, {13, "13"}, {14, "20"}, {20, "20"}};
        for (const int semester : {1, 2})
            for (const auto &[n, size] : sizes)
                QTest::addRow("s%d %d", semester, n) << semester << n << QStringLiteral("Bulletin%1%2").arg(semester).arg(size);
    }
    void semesterLayoutBySubjectCount()
    {
        QFETCH(int, semester);
        QFETCH(int, subjects);
        QFETCH(QString, layout);
        QCOMPARE(semesterCardLayoutFor(semester, subjects), layout);
    }

    // A semester's average weighs that semester's exam alone; its card shows the exam.
    void semesterAverageAndCard_data()
    {
        QTest::addColumn<int>("semester");
        QTest::addColumn<QString>("average");
        // With coefficients 2 and 1, exam 1 gives (2 * 15 + 9) / 3 = 13 and exam 2 gives (2 * 14 +
        // 0) / 3 = 9.33.
        QTest::newRow("first") << 1 << "13";
        QTest::newRow("second") << 2 << "9.33";
    }
    void semesterAverageAndCard()
    {
        QFETCH(int, semester);
        QFETCH(QString, average);
        const MarksYear year;
        // The subject averages 18 and 0 would weigh to 12, which is neither expected value, so a
        // semester average taken from them would be noticed.
        addCard(year, "A", "1", "سعيد", {{"2", "18"}, {"1", "0"}});
        // exam 1: 15 and 9 (13); exam 2: 14 and "00" for the first subject, 0 for the second (9.33).
        year.db().run("UPDATE cards.Tbulletin SET e11 = '15', e12 = '9', e21 = '14', e22 = '0', e31 = '20'");
        year.db().run("UPDATE cards.Tbulletin SET e21 = '14', cof1 = '2', cof2 = '1'");
        AnnualRequest request = classRequest();
        request.semester = semester;
        const AnnualResult result = fillAnnualCards(year.context(), request);
        QVERIFY(result.stored);
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{average});
        test::CapturedReports shown(year.context());
        QVERIFY(openAnnualCards(year.context(), 2, request, result));
        QCOMPARE(shown.documents.front().name, semesterCardLayoutFor(semester, 2));
        QTemporaryDir dir;
        const QString path = dir.filePath("semester.pdf");
        QVERIFY(reports::writePdf(shown.documents.front(), path));
        const QString text = test::squeezed(test::pdfText(path));
        QVERIFY2(text.contains(test::squeezed("سعيد")) && text.contains(average), qPrintable(text));
        QVERIFY2(text.contains(semester == 1 ? "15" : "14") && !text.contains(test::squeezed("امـ 3")), qPrintable(text));
    }

    void options_data()
    {
        QTest::addColumn<bool>("rank");
        QTest::addColumn<bool>("appreciation");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("absences");
        QTest::newRow("all on") << true << true << true << true;
        QTest::newRow("all off") << false << false << false << false;
        QTest::newRow("rank only") << true << false << false << false;
        QTest::newRow("appreciation only") << false << true << false << false;
        QTest::newRow("date only") << false << false << true << false;
        QTest::newRow("absences only") << false << false << false << true;
    }
    // Each option writes its field on every row of the class, or empties it; other classes stay.
    void options()
    {
        QFETCH(bool, rank);
        QFETCH(bool, appreciation);
        QFETCH(bool, date);
        QFETCH(bool, absences);
        const MarksYear year;
        addCard(year, "A", "1", "سعيد", {{"1", "9"}});
        addCard(year, "A", "2", "سارة", {{"1", "17"}});
        // Class "a" differs from "A" in case alone and reuses student number 1, so a lookup that
        // ignored case would change this row too.
        addCard(year, "a", "1", "غيره", {{"1", "11"}});
        // Writing 'old' first tells an emptied field from an untouched one: an option that is off
        // must leave "", while class "a" must keep 'old'.
        year.db().run("UPDATE cards.Tbulletin SET ran = 'old', Abs = 'old', dat = 'old'");
        addAbsence(year, "1", "2");
        addAbsence(year, "1", "1.5");
        QVERIFY(fillAnnualCards(year.context(), classRequest({rank, appreciation, date, absences})).stored);
        const QStringList fields{"ran", "mena", "dat", "Abs", "moy", "numm", "eco", "ann"};
        const QStringList first = year.reportCard("A", "1", fields);
        const QStringList second = year.reportCard("A", "2", fields);
        QCOMPARE(first.at(0), rank ? "2" : "");
        QCOMPARE(second.at(0), rank ? "1" : "");
        QCOMPARE(first.at(1).isEmpty(), !appreciation);
        QCOMPARE(first.at(2), date ? "2026-06-30" : "");
        // The two absence rows add up to 2 + 1.5 = 3.5. A student without absences gets "0", which
        // differs from the empty field of an option that is off.
        QCOMPARE(first.at(3), absences ? "3.5" : "");
        QCOMPARE(second.at(3), absences ? "0" : "");
        QCOMPARE(first.mid(4), (QStringList{"9", "1", "مدرسة النجاح", year.context().session().workingYear()}));
        QCOMPARE(year.reportCard("a", "1", {"moy", "ran"}), (QStringList{"", "old"}));
    }

    // The opened student's row alone gets his name and serial; his figures and rank come back.
    void openedStudentCard()
    {
        const MarksYear year;
        addCard(year, "A", "1", "", {{"1", "9"}});
        addCard(year, "A", "2", "", {{"1", "17"}});
        AnnualRequest request = classRequest();
        request.opened = OpenedCardStudent{"1", "سعيد بن علي", "0000042"};
        const AnnualResult result = fillAnnualCards(year.context(), request);
        QVERIFY(result.stored);
        QCOMPARE(result.openedFigures.average, "9");
        // The rank is still worked out over the whole class: 9 stands behind the other student's
        // 17.
        QCOMPARE(result.openedRank, "2");
        QCOMPARE(year.reportCard("A", "1", {"nom", "ser"}), (QStringList{"سعيد بن علي", "0000042"}));
        QCOMPARE(year.reportCard("A", "2", {"nom", "ser"}), (QStringList{"", ""}));
        test::CapturedReports shown(year.context());
        QVERIFY(openAnnualCards(year.context(), 3, request, result));
        QCOMPARE(int(shown.documents.size()), 1);
        // The class has two rows, yet one page is expected, because the request names an opened
        // student.
        QCOMPARE(shown.documents.front().pageCount(), 1);
    }

    // A class's cards: one page each, holding the student's name, average, rank and subjects.
    void classCardsToPdf()
    {
        const MarksYear year;
        Blocks many;
        // The marks run from 10 to 16. Their sum 263 over 20 equal weights is 13.15, but the check
        // below reads the stored average instead of repeating this sum.
        for (int k = 1; k <= 20; ++k)
            many << QPair<QString, QString>{"1", QString::number(k % 7 + 10)};
        addCard(year, "A", "1", "محمد الأمين", many);
        addCard(year, "A", "2", "فاطمة الزهراء", {{"2", "15.5"}, {"1", "12"}});
        addCard(year, "B", "1", "يوسف", {{"1", "11"}});
        const AnnualRequest request = classRequest();
        const AnnualResult result = fillAnnualCards(year.context(), request);
        QVERIFY(result.stored);
        test::CapturedReports shown(year.context());
        QVERIFY(openAnnualCards(year.context(), 20, request, result));
        QCOMPARE(int(shown.documents.size()), 1);
        const reports::Document &document = shown.documents.front();
        QCOMPARE(document.name, kAnnualCardLarge);
        QCOMPARE(document.pageCount(), 2);
        QTemporaryDir dir;
        const QString path = dir.filePath("cards.pdf");
        QVERIFY(reports::writePdf(document, path));
        const QString first = test::squeezed(test::pdfText(path, 1, 1));
        const QString second = test::squeezed(test::pdfText(path, 2, 2));
        const QString average = year.reportCard("A", "1", {"moy"}).at(0);
        QVERIFY2(first.contains(test::squeezed("محمد الأمين")) && first.contains(average), qPrintable(first));
        QVERIFY2(first.contains(test::squeezed("مادة 20")), qPrintable(first));
        QVERIFY2(second.contains(test::squeezed("فاطمة الزهراء")) && second.contains("14.33"), qPrintable(second));
        QVERIFY(!(first + second).contains(test::squeezed("يوسف")));
    }

    // The cards of a class come by number in class, whatever order their rows were written in.
    void classCardsByNumberInClass()
    {
        const MarksYear year;
        // As text "10" would come before "2", and by insertion "4" would lead; the expected 2, 3,
        // 4, 10 agrees with neither.
        const QList<QPair<QString, QString>> students{{"4", "سعيد"}, {"10", "كريم"}, {"2", "أمينة"}, {"3", "نادية"}};
        for (const auto &[mtr, nom] : students)
            addCard(year, "A", mtr, nom, {{"1", "12"}});
        const AnnualRequest request = classRequest();
        const AnnualResult result = fillAnnualCards(year.context(), request);
        QVERIFY(result.stored);
        test::CapturedReports shown(year.context());
        QVERIFY(openAnnualCards(year.context(), 20, request, result));
        const reports::Document &document = shown.documents.front();
        QTemporaryDir dir;
        const QString path = dir.filePath("cards.pdf");
        QVERIFY(reports::writePdf(document, path));
        QStringList order;
        for (int page = 1; page <= document.pageCount(); ++page) {
            const QString text = test::squeezed(test::pdfText(path, page, page));
            for (const auto &[mtr, nom] : students)
                if (text.contains(test::squeezed(nom)))
                    order << mtr;
        }
        QCOMPARE(order, QStringList({"2", "3", "4", "10"}));
    }

    // No class chosen: nothing written, an empty preview and no message.
    void noClassGivesAnEmptyPreview()
    {
        const MarksYear year;
        addCard(year, "A", "1", "سعيد", {{"1", "9"}});
        // An empty class is no error: filling reports stored although it writes nothing, and the
        // card in class A keeps its empty average.
        const AnnualRequest request{"", "", {}, QDate(2026, 6, 30), std::nullopt};
        const AnnualResult result = fillAnnualCards(year.context(), request);
        QVERIFY(result.stored);
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{""});
        test::CapturedReports shown(year.context());
        QVERIFY(openAnnualCards(year.context(), 3, request, result));
        QCOMPARE(shown.documents.size(), std::size_t(1));
    }

    // The results by averages list the class by rank as a number, unranked students last; the
    // stored ranks stay as they were.
    void averagesByRank()
    {
        const MarksYear year;
        // As text the ranks would run 10, 2, 9; as numbers they run 2, 9, 10, with the empty one
        // after them.
        const QList<std::pair<QString, QString>> students{{"عمر", "10"}, {"هند", ""}, {"ليلى", "9"}, {"سامي", "2"}};
        for (int i = 0; i < students.size(); ++i) {
            addCard(year, "A", QString::number(i + 1), students.at(i).first, {});
            year.db().run("UPDATE cards.Tbulletin SET numm = '1', ran = ? WHERE mtr = ?",
                          {students.at(i).second, QString::number(i + 1)});
        }
        // This row must come after the loop: the UPDATE there matches the student number and not
        // the class, so an earlier row for student 1 of B would also get numm '1' and a rank.
        addCard(year, "B", "1", "يوسف", {});
        test::CapturedReports shown(year.context());
        QVERIFY(openAverages(year.context(), "1"));
        QCOMPARE(int(shown.documents.size()), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath("averages.pdf");
        QVERIFY(reports::writePdf(shown.documents.front(), path));
        const QString text = test::squeezed(test::pdfText(path));
        // Positions are padded to six digits so that sorting the strings sorts the numbers. A name
        // that is not found gives -1, padded to "0000-1"; this is ruled out first, since it would
        // sort ahead of real positions.
        QStringList positions;
        for (const QString name : {"سامي", "ليلى", "عمر", "هند"})
            positions << QString::number(text.indexOf(name)).rightJustified(6, '0');
        QVERIFY2(!positions.contains("0000-1"), qPrintable(text));
        QStringList sorted = positions;
        sorted.sort();
        QCOMPARE(positions, sorted);
        QVERIFY(!text.contains("يوسف"));
        QCOMPARE(year.reportCard("A", "1", {"ran"}), QStringList{"10"});
        QCOMPARE(year.reportCard("A", "2", {"ran"}), QStringList{""});
    }

    // A refused write leaves every row of the class as it was.
    void allOrNothing()
    {
        const MarksYear year;
        addCard(year, "A", "1", "سعيد", {{"1", "9"}});
        addCard(year, "A", "2", "x", {{"1", "17"}});
        // The abort hits the row named x, while student 1's row alone would pass. As a TEMP
        // trigger it may watch a table of an attached database, and it goes away with the
        // connection.
        year.db().run("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON cards.Tbulletin WHEN OLD.nom = 'x' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const AnnualResult result = fillAnnualCards(year.context(), classRequest());
        QVERIFY(!result.stored);
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{""});
    }
};

QALVOR_TEST(AnnualCardsTest)
#include "annualcards_test.moc"
