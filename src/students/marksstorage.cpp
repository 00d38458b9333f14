/*
 * Reads and writes the marks rows of Tnotes through column lists whose order the reading and
 * binding code follows by position, and turns the flat coefficient boxes into a CoefficientTable
 * and back. Full and reduced reads both run over a BulkReader in rowid order, refilling one record
 * and handing it to a callback. A MarksRowWriter inserts a new row at once, but changes to stored
 * rows gather as text in its queue and go to the database only through flush(). Moves to another
 * class or number are plain UPDATE statements.
 */
#include "students/marksstorage.h"

#include "classes/classstorage.h"
#include "classes/subjectstorage.h"
#include "core/coefficientstorage.h"
#include "core/bulkreader.h"
#include "core/database.h"
#include "students/rowstatementstorage.h"

#include <QStringList>

namespace qalvor::students {
using namespace rowstatement;

namespace {

// Marks row columns after the rowid: cla, num, mat, de1..de10, ex1..ex3, cof, md, mm, tot.
QString marksColumns()
{
    // visitMarks reads by position, so a change of this order must be made there too: rowid is 0,
    // mat is 3, de1 to de10 are 4 to 13, ex1 to ex3 are 14 to 16, and cof, md, mm, tot are 17 to
    // 20.
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("mat")};
    for (int i = 1; i <= kTestCount; ++i)
        columns << QStringLiteral("de%1").arg(i);
    for (int i = 1; i <= kExamCount; ++i)
        columns << QStringLiteral("ex%1").arg(i);
    columns << QStringLiteral("cof") << QStringLiteral("md") << QStringLiteral("mm") << QStringLiteral("tot");
    return columns.join(u',');
}

// The where text is pasted between the table name and ORDER BY, so it must be empty or start with
// a space; values fill its ? marks in order.
void visitMarks(const Database &db, const QString &where, const QVariantList &values,
                const std::function<void(const MarksRecord &)> &visit)
{
    BulkReader rows(db, QStringLiteral("SELECT ") + marksColumns() + QStringLiteral(" FROM Tnotes") + where
                            + QStringLiteral(" ORDER BY rowid"),
                    values);
    // One record serves the whole read and has its fields refilled for each row, so a visitor that
    // keeps a row must copy it, as readMarks does.
    MarksRecord row;
    while (rows.next()) {
        row.rowid = rows.integer(0);
        rows.readText(1, row.cla);
        rows.readText(2, row.num);
        rows.readText(3, row.mat);
        int c = 4;
        for (QString &test : row.marks.tests)
            rows.readText(c++, test);
        for (QString &exam : row.marks.exams)
            rows.readText(c++, exam);
        rows.readText(c++, row.marks.coefficient);
        rows.readText(c++, row.md);
        rows.readText(c++, row.mm);
        rows.readText(c++, row.tot);
        visit(row);
    }
}

QList<MarksRecord> readMarks(const Database &db, const QString &where, const QVariantList &values)
{
    QList<MarksRecord> rows;
    visitMarks(db, where, values, [&rows](const MarksRecord &row) { rows.append(row); });
    return rows;
}

// The 13 names stand in the order in which updatedValues lists the tests and then the exams; the
// INSERT and the queued updates both rely on that.
QStringList markFields()
{
    QStringList fields;
    for (int i = 1; i <= kTestCount; ++i)
        fields << QStringLiteral("de%1").arg(i);
    for (int i = 1; i <= kExamCount; ++i)
        fields << QStringLiteral("ex%1").arg(i);
    return fields;
}

// The columns each kind of writer sets on a stored row, and their values.
QStringList updatedColumns(MarksRowWriter::Fields fields)
{
    const QStringList figures{QStringLiteral("mm"), QStringLiteral("tot")};
    if (fields == MarksRowWriter::Fields::Figures)
        return QStringList{QStringLiteral("cof")} + figures;
    return QStringList{QStringLiteral("mat"), QStringLiteral("cof")} + markFields() + QStringList{QStringLiteral("md")}
        + figures;
}

// Lists the values in the exact order of updatedColumns for the same fields: 3 for Figures, 18 for
// Entry. The pointers lead into row, which must outlive the list. The coefficient comes from
// row.cof; row.marks.coefficient is not written.
QList<const QString *> updatedValues(MarksRowWriter::Fields fields, const MarksRowWrite &row)
{
    if (fields == MarksRowWriter::Fields::Figures)
        return {&row.cof, &row.mm, &row.tot};
    QList<const QString *> values{&row.mat, &row.cof};
    for (const QString &test : row.marks.tests)
        values << &test;
    for (const QString &exam : row.marks.exams)
        values << &exam;
    return values << &row.md << &row.mm << &row.tot;
}

} // namespace

namespace {

CoefficientTable tableOf(const CoefficientBoxes &boxes)
{
    CoefficientTable table;
    for (int i = 0; i < 16; ++i)
        table.coff.at(i) = boxes.at(i);
    // The mens texts follow the coff texts in the flat list: box 16 becomes mens 0 and box 27
    // becomes mens 11. writeCoefficientTable must keep the same split.
    for (int i = 0; i < 12; ++i)
        table.mens.at(i) = boxes.at(16 + i);
    return table;
}

std::optional<CoefficientTable> tableOf(const std::optional<CoefficientBoxes> &boxes)
{
    return boxes ? std::optional<CoefficientTable>(tableOf(*boxes)) : std::nullopt;
}

} // namespace

std::optional<CoefficientTable> storedCoefficientTable(const Database &db)
{
    return tableOf(coefficientBoxes(db, Coefficients::Current));
}

std::optional<CoefficientTable> defaultCoefficientTable(const Database &db)
{
    return tableOf(coefficientBoxes(db, Coefficients::Template));
}

void writeCoefficientTable(const Database &db, const CoefficientTable &table)
{
    CoefficientBoxes boxes;
    for (int i = 0; i < 16; ++i)
        boxes.at(i) = table.coff.at(i);
    for (int i = 0; i < 12; ++i)
        boxes.at(16 + i) = table.mens.at(i);
    writeCurrentCoefficients(db, boxes);
}

std::optional<QString> classNumberOf(const Database &db, const QString &className)
{
    const auto row = classes::classByName(db, className);
    return row ? std::optional<QString>(QString::number(row->number)) : std::nullopt;
}

QList<SubjectOfClass> subjectsInOrder(const Database &db, const QString &className)
{
    // Only a null name asks for all classes; an empty but non-null name is looked up as a class.
    const QList<classes::SubjectRow> rows
        = className.isNull() ? classes::allSubjects(db) : classes::subjectsOfClass(db, className);
    QList<SubjectOfClass> subjects;
    subjects.reserve(rows.size());
    for (const classes::SubjectRow &row : rows)
        subjects.append({row.className, row.name, row.coefficient, row.count, row.classNumber});
    return subjects;
}

QList<MarksRecord> marksOfStudent(const Database &db, const QString &className, const QString &number)
{
    // The number is matched as the text given, without the cast to an integer that moveMarks and
    // renumberMarks apply.
    return readMarks(db, QStringLiteral(" WHERE cla = ? AND num = ?"), {className, number});
}

QList<MarksRecord> marksRows(const Database &db, const QString &className)
{
    return readMarks(db, classFilter(className), classValues(className));
}

void forEachMarksFigures(const Database &db, const QString &className,
                         const std::function<void(const MarksFigures &)> &visit)
{
    BulkReader rows(db,
                    QStringLiteral("SELECT rowid, cla, num, mat, ex1, ex2, ex3, cof, md, mm, tot FROM Tnotes")
                        + classFilter(className) + QStringLiteral(" ORDER BY rowid"),
                    classValues(className));
    MarksFigures row;
    while (rows.next()) {
        row.rowid = rows.integer(0);
        rows.readText(1, row.cla);
        rows.readText(2, row.num);
        rows.readText(3, row.mat);
        // The exams sit at positions 4 to 6 of the SELECT above; the fixed positions 7 to 10 below
        // depend on there being exactly three.
        for (int k = 0; k < kExamCount; ++k)
            rows.readText(4 + k, row.exams.at(k));
        rows.readText(7, row.cof);
        rows.readText(8, row.md);
        rows.readText(9, row.mm);
        rows.readText(10, row.tot);
        visit(row);
    }
}

// The connection is held by reference, so the Database must outlive the writer. The rows text
// collects the updates until flush() hands it on.
struct MarksRowWriter::Queue {
    const Database &db;
    Fields fields;
    QString rows;
};

MarksRowWriter::MarksRowWriter(const Database &db, Fields fields)
    : m_queue(new Queue{db, fields, {}})
{
}

// Defined here because unique_ptr needs the complete Queue to delete it. It writes nothing:
// updates queued without a later flush() are dropped.
MarksRowWriter::~MarksRowWriter() = default;

void MarksRowWriter::add(const MarksRowWrite &row)
{
    // Built on the first call and shared by all writers. Its 24 columns are the 6 identity fields
    // that open the values list, then the 18 Entry fields, so both lists must change together.
    static const QString sql = [] {
        const QStringList columns = QStringList{QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("nom"),
                                                QStringLiteral("ser"), QStringLiteral("nbr"), QStringLiteral("nme"),
                                                QStringLiteral("mat"), QStringLiteral("cof")}
            + markFields() + QStringList{QStringLiteral("md"), QStringLiteral("mm"), QStringLiteral("tot")};
        return QStringLiteral("INSERT INTO Tnotes (%1) VALUES (%2)").arg(columns.join(u','), placeholders(columns.size()));
    }();
    QVariantList values{stored(row.cla), stored(row.num), stored(row.nom), stored(row.ser),
                        stored(row.nbr), stored(row.nme)};
    // Entry is used here whatever fields the writer was made for, since a new row needs every
    // column.
    for (const QString *value : updatedValues(Fields::Entry, row))
        values << stored(*value);
    m_queue->db.runPrepared(sql, values);
}

void MarksRowWriter::update(qint64 rowid, const MarksRowWrite &row)
{
    QString &rows = m_queue->rows;
    rowstatement::openRow(rows, rowid);
    // The values must follow the rowid in the order of updatedColumns, because flush() names the
    // columns only once for all the queued rows.
    for (const QString *value : updatedValues(m_queue->fields, row))
        rowstatement::appendField(rows, *value);
    rows += u']';
}

void MarksRowWriter::flush()
{
    rowstatement::runJson(m_queue->db, QStringLiteral("Tnotes"), QStringLiteral("rowid"),
                          updatedColumns(m_queue->fields), m_queue->rows);
}

void moveMarks(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
               const QString &toNum, qint64 toClassNumber)
{
    // The cast compares numbers by value, so a stored "07" matches 7. A text that does not start
    // with a number casts to 0 and would match a fromNum of 0.
    db.run(QStringLiteral("UPDATE Tnotes SET cla = ?, num = ?, nme = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"),
           {toCla, toNum, toClassNumber, fromCla, fromNum});
}

void renumberMarks(const Database &db, const QString &cla, long long fromNum, const QString &toNum)
{
    db.run(QStringLiteral("UPDATE Tnotes SET num = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"), {toNum, cla, fromNum});
}

} // namespace qalvor::students
