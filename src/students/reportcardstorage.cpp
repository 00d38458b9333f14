/*
 * Reads and writes the rows of cards.Tbulletin, whose twenty subject blocks lie side by side in
 * numbered columns. Column names and values are built by separate functions and matched only by
 * position, so a column added, dropped or moved on one side needs the same change on the other.
 * Queued updates collect in one JSON text and reach the table at flush(), while inserts and the
 * single-row statements run at once. No function here opens a transaction; that is left to the
 * callers.
 */
#include "students/reportcardstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "students/rowstatementstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

namespace qalvor::students {
using namespace rowstatement;

namespace {

// The fields of block k: subject, coefficient, tests average, the three exams, average.
QStringList blockFields(int k)
{
    // Same order as the texts of a ReportCardBlock. The block number is joined straight on, so for
    // k = 12 exam 1 is e112 and exam 2 is e212.
    static const char *prefixes[kBlockFields] = {"mat", "cof", "md", "e1", "e2", "e3", "mm"};
    QStringList fields;
    for (const char *prefix : prefixes)
        fields << QString::fromLatin1(prefix) + QString::number(k);
    return fields;
}

QStringList blockColumns()
{
    QStringList columns;
    for (int k = 1; k <= kBlockCount; ++k)
        columns << blockFields(k);
    return columns;
}

QStringList figureColumns()
{
    // 20 blocks of 7 columns and these three make 143, in the order readFigures() walks through
    // them.
    return blockColumns() << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
}

// Header columns a mark entry writes, in the order of their values; the first eight are the identity.
QStringList headerColumns()
{
    return {QStringLiteral("cla"), QStringLiteral("mtr"), QStringLiteral("nom"), QStringLiteral("ser"),
            QStringLiteral("numm"), QStringLiteral("eco"), QStringLiteral("ann"), QStringLiteral("dat"),
            QStringLiteral("Abs"), QStringLiteral("ran"), QStringLiteral("obs18"), QStringLiteral("obs19")};
}
// Cuts both headerColumns() and headerValues() after dat, so a column inserted before that point
// changes this count too.
constexpr int kIdentityColumns = 8;

QStringList headerValues(const ReportCardWrite &row)
{
    // The date is stored as ISO text such as 2024-03-09; an invalid date gives an empty text.
    return {row.cla, row.mtr, row.nom, row.ser, row.numm, row.eco, row.ann, row.dat.toString(Qt::ISODate),
            row.abs, row.ran, row.obs18, row.obs19};
}

// The columns each kind of writer sets on a stored row.
QStringList updatedColumns(ReportCardWriter::Fields fields)
{
    switch (fields) {
    case ReportCardWriter::Fields::Whole:
        return headerColumns() + figureColumns();
    case ReportCardWriter::Fields::Identity:
        return headerColumns().mid(0, kIdentityColumns) + blockColumns();
    case ReportCardWriter::Fields::Averages:
        break;
    }
    // Coefficient and average alternate: cof1, mm1, cof2, mm2 and so on, then moy, 41 columns in
    // all.
    QStringList columns;
    for (int k = 1; k <= kBlockCount; ++k)
        columns << QStringLiteral("cof%1").arg(k) << QStringLiteral("mm%1").arg(k);
    return columns << QStringLiteral("moy");
}

// Their values, in the same order.
QStringList updatedValues(ReportCardWriter::Fields fields, const ReportCardWrite &row)
{
    QStringList values;
    if (fields == ReportCardWriter::Fields::Averages) {
        // Index 1 is the coefficient and index 6 the subject average. The rest of the row is not
        // looked at, so a caller updating averages need not fill it.
        for (const ReportCardBlock &block : row.figures.blocks)
            values << block.at(1) << block.at(kBlockFields - 1);
        return values << row.figures.moy;
    }
    values = headerValues(row);
    if (fields == ReportCardWriter::Fields::Identity)
        values = values.mid(0, kIdentityColumns);
    for (const ReportCardBlock &block : row.figures.blocks) {
        for (const QString &field : block)
            values << field;
    }
    if (fields == ReportCardWriter::Fields::Whole)
        values << row.figures.moy << row.figures.mena << row.figures.menf;
    return values;
}

// Takes 143 consecutive columns starting at first. With first = 3, block 1 comes from columns 3 to
// 9, moy from 143, mena from 144 and menf from 145.
void readFigures(const BulkReader &rows, int first, ReportCardFigures &figures)
{
    int c = first;
    for (ReportCardBlock &block : figures.blocks) {
        for (QString &field : block)
            rows.readText(c++, field);
    }
    rows.readText(c++, figures.moy);
    rows.readText(c++, figures.mena);
    rows.readText(c, figures.menf);
}

QList<StoredReportCard> readReportCards(const Database &db, const QString &where, const QVariantList &values)
{
    // The where text is glued on as it stands, so it must be empty or start with a space, and
    // values must hold one entry per question mark in it.
    BulkReader rows(db, QStringLiteral("SELECT num, cla, mtr, ") + figureColumns().join(u',')
                            + QStringLiteral(" FROM cards.Tbulletin") + where + QStringLiteral(" ORDER BY num"),
                    values);
    QList<StoredReportCard> cards;
    // One card serves as the buffer for all rows: append() copies it, and each pass reads every
    // field again.
    StoredReportCard card;
    while (rows.next()) {
        card.num = rows.integer(0);
        rows.readText(1, card.cla);
        rows.readText(2, card.mtr);
        readFigures(rows, 3, card.figures);
        cards.append(card);
    }
    return cards;
}

} // namespace

// Only a null name means the whole school; an empty but non-null name selects the rows whose cla
// is empty.
QList<StoredReportCard> reportCards(const Database &db, const QString &className)
{
    return readReportCards(db, classFilter(className), classValues(className));
}

std::optional<StoredReportCard> reportCardOf(const Database &db, const QString &className, const QString &number)
{
    // Several rows may match; they come sorted by num, so the lowest num wins. Here mtr is
    // compared directly, without the integer cast that moveReportCards() applies.
    const QList<StoredReportCard> cards
        = readReportCards(db, QStringLiteral(" WHERE cla = ? AND mtr = ?"), {className, number});
    return cards.isEmpty() ? std::nullopt : std::optional<StoredReportCard>(cards.first());
}

std::optional<QString> reportCardRemark(const Database &db, const QString &className, const QString &number)
{
    const auto row = db.firstRow(
        QStringLiteral("SELECT obs19 FROM cards.Tbulletin WHERE cla = ? AND mtr = ? ORDER BY num LIMIT 1"),
        {className, number});
    // No value means there is no such row; a row whose remark is Null gives a present, empty text.
    return row ? std::optional<QString>(row->value(0).toString()) : std::nullopt;
}

std::vector<ReportCardAverages> reportCardAverages(const Database &db, const QString &className)
{
    QStringList columns{QStringLiteral("num"), QStringLiteral("cla"), QStringLiteral("mtr"), QStringLiteral("moy")};
    for (int k = 1; k <= kBlockCount; ++k)
        columns << QStringLiteral("mat%1").arg(k) << QStringLiteral("cof%1").arg(k) << QStringLiteral("mm%1").arg(k);
    BulkReader rows(db, QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM cards.Tbulletin")
                            + classFilter(className) + QStringLiteral(" ORDER BY num"),
                    classValues(className));
    std::vector<ReportCardAverages> cards;
    while (rows.next()) {
        ReportCardAverages &card = cards.emplace_back();
        card.num = rows.integer(0);
        rows.readText(1, card.cla);
        rows.readText(2, card.mtr);
        rows.readText(3, card.moy);
        for (int k = 0; k < kBlockCount; ++k) {
            // Four leading columns, then three per block: k = 2, the third block, reads columns
            // 10, 11 and 12.
            rows.readText(4 + 3 * k, card.subjects.at(k));
            rows.readText(5 + 3 * k, card.coefficients.at(k));
            rows.readText(6 + 3 * k, card.averages.at(k));
        }
    }
    return cards;
}

QList<AnnualReportRow> annualReportRows(const Database &db, const QString &className)
{
    QStringList columns{QStringLiteral("nom"), QStringLiteral("moy")};
    for (int k = 1; k <= kBlockCount; ++k)
        columns << QStringLiteral("mat%1").arg(k) << QStringLiteral("mm%1").arg(k);
    BulkReader rows(db, QStringLiteral("SELECT ") + columns.join(u',')
                            + QStringLiteral(" FROM cards.Tbulletin WHERE cla = ? ORDER BY num"),
                    {className});
    QList<AnnualReportRow> found;
    while (rows.next()) {
        AnnualReportRow &row = found.emplace_back();
        rows.readText(0, row.nom);
        rows.readText(1, row.moy);
        for (int k = 0; k < kBlockCount; ++k) {
            // Two leading columns, then two per block: k = 2 reads columns 6 and 7.
            rows.readText(2 + 2 * k, row.subjects.at(k));
            rows.readText(3 + 2 * k, row.averages.at(k));
        }
    }
    return found;
}

std::vector<GeneralAverage> generalAverages(const Database &db)
{
    BulkReader rows(db, QStringLiteral("SELECT num, moy FROM cards.Tbulletin ORDER BY num"));
    std::vector<GeneralAverage> averages;
    while (rows.next()) {
        GeneralAverage &average = averages.emplace_back();
        average.num = rows.integer(0);
        rows.readText(1, average.moy);
    }
    return averages;
}

void writeDecisions(const Database &db, const std::vector<std::pair<qint64, QString>> &decisions)
{
    // Stays empty when there are no decisions, and runJson() then runs no statement.
    QString rows;
    for (const auto &[num, decision] : decisions) {
        rowstatement::openRow(rows, num);
        rowstatement::appendField(rows, decision);
        rows += u']';
    }
    rowstatement::runJson(db, QStringLiteral("cards.Tbulletin"), QStringLiteral("num"), {QStringLiteral("obs17")}, rows);
}

// Keeps a reference to the database, which must therefore outlive the writer. The field set is
// fixed at construction because all queued rows share one column list.
struct ReportCardWriter::Queue {
    const Database &db;
    Fields fields;
    QString rows;
};

ReportCardWriter::ReportCardWriter(const Database &db, Fields fields)
    : m_queue(new Queue{db, fields, {}})
{
}

// Defined here, where Queue is a complete type, as unique_ptr needs that to delete it. Destruction
// does not flush: rows still queued are dropped unless flush() was called.
ReportCardWriter::~ReportCardWriter() = default;

void ReportCardWriter::add(const ReportCardWrite &row)
{
    // Must equal the number of obs columns the loop below adds: 20 less the two that
    // headerColumns() already holds. The insert then has 12 + 143 + 18 = 173 columns.
    constexpr int kEmptyRemarks = 18; // remarks 1 to 17 and 20
    // Built once and shared by all writers, which works because an insert takes the Whole fields
    // whatever set the writer was made for.
    static const QString sql = [] {
        QStringList columns = updatedColumns(Fields::Whole);
        for (int i = 1; i <= 20; ++i) {
            if (i != 18 && i != 19)
                columns << QStringLiteral("obs%1").arg(i);
        }
        return QStringLiteral("INSERT INTO cards.Tbulletin (%1) VALUES (%2)")
            .arg(columns.join(u','), placeholders(columns.size()));
    }();
    QVariantList values;
    // stored() turns a null text into an empty one, so that blocks without a subject are inserted
    // as '' and not as NULL.
    for (const QString &value : updatedValues(Fields::Whole, row))
        values << stored(value);
    for (int i = 0; i < kEmptyRemarks; ++i)
        values << stored(QString());
    // Goes to the table immediately, ahead of any updates still waiting in the queue.
    m_queue->db.runPrepared(sql, values);
}

void ReportCardWriter::update(qint64 num, const ReportCardWrite &row)
{
    QString &rows = m_queue->rows;
    rowstatement::openRow(rows, num);
    for (const QString &value : updatedValues(m_queue->fields, row))
        rowstatement::appendField(rows, value);
    // Closes only this row's array; the outer array stays open for further rows until runJson()
    // closes it.
    rows += u']';
}

void ReportCardWriter::flush()
{
    // The columns come from the same field set that update() used for the values. runJson()
    // empties the queue, so the writer can be used again and a second flush() with nothing new
    // queued does nothing.
    rowstatement::runJson(m_queue->db, QStringLiteral("cards.Tbulletin"), QStringLiteral("num"),
                          updatedColumns(m_queue->fields), m_queue->rows);
}

void writeAnnualCard(const Database &db, const AnnualCardWrite &row)
{
    QStringList columns{QStringLiteral("moy"), QStringLiteral("mena"), QStringLiteral("menf"), QStringLiteral("dat"),
                        QStringLiteral("ran"), QStringLiteral("numm"), QStringLiteral("eco"), QStringLiteral("ann")};
    QVariantList values{row.moy, row.mena, row.menf, row.dat, row.ran, row.numm, row.eco, row.ann};
    // Leaving the column out of the SET list is what keeps the stored hours; columns and values
    // must grow together.
    if (row.abs) {
        columns << QStringLiteral("Abs");
        values << *row.abs;
    }
    if (row.nom) {
        columns << QStringLiteral("nom") << QStringLiteral("ser");
        values << *row.nom << row.ser;
    }
    // A null text would be bound as NULL, so it is replaced by an empty one. This runs before num
    // is appended, leaving the key out of it.
    for (QVariant &value : values) {
        if (value.toString().isNull())
            value = QStringLiteral("");
    }
    // Comes last because the WHERE placeholder follows all the SET placeholders.
    values << row.num;
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ") + columns.join(QStringLiteral(" = ?, "))
               + QStringLiteral(" = ? WHERE num = ?"),
           values);
}

QString annualCardTable()
{
    // Without the "cards." prefix that the statements here use.
    return QStringLiteral("Tbulletin");
}

QList<RankedCard> classReportCards(const Database &db, const QString &className)
{
    QList<RankedCard> cards;
    QSqlQuery query = db.run(QStringLiteral("SELECT num, mtr, nom, moy FROM cards.Tbulletin WHERE cla = ? ORDER BY num"),
                             {className});
    while (query.next()) {
        // The rank is left empty: the stored ran is not read.
        cards.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), {}});
    }
    return cards;
}

void writeRank(const Database &db, qint64 num, const QString &ran)
{
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ran = ? WHERE num = ?"), {ran, num});
}

void closeReportCardGap(const Database &db, const QString &className, int position)
{
    // A position outside 1 to 20 changes nothing.
    if (position < 1 || position > kBlockCount)
        return;
    QStringList moves;
    // For position 18, block 18 takes block 19 and block 19 takes block 20. For position 20 the
    // loop does not run and only the last block is emptied. The general average is not touched.
    for (int k = position; k < kBlockCount; ++k) {
        const QStringList to = blockFields(k);
        const QStringList from = blockFields(k + 1);
        for (int f = 0; f < to.size(); ++f)
            moves << to.at(f) + QStringLiteral(" = ") + from.at(f);
    }
    for (const QString &field : blockFields(kBlockCount))
        moves << field + QStringLiteral(" = NULL");
    // Every assignment reads the row as it was before the statement, so the blocks move as a whole.
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ") + moves.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE cla = ?"),
           {className});
}

void moveReportCards(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
                     const QString &toNum, qint64 toClassNumber)
{
    // The cast compares numbers by value, so a stored "07" matches 7. SQLite casts a text with no
    // leading digits to 0, so such rows match number 0.
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET cla = ?, mtr = ?, numm = ? "
                          "WHERE cla = ? AND CAST(mtr AS INTEGER) = ?"),
           {toCla, toNum, toClassNumber, fromCla, fromNum});
}

void removeReportCards(const Database &db, const QString &ser, const QString &cla, long long num)
{
    // Either match is enough: a row with the serial goes whatever its class and number are.
    db.run(QStringLiteral("DELETE FROM cards.Tbulletin WHERE ser = ? OR (cla = ? AND CAST(mtr AS INTEGER) = ?)"),
           {ser, cla, num});
}

} // namespace qalvor::students
