#include "students/marksstorage.h"

#include "classes/classstorage.h"
#include "classes/subjectstorage.h"
#include "core/coefficientstorage.h"
#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qalvor::students {
namespace {

// A cleared field holds the empty text, never Null.
QVariant stored(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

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

QString classFilter(const QString &className)
{
    return className.isNull() ? QString() : QStringLiteral(" WHERE cla = ?");
}

QVariantList classValues(const QString &className)
{
    return className.isNull() ? QVariantList() : QVariantList{className};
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

QStringList blockColumns()
{
    static const char *prefixes[kBlockFields] = {"mat", "cof", "md", "e1", "e2", "e3", "mm"};
    QStringList columns;
    for (int k = 1; k <= kBlockCount; ++k) {
        for (const char *prefix : prefixes)
            columns << QString::fromLatin1(prefix) + QString::number(k);
    }
    return columns;
}

void appendFigures(QVariantList &values, const ReportCardFigures &figures)
{
    for (const ReportCardBlock &block : figures.blocks) {
        for (const QString &field : block)
            values << stored(field);
    }
    values << stored(figures.moy) << stored(figures.mena) << stored(figures.menf);
}

QStringList figureColumns()
{
    return blockColumns() << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
}

QString assignments(const QStringList &columns)
{
    return columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
}

QString placeholders(qsizetype count)
{
    return QStringLiteral("?,").repeated(count).chopped(1);
}

// Header columns a mark entry writes, in the order of its values.
QStringList headerColumns()
{
    return {QStringLiteral("cla"), QStringLiteral("mtr"), QStringLiteral("nom"), QStringLiteral("ser"),
            QStringLiteral("numm"), QStringLiteral("eco"), QStringLiteral("ann"), QStringLiteral("dat"),
            QStringLiteral("Abs"), QStringLiteral("ran"), QStringLiteral("obs18"), QStringLiteral("obs19")};
}

QVariantList headerValues(const ReportCardWrite &row)
{
    return {stored(row.cla), stored(row.mtr), stored(row.nom), stored(row.ser), stored(row.numm), stored(row.eco),
            stored(row.ann), stored(row.dat.toString(Qt::ISODate)), stored(row.abs), stored(row.ran),
            stored(row.obs18), stored(row.obs19)};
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

namespace {

// Bulk writes send all their rows as one bound JSON text, [[key, value, …], …], which the statement
// unfolds with json_each: one bound value in place of one per field, which is what costs most.
void appendJson(QString &out, const QString &text)
{
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

void openRow(QString &rows, qint64 key)
{
    rows += rows.isEmpty() ? QStringLiteral("[[") : QStringLiteral(",[");
    rows += QString::number(key);
}

void appendField(QString &rows, const QString &text)
{
    rows += u',';
    appendJson(rows, text);
}

// "a = j.value ->> 1, b = j.value ->> 2, …" for the columns after the key.
QString fromJson(const QStringList &columns)
{
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1 = j.value ->> %2").arg(columns.at(i)).arg(i + 1);
    return assignments.join(QStringLiteral(", "));
}

void runJson(const Database &db, const QString &table, const QString &key, const QStringList &columns, QString &rows)
{
    if (rows.isEmpty())
        return;
    rows += u']';
    db.run(QStringLiteral("UPDATE %1 SET %2 FROM json_each(?) AS j WHERE %1.%3 = j.value ->> 0")
               .arg(table, fromJson(columns), key),
           {rows});
    rows.clear();
}

} // namespace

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
    openRow(rows, rowid);
    for (const QString *field : {&cof, &md, &mm, &tot})
        appendField(rows, *field);
    rows += u']';
}

void MarksFiguresWriter::flush()
{
    runJson(m_prepared->db, QStringLiteral("Tnotes"), QStringLiteral("rowid"),
            {QStringLiteral("cof"), QStringLiteral("md"), QStringLiteral("mm"), QStringLiteral("tot")},
            m_prepared->rows);
}

void forEachReportCard(const Database &db, const QString &className,
                       const std::function<void(const StoredReportCard &)> &visit)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT num, cla, mtr, ") + figureColumns().join(u',')
                                 + QStringLiteral(" FROM cards.Tbulletin") + classFilter(className)
                                 + QStringLiteral(" ORDER BY num"),
                             classValues(className));
    StoredReportCard card;
    while (query.next()) {
        card.num = query.value(0).toLongLong();
        card.cla = query.value(1).toString();
        card.mtr = query.value(2).toString();
        int c = 3;
        for (ReportCardBlock &block : card.figures.blocks) {
            for (QString &field : block)
                field = query.value(c++).toString();
        }
        card.figures.moy = query.value(c++).toString();
        card.figures.mena = query.value(c++).toString();
        card.figures.menf = query.value(c++).toString();
        visit(card);
    }
}

QList<StoredReportCard> reportCards(const Database &db, const QString &className)
{
    QList<StoredReportCard> cards;
    forEachReportCard(db, className, [&cards](const StoredReportCard &card) { cards.append(card); });
    return cards;
}

int reportCardCount(const Database &db, const QString &className)
{
    return db.value(QStringLiteral("SELECT count(*) FROM cards.Tbulletin") + classFilter(className), classValues(className))
        .toInt();
}

namespace {

// The figures that follow the weights and the table alone: subject averages, general average and
// appreciations.
QStringList averageColumns()
{
    QStringList columns;
    for (int k = 1; k <= kBlockCount; ++k)
        columns << QStringLiteral("mm%1").arg(k);
    return columns << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
}

bool sameBlocksButAverages(const ReportCardFigures &a, const ReportCardFigures &b)
{
    for (int k = 0; k < kBlockCount; ++k) {
        for (int f = 0; f < kBlockFields - 1; ++f) {
            if (a.blocks.at(k).at(f) != b.blocks.at(k).at(f))
                return false;
        }
    }
    return true;
}

} // namespace

struct ReportCardFiguresWriter::Prepared {
    const Database &db;
    // A whole row has too many fields to unfold from JSON cheaply: it goes by a prepared statement.
    Statement all;
    QString averages;
};

ReportCardFiguresWriter::ReportCardFiguresWriter(const Database &db)
    : m_prepared(new Prepared{db,
                              Statement(db, QStringLiteral("UPDATE cards.Tbulletin SET ") + assignments(figureColumns())
                                                + QStringLiteral(" WHERE num = ?")),
                              {}})
{
}

ReportCardFiguresWriter::~ReportCardFiguresWriter() = default;

void ReportCardFiguresWriter::write(qint64 num, const ReportCardFigures &figures, const ReportCardFigures &before)
{
    if (!sameBlocksButAverages(figures, before)) {
        QVariantList values;
        appendFigures(values, figures);
        values << num;
        m_prepared->all.run(values);
        return;
    }
    QString &rows = m_prepared->averages;
    openRow(rows, num);
    for (const ReportCardBlock &block : figures.blocks)
        appendField(rows, block.at(kBlockFields - 1));
    for (const QString *field : {&figures.moy, &figures.mena, &figures.menf})
        appendField(rows, *field);
    rows += u']';
}

void ReportCardFiguresWriter::flush()
{
    runJson(m_prepared->db, QStringLiteral("cards.Tbulletin"), QStringLiteral("num"), averageColumns(),
            m_prepared->averages);
}

std::optional<qint64> reportCardOf(const Database &db, const QString &className, const QString &number)
{
    const QVariant num = db.value(
        QStringLiteral("SELECT num FROM cards.Tbulletin WHERE cla = ? AND mtr = ? ORDER BY num LIMIT 1"),
        {className, number});
    return num.isValid() ? std::optional<qint64>(num.toLongLong()) : std::nullopt;
}

std::optional<QString> reportCardRemark(const Database &db, const QString &className, const QString &number)
{
    const auto row = db.firstRow(
        QStringLiteral("SELECT obs19 FROM cards.Tbulletin WHERE cla = ? AND mtr = ? ORDER BY num LIMIT 1"),
        {className, number});
    return row ? std::optional<QString>(row->value(0).toString()) : std::nullopt;
}

void updateReportCard(const Database &db, qint64 num, const ReportCardWrite &row)
{
    static const QString sql = QStringLiteral("UPDATE cards.Tbulletin SET ") + assignments(headerColumns() + figureColumns())
        + QStringLiteral(" WHERE num = ?");
    QVariantList values = headerValues(row);
    appendFigures(values, row.figures);
    values << num;
    db.runPrepared(sql, values);
}

void updateReportCardMarks(const Database &db, qint64 num, const ReportCardWrite &row)
{
    constexpr int kIdentity = 8; // cla .. dat of the header columns
    static const QString sql = QStringLiteral("UPDATE cards.Tbulletin SET ")
        + assignments(headerColumns().mid(0, kIdentity) + blockColumns()) + QStringLiteral(" WHERE num = ?");
    QVariantList values = headerValues(row).mid(0, kIdentity);
    for (const ReportCardBlock &block : row.figures.blocks) {
        for (const QString &field : block)
            values << stored(field);
    }
    values << num;
    db.runPrepared(sql, values);
}

void insertReportCard(const Database &db, const ReportCardWrite &row)
{
    constexpr int kEmptyRemarks = 18; // remarks 1 to 17 and 20
    static const QString sql = [] {
        QStringList columns = headerColumns() + figureColumns();
        for (int i = 1; i <= 20; ++i) {
            if (i != 18 && i != 19)
                columns << QStringLiteral("obs%1").arg(i);
        }
        return QStringLiteral("INSERT INTO cards.Tbulletin (%1) VALUES (%2)")
            .arg(columns.join(u','), placeholders(columns.size()));
    }();
    QVariantList values = headerValues(row);
    appendFigures(values, row.figures);
    for (int i = 0; i < kEmptyRemarks; ++i)
        values << stored(QString());
    db.runPrepared(sql, values);
}

QStringList absenceHours(const Database &db, const QString &className, const QString &number)
{
    QStringList hours;
    QSqlQuery query = db.run(QStringLiteral("SELECT nbr FROM Tabsences WHERE cla = ? AND num = ?"), {className, number});
    while (query.next())
        hours << query.value(0).toString();
    return hours;
}

} // namespace qalvor::students
