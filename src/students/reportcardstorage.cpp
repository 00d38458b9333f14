#include "students/reportcardstorage.h"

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
    return blockColumns() << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
}

void appendFigures(QVariantList &values, const ReportCardFigures &figures)
{
    for (const ReportCardBlock &block : figures.blocks) {
        for (const QString &field : block)
            values << stored(field);
    }
    values << stored(figures.moy) << stored(figures.mena) << stored(figures.menf);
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
    rowstatement::openRow(rows, num);
    for (const ReportCardBlock &block : figures.blocks)
        rowstatement::appendField(rows, block.at(kBlockFields - 1));
    for (const QString *field : {&figures.moy, &figures.mena, &figures.menf})
        rowstatement::appendField(rows, *field);
    rows += u']';
}

void ReportCardFiguresWriter::flush()
{
    rowstatement::runJson(m_prepared->db, QStringLiteral("cards.Tbulletin"), QStringLiteral("num"), averageColumns(),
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

void writeAnnualCard(const Database &db, const AnnualCardWrite &row)
{
    QStringList columns{QStringLiteral("moy"), QStringLiteral("mena"), QStringLiteral("menf"), QStringLiteral("dat"),
                        QStringLiteral("ran"), QStringLiteral("numm"), QStringLiteral("eco"), QStringLiteral("ann")};
    QVariantList values{row.moy, row.mena, row.menf, row.dat, row.ran, row.numm, row.eco, row.ann};
    if (row.abs) {
        columns << QStringLiteral("Abs");
        values << *row.abs;
    }
    if (row.nom) {
        columns << QStringLiteral("nom") << QStringLiteral("ser");
        values << *row.nom << row.ser;
    }
    for (QVariant &value : values) {
        if (value.toString().isNull())
            value = QStringLiteral("");
    }
    values << row.num;
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ") + columns.join(QStringLiteral(" = ?, "))
               + QStringLiteral(" = ? WHERE num = ?"),
           values);
}

QString annualCardTable()
{
    return QStringLiteral("Tbulletin");
}

QList<RankedCard> classReportCards(const Database &db, const QString &className)
{
    QList<RankedCard> cards;
    QSqlQuery query = db.run(QStringLiteral("SELECT num, mtr, nom, moy FROM cards.Tbulletin WHERE cla = ? ORDER BY num"),
                             {className});
    while (query.next()) {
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
    if (position < 1 || position > kBlockCount)
        return;
    QStringList moves;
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
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET cla = ?, mtr = ?, numm = ? "
                          "WHERE cla = ? AND CAST(mtr AS INTEGER) = ?"),
           {toCla, toNum, toClassNumber, fromCla, fromNum});
}

void removeReportCards(const Database &db, const QString &ser, const QString &cla, long long num)
{
    db.run(QStringLiteral("DELETE FROM cards.Tbulletin WHERE ser = ? OR (cla = ? AND CAST(mtr AS INTEGER) = ?)"),
           {ser, cla, num});
}

} // namespace qalvor::students
