/*
 * Builds a school year in a test folder, with class A and the subjects asked for, and gives the
 * marks tests their ways in and out of it. enter() goes through the application's own mark entry,
 * while the store functions write rows directly, so a test can start from a state of its choosing.
 * The reading functions hand fields back as texts in the order asked. Table and column names are
 * pasted into the SQL and values are bound, so the names passed must be those of real columns.
 */
#include "marksfixture.h"

#include "classes/classstorage.h"
#include "classes/subjects.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/marksview.h"
#include "support/testfolder.h"
#include "students/classupkeep.h"

#include <QSqlRecord>

#include <stdexcept>

namespace qalvor::test {

// The context is made from the folder, so the header must declare m_folder first: members are
// initialised in the order of their declaration, whatever this list says.
MarksYear::MarksYear(const QList<QPair<QString, QString>> &subjects)
    : m_folder(std::make_unique<TestFolder>())
    , m_context(m_folder->context())
{
    // The report card takes its school name from here.
    m_context->session().setPanel(Session::Institution, QStringLiteral("مدرسة النجاح"));
    const Database &year = db();
    classes::insertClass(year, QStringLiteral("A"));
    for (const auto &[name, cof] : subjects) {
        // Each entry carries the total number of subjects, so with three of them the first is
        // already stored with "3".
        const classes::SubjectEntry entry{QStringLiteral("A"), name, cof, QString::number(subjects.size()), 0};
        // Stops at once, since a year short of a subject would make later comparisons fail for a
        // misleading reason.
        if (classes::saveSubject(m_context->year(), entry, students::classUpkeep()) != classes::SubjectOutcome::Done)
            throw std::runtime_error("marks fixture: subject not stored");
    }
}

// Defined here, where TestFolder is a complete type, as unique_ptr needs in order to delete it.
MarksYear::~MarksYear() = default;

// The connection that also reaches the cards file, so Tnotes and cards.Tbulletin can be queried
// through the same object.
const Database &MarksYear::db() const
{
    return m_context->year().withCards();
}

// Derives everything from the number: "1" gives the serial 1000001 and the identifier NNI1, with
// an empty remark. It writes no row.
students::OpenedStudent MarksYear::student(const QString &number, const QString &className) const
{
    return {className, number, "تلميذ " + number, "100000" + number, "NNI" + number, QString()};
}

// Checks nothing itself; refusals and failures come back in the result.
students::MarkEntryResult MarksYear::enter(const QString &subject, int column, const QString &answer,
                                           const students::OpenedStudent &who) const
{
    return students::applyMarkEntry(*m_context, {who, subject, column, answer});
}

// Has no WHERE, so it changes every row of the table. The list must hold at least four weights.
void MarksYear::setWeights(const QStringList &weights) const
{
    db().run("UPDATE Tcoffdevoirs SET cof0 = ?, cof1 = ?, cof2 = ?, cof3 = ?",
             {weights.at(0), weights.at(1), weights.at(2), weights.at(3)});
}

// Columns and values are appended in pairs, so their order stays in step. Tests {"12", ""} fill
// de1 and de2 and leave the later columns out of the insert; md, mm and tot are not worked out.
void MarksYear::storeMarks(const QString &cla, const QString &num, const QString &mat, const QStringList &tests,
                           const QStringList &exams, const QString &cof) const
{
    QStringList columns{"cla", "num", "mat", "cof"};
    QVariantList values{cla, num, mat, cof};
    for (int i = 0; i < tests.size(); ++i) {
        columns << "de" + QString::number(i + 1);
        values << tests.at(i);
    }
    for (int i = 0; i < exams.size(); ++i) {
        columns << "ex" + QString::number(i + 1);
        values << exams.at(i);
    }
    // One placeholder for each value: three values give "?,?,?,", and chopped(1) drops the last
    // comma.
    db().run("INSERT INTO Tnotes (" + columns.join(',') + ") VALUES (" + QString("?,").repeated(values.size()).chopped(1)
                 + ")",
             values);
}

// The figures are md, mm and tot in that order, stored as given even if they do not agree with the
// exams.
void MarksYear::storeAverages(const QString &cla, const QString &num, const QString &mat, const QString &cof,
                              const QStringList &figures, const QStringList &exams) const
{
    storeMarks(cla, num, mat, {}, exams, cof);
    db().run("UPDATE Tnotes SET md = ?, mm = ?, tot = ? WHERE cla = ? AND num = ? AND mat = ?",
             {figures.at(0), figures.at(1), figures.at(2), cla, num, mat});
}

void MarksYear::storeReportCard(const QString &cla, const QString &mtr, const QList<QPair<QString, QString>> &fields) const
{
    QStringList columns{"cla", "mtr"};
    QVariantList values{cla, mtr};
    for (const auto &[name, value] : fields) {
        columns << name;
        values << value;
    }
    db().run("INSERT INTO cards.Tbulletin (" + columns.join(',') + ") VALUES ("
                 + QString("?,").repeated(values.size()).chopped(1) + ")",
             values);
}

// No row gives an empty list, which differs from a row of blank fields. Should several rows share
// the key, the first by rowid is read.
QStringList MarksYear::marksRow(const QString &cla, const QString &num, const QString &mat,
                                const QStringList &fields) const
{
    const auto row = db().firstRow("SELECT " + fields.join(',') + " FROM Tnotes WHERE cla = ? AND num = ? AND mat = ?"
                                       " ORDER BY rowid LIMIT 1",
                                   {cla, num, mat});
    if (!row)
        return {};
    QStringList values;
    // A Null field reads as an empty text here, so the two look alike to the caller.
    for (int i = 0; i < row->count(); ++i)
        values << row->value(i).toString();
    return values;
}

QStringList MarksYear::reportCard(const QString &cla, const QString &mtr, const QStringList &fields) const
{
    const auto row = db().firstRow("SELECT " + fields.join(',')
                                       + " FROM cards.Tbulletin WHERE cla = ? AND mtr = ? ORDER BY num LIMIT 1",
                                   {cla, mtr});
    if (!row)
        return {};
    QStringList values;
    for (int i = 0; i < row->count(); ++i)
        values << row->value(i).toString();
    return values;
}

int MarksYear::count(const QString &table) const
{
    return db().value("SELECT count(*) FROM " + table).toInt();
}

// Tests and exams are counted from 1, so testColumn(1) is kFirstTest itself. The number is not
// checked against the size of the block.
int testColumn(int n)
{
    return students::markscolumn::kFirstTest + n - 1;
}

int examColumn(int n)
{
    return students::markscolumn::kFirstExam + n - 1;
}

// The block number follows the field's own digit: block 2 has e12, e22 and e32 for its three
// exams, and block 20 has e120.
QStringList blockFields(int k)
{
    const QString n = QString::number(k);
    return {"mat" + n, "cof" + n, "md" + n, "e1" + n, "e2" + n, "e3" + n, "mm" + n};
}

} // namespace qalvor::test
