#include "students/marksstorage.h"

#include "classes/classstorage.h"
#include "classes/subjectstorage.h"
#include "core/coefficientstorage.h"
#include "core/database.h"
#include "students/rowstatementstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qalvor::students {
using namespace rowstatement;

namespace {

// Marks row columns after the rowid: cla, num, mat, de1..de10, ex1..ex3, cof, md, mm, tot.
QString marksColumns()
{
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("mat")};
    for (int i = 1; i <= kTestCount; ++i)
        columns << QStringLiteral("de%1").arg(i);
    for (int i = 1; i <= kExamCount; ++i)
        columns << QStringLiteral("ex%1").arg(i);
    columns << QStringLiteral("cof") << QStringLiteral("md") << QStringLiteral("mm") << QStringLiteral("tot");
    return columns.join(u',');
}

void visitMarks(const Database &db, const QString &where, const QVariantList &values,
                const std::function<void(const MarksRecord &)> &visit)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + marksColumns() + QStringLiteral(" FROM Tnotes") + where
                                 + QStringLiteral(" ORDER BY rowid"),
                             values);
    MarksRecord row;
    while (query.next()) {
        row.rowid = query.value(0).toLongLong();
        row.cla = query.value(1).toString();
        row.num = query.value(2).toString();
        row.mat = query.value(3).toString();
        int c = 4;
        for (QString &test : row.marks.tests)
            test = query.value(c++).toString();
        for (QString &exam : row.marks.exams)
            exam = query.value(c++).toString();
        row.marks.coefficient = query.value(c++).toString();
        row.md = query.value(c++).toString();
        row.mm = query.value(c++).toString();
        row.tot = query.value(c++).toString();
        visit(row);
    }
}

QList<MarksRecord> readMarks(const Database &db, const QString &where, const QVariantList &values)
{
    QList<MarksRecord> rows;
    visitMarks(db, where, values, [&rows](const MarksRecord &row) { rows.append(row); });
    return rows;
}

QStringList markFields()
{
    QStringList fields;
    for (int i = 1; i <= kTestCount; ++i)
        fields << QStringLiteral("de%1").arg(i);
    for (int i = 1; i <= kExamCount; ++i)
        fields << QStringLiteral("ex%1").arg(i);
    return fields;
}

void appendMarks(QVariantList &values, const MarksRowWrite &row)
{
    for (const QString &test : row.marks.tests)
        values << stored(test);
    for (const QString &exam : row.marks.exams)
        values << stored(exam);
    values << stored(row.md) << stored(row.mm) << stored(row.tot);
}

} // namespace

namespace {

CoefficientTable tableOf(const CoefficientBoxes &boxes)
{
    CoefficientTable table;
    for (int i = 0; i < 16; ++i)
        table.coff.at(i) = boxes.at(i);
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
    return readMarks(db, QStringLiteral(" WHERE cla = ? AND num = ?"), {className, number});
}

QList<MarksRecord> marksRows(const Database &db, const QString &className)
{
    return readMarks(db, classFilter(className), classValues(className));
}

void forEachMarksRow(const Database &db, const QString &className, const std::function<void(const MarksRecord &)> &visit)
{
    visitMarks(db, classFilter(className), classValues(className), visit);
}

void insertMarksRow(const Database &db, const MarksRowWrite &row)
{
    static const QString sql = [] {
        const QStringList columns = QStringList{QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("nom"),
                                                QStringLiteral("ser"), QStringLiteral("nbr"), QStringLiteral("nme"),
                                                QStringLiteral("mat"), QStringLiteral("cof")}
            + markFields() + QStringList{QStringLiteral("md"), QStringLiteral("mm"), QStringLiteral("tot")};
        return QStringLiteral("INSERT INTO Tnotes (%1) VALUES (%2)").arg(columns.join(u','), placeholders(columns.size()));
    }();
    QVariantList values{stored(row.cla), stored(row.num), stored(row.nom), stored(row.ser),
                        stored(row.nbr), stored(row.nme), stored(row.mat), stored(row.cof)};
    appendMarks(values, row);
    db.runPrepared(sql, values);
}

void updateMarksRow(const Database &db, qint64 rowid, const MarksRowWrite &row)
{
    static const QString sql = [] {
        const QStringList columns = QStringList{QStringLiteral("mat"), QStringLiteral("cof")} + markFields()
            + QStringList{QStringLiteral("md"), QStringLiteral("mm"), QStringLiteral("tot")};
        return QStringLiteral("UPDATE Tnotes SET ") + assignments(columns) + QStringLiteral(" WHERE rowid = ?");
    }();
    QVariantList values{stored(row.mat), stored(row.cof)};
    appendMarks(values, row);
    values << rowid;
    db.runPrepared(sql, values);
}

void moveMarks(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
               const QString &toNum, qint64 toClassNumber)
{
    db.run(QStringLiteral("UPDATE Tnotes SET cla = ?, num = ?, nme = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"),
           {toCla, toNum, toClassNumber, fromCla, fromNum});
}

void renumberMarks(const Database &db, const QString &cla, long long fromNum, const QString &toNum)
{
    db.run(QStringLiteral("UPDATE Tnotes SET num = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"), {toNum, cla, fromNum});
}

struct MarksFiguresWriter::Prepared {
    const Database &db;
    QString rows;
};

MarksFiguresWriter::MarksFiguresWriter(const Database &db)
    : m_prepared(new Prepared{db, {}})
{
}

MarksFiguresWriter::~MarksFiguresWriter() = default;

void MarksFiguresWriter::write(qint64 rowid, const QString &cof, const QString &md, const QString &mm,
                               const QString &tot)
{
    QString &rows = m_prepared->rows;
    rowstatement::openRow(rows, rowid);
    for (const QString *field : {&cof, &md, &mm, &tot})
        rowstatement::appendField(rows, *field);
    rows += u']';
}

void MarksFiguresWriter::flush()
{
    rowstatement::runJson(m_prepared->db, QStringLiteral("Tnotes"), QStringLiteral("rowid"),
            {QStringLiteral("cof"), QStringLiteral("md"), QStringLiteral("mm"), QStringLiteral("tot")},
            m_prepared->rows);
}

} // namespace qalvor::students
