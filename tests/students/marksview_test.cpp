/*
 * Checks what showMarks returns for one student of a class: the subject rows with their marks and
 * computed figures, the general average with its appreciation, and the remark and class number
 * beside them. Each test builds its own MarksYear, writes rows straight into its tables and reads
 * the view through the year of its context, so no state passes from one test to the next. What the
 * view cannot find is expected as an empty optional, not as an empty text or a zero.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "marksfixture.h"
#include "students/marksview.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::MarksYear;

namespace {

const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");

// Reads the row by column index, the blank first column included, so one comparison covers both
// the texts and their positions.
QStringList cells(const MarksRow &row)
{
    QStringList texts;
    for (int column = 0; column < markscolumn::kCount; ++column)
        texts << row.cell(column);
    return texts;
}

} // namespace

class MarksViewTest : public QObject {
    Q_OBJECT
private slots:
    void headers()
    {
        const QStringList headers = marksHeaders();
        QCOMPARE(headers.size(), markscolumn::kCount);
        QCOMPARE(headers.at(0), QString());
        QCOMPARE(headers.at(markscolumn::kSubject), QStringLiteral("المادة"));
        QCOMPARE(headers.at(12), QStringLiteral("اخـ 10"));
        QCOMPARE(headers.at(16), QStringLiteral("امـ 3"));
        QCOMPARE(headers.at(markscolumn::kTotal), QStringLiteral("المجموع"));
    }

    // Stored marks as they are, figures computed afresh; Null fields read as empty texts.
    void aStudentsMarks()
    {
        MarksYear year;
        year.storeMarks("A", "1", kMaths, {"12", "15", "0", "abc"}, {"14", "", "10"}, "3");
        // Figures of 99 would show up in the row if the view read them instead of working them
        // out.
        year.db().run("UPDATE Tnotes SET md = '99', mm = '99', tot = '99'");
        year.storeMarks("A", "1", "تاريخ", {"20"}, {}, "5");      // no longer a subject of the class
        year.storeMarks("A", "2", kPhysics, {"20"}, {}, "2");     // another student
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, obs19) VALUES ('A', '1', 'ملاحظة')");
        year.setWeights({"1", "1", "2", "2"});

        const MarksView view = showMarks(year.context().year(), "A", "1");
        QCOMPARE(view.classNumber, std::optional<QString>("1"));
        QCOMPARE(view.subjectCount, std::optional<QString>("3"));
        QCOMPARE(view.classNumberOfSubjects, std::optional<QString>("1"));
        QCOMPARE(view.remark, std::optional<QString>("ملاحظة"));
        QCOMPARE(view.table->coff.at(2), QStringLiteral("2"));
        QCOMPARE(view.rows.size(), 3);
        // The tests give (12 + 15 + 0) / 3 = 9: the 0 counts, the word does not. The subject
        // average is (9 * 1 + 14 * 1 + 10 * 2) / 4 = 10.75, as the empty second exam takes its
        // weight out of the divisor, and the total is 10.75 * 3 = 32.25.
        QCOMPARE(cells(view.rows.at(0)), (QStringList{"", kMaths, "3", "12", "15", "0", "abc", "", "", "", "", "", "",
                                                      "9", "14", "", "10", "10.75", "32.25"}));
        QCOMPARE(cells(view.rows.at(1)), (QStringList{"", kPhysics, "2"} + QStringList(16, "")));
        // Maths alone has an average here, so its coefficient cancels out; the 20 of the dropped
        // subject must not raise the figure.
        QCOMPARE(view.general.average, QStringLiteral("10.75"));
        QCOMPARE(view.general.appreciation.arabic, QStringLiteral("مستحسن"));
    }

    void aClassWithoutSubjects()
    {
        MarksYear year(QList<QPair<QString, QString>>{});
        const MarksView view = showMarks(year.context().year(), "A", "1");
        QCOMPARE(view.classNumber, std::optional<QString>("1"));
        QVERIFY(view.rows.isEmpty());
        QVERIFY(!view.subjectCount);
        QVERIFY(!view.remark);
        QCOMPARE(view.general.average, QString());
        QCOMPARE(view.general.appreciation.arabic, QString());
    }

    void withoutTheCardsDatabaseTheMarksStillShow()
    {
        MarksYear year;
        year.storeMarks("A", "1", kMaths, {"12"}, {}, "3");
        // Closed first, since some platforms, Windows among them, refuse to remove a file that is
        // still open.
        year.context().year().close();
        QVERIFY(QFile::remove(yearfiles::cardsDatabase(year.context().folder(), year.context().session().workingYear())));
        const MarksView view = showMarks(year.context().year(), "A", "1");
        QCOMPARE(view.rows.size(), 3);
        QCOMPARE(view.general.average, QStringLiteral("12"));
        QVERIFY(!view.remark);
    }

    void anUnknownClassHasNoNumber()
    {
        MarksYear year;
        QVERIFY(!showMarks(year.context().year(), "Z", "1").classNumber);
    }
};

QALVOR_TEST(MarksViewTest)
#include "marksview_test.moc"
