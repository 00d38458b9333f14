/*
 * Reads and writes the student account lines (Tcompteetudiants), the receipts (main.Trecus) and
 * the receipts staged for print (cards.Trecus). Serials are kept as text and may be written in
 * several ways, so lookups by serial work in two steps: SQL narrows the rows by text or integer
 * value, then serialMatches() decides. Account lines and receipts are tied together by the receipt
 * number rec, receipts and cash operations by aut. Period reads compare dat as ISO text with both
 * end days included, and the larger ones go through BulkReader.
 */
#include "fees/accountstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/gridsort.h"
#include "core/keyedrows.h"
#include "fees/feestexts.h"
#include "students/studentstorage.h"
#include "core/exactnumber.h"
#include "core/numberreading.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::fees {
namespace {

// The rows whose serial may match: equal texts, or equal values through the index on the value. The
// caller keeps those that serialMatches() accepts, since a stored "12abc" has the value 12 in SQL.
struct SerialCondition {
    // A condition with ? placeholders, ready to stand after WHERE.
    QString sql;
    // The values for those placeholders, in the same order; callers append their own values after
    // them.
    QVariantList values;
};

SerialCondition serialCondition(const QString &typed, const QString &column = QStringLiteral("ser"))
{
    // For a typed "12" the condition is (ser = ? OR CAST(ser AS INTEGER) = ?) with "12" and 12, so
    // a stored "012" is found too. The brackets matter: callers add further AND conditions, which
    // would otherwise bind to the second half alone.
    if (const auto value = serialValue(typed))
        return {QStringLiteral("(%1 = ? OR CAST(%1 AS INTEGER) = ?)").arg(column), {typed, *value}};
    // A serial without a whole value can match by its text alone.
    return {QStringLiteral("%1 = ?").arg(column), {typed}};
}

// lineFrom() reads these columns by position, so the order here and the order of its fields must
// change together.
const QString kLineColumns = QStringLiteral("aut, ser, cla, fra, man, cas, rec, moi, mon, pay, res, dat");

AccountLine lineFrom(const QSqlQuery &query)
{
    AccountLine line;
    line.aut = query.value(0).toLongLong();
    // The eleven text fields in the order of kLineColumns after aut.
    QString *const fields[] = {&line.ser, &line.cla, &line.fra, &line.man, &line.cas, &line.rec,
                               &line.moi, &line.mon, &line.pay, &line.res, &line.dat};
    // Column 0 is aut, hence the shift by one: i = 0 reads column 1 into ser, and i = 10 reads
    // column 11 into dat.
    for (int i = 0; i < 11; ++i)
        *fields[i] = query.value(i + 1).toString();
    return line;
}

QList<AccountLine> linesWhere(const Database &db, const QString &typed, const QString &extra, const QVariantList &extraValues)
{
    const SerialCondition serial = serialCondition(typed);
    // The extra condition stands after the serial condition, so its values must follow the
    // serial's in the list. It is empty or starts with " AND ".
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM Tcompteetudiants WHERE ")
                                 + serial.sql + extra + QStringLiteral(" ORDER BY aut"),
                             serial.values + extraValues);
    QList<AccountLine> lines;
    while (query.next()) {
        AccountLine line = lineFrom(query);
        // Drops rows that SQL let through on the leading digits of their serial.
        if (serialMatches(line.ser, typed))
            lines.append(std::move(line));
    }
    return lines;
}

QVariant orNull(const QString &text)
{
    // Empty texts are stored as NULL, so in SQL a missing value is tested with IS NULL and not by
    // comparing with ''.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The value of moi that marks a registration line; other lines are the monthly payments that
// monthPayments() counts.
const QString kRegistrationMonth = QStringLiteral("التسجيل");

QList<QString> amountsOf(const Database &db, const QString &sql, const QVariantList &values)
{
    BulkReader rows(db, sql, values);
    QList<QString> texts;
    while (rows.next())
        texts << rows.text(0);
    return texts;
}

} // namespace

std::optional<qint64> serialValue(const QString &serial)
{
    const QString trimmed = serial.trimmed();
    // A blank serial has the value 0, so it matches a stored "0" as well as another blank one.
    if (trimmed.isEmpty())
        return 0;
    const auto number = readNumber(trimmed);
    if (!number)
        return std::nullopt;
    const ExactNumber exact(*number);
    // A fraction is not cut off: a number such as 12.5 has no serial value, so it cannot be taken
    // for 12.
    if (!exact.isWhole())
        return std::nullopt;
    return exact.wholePart();
}

bool serialMatches(const QString &stored, const QString &typed)
{
    // Equal texts match at once, which is the only way for serials that have no value.
    if (stored == typed)
        return true;
    const auto typedValue = serialValue(typed);
    // The test on typedValue is needed because two serials without a value would both be nullopt
    // and compare as equal.
    return typedValue && serialValue(stored) == typedValue;
}

std::optional<FoundStudent> studentBySerial(YearDatabase &year, const QString &typed)
{
    // The storage call returns candidates near the serial, with -1 passed when the typed text has
    // no value. The first candidate that serialMatches() accepts is returned with its serial as
    // stored, not as typed.
    for (const auto &row : students::storage::liveStudentsNearSerial(year.cont1(), typed, serialValue(typed).value_or(-1))) {
        if (serialMatches(row.ser, typed))
            return FoundStudent{row.ser, row.cla, row.num, row.nom, row.tel};
    }
    return std::nullopt;
}

QList<PhoneHit> studentsByPhone(YearDatabase &year, const QString &phone)
{
    const Database &db = year.cont1();
    QList<PhoneHit> hits;
    // The state is left empty here and filled in the loop below.
    for (const auto &row : students::storage::liveStudentsByPhone(db, phone))
        hits.append({row.num, row.nom, row.ser, row.cla, QString()});
    for (PhoneHit &hit : hits) {
        // The state of the last line whose serial has the same value as the student's.
        const auto value = serialValue(hit.ser);
        // The search below goes by value, so a student whose serial has none keeps an empty state.
        if (!value)
            continue;
        // Newest lines come first, so the loop can stop at the first real match.
        QSqlQuery lines = db.run(QStringLiteral("SELECT ser, cas FROM Tcompteetudiants WHERE CAST(ser AS INTEGER) = ? "
                                                "ORDER BY aut DESC"),
                                 {*value});
        while (lines.next()) {
            // The cast also finds a stored "12abc" for 12; comparing the full serial value passes
            // over such lines and goes on to older ones.
            if (serialValue(lines.value(0).toString()) == value) {
                hit.state = lines.value(1).toString();
                break;
            }
        }
    }
    return hits;
}

Account accountOf(const Database &db, const QString &typedSerial, const QString &cla)
{
    Account account;
    // Lines go by the student's serial whatever their class, while the fees below go by the class
    // whatever the student.
    account.lines = linesWhere(db, typedSerial, QString(), {});
    // The highest aut is the latest line of the class, so its fra and man are taken as the current
    // fees. When the class has no line, classFees stays unset.
    if (const auto fees = db.firstRow(QStringLiteral("SELECT fra, man FROM Tcompteetudiants WHERE cla = ? "
                                                     "ORDER BY aut DESC LIMIT 1"),
                                      {cla}))
        account.classFees = std::make_pair(fees->value(0).toString(), fees->value(1).toString());
    return account;
}

QList<AccountLine> receiptLinesOf(const Database &db, const QString &typedSerial, const QString &rec)
{
    // The receipt number is compared as exact text, unlike the serial.
    return linesWhere(db, typedSerial, QStringLiteral(" AND rec = ?"), {rec});
}

StudentReceipts receiptsOf(const Database &db, const QString &typedSerial)
{
    const SerialCondition serial = serialCondition(typedSerial);
    // Ordered by aut, with rowid deciding between receipts of the same operation, so the numbers
    // come in a fixed order.
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, rec FROM Trecus WHERE ") + serial.sql
                                 + QStringLiteral(" ORDER BY aut, rowid"),
                             serial.values);
    StudentReceipts receipts;
    ExactNumber largest;
    while (query.next()) {
        if (!serialMatches(query.value(0).toString(), typedSerial))
            continue;
        const QString rec = query.value(1).toString();
        receipts.numbers << rec;
        // Receipt numbers are compared by value, since as text "9" would rank above "10".
        const ExactNumber value = ExactNumber::readLeading(rec);
        if (value > largest)
            largest = value;
    }
    // Without receipts largest stays empty, so a caller can tell no receipt from a receipt
    // numbered 0.
    if (!receipts.numbers.isEmpty())
        receipts.largest = largest.toText();
    return receipts;
}

PeriodReceipts receiptsOfPeriod(YearDatabase &year, const QDate &from, const QDate &to)
{
    PeriodReceipts period;
    ExactNumber total;
    BulkReader reader(year.cont1(),
                      QStringLiteral("SELECT aut, rec, mon, ser, dat, cas FROM Trecus WHERE dat >= ? AND dat <= ? "
                                     "ORDER BY aut, rowid"),
                      {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QString state;
    while (reader.next()) {
        ListedReceipt receipt{reader.integer(0), reader.text(1), reader.text(2), reader.text(3), reader.text(4)};
        // The amount is added before the receipt is moved into a list, which would leave its
        // fields unspecified. An amount that cannot be read adds nothing, and the total takes in
        // the receipts read whatever their state.
        total = total + ExactNumber::read(receipt.mon).value_or(ExactNumber());
        reader.readText(5, state);
        // A receipt with a state other than these three counts in the total but appears in none of
        // the lists.
        if (state == texts::kComplete)
            period.complete.append(std::move(receipt));
        else if (state == texts::kExempt)
            period.exempt.append(std::move(receipt));
        else if (state == texts::kWithdrawn)
            period.withdrawn.append(std::move(receipt));
    }
    // The query's order by aut only serves the reading; the lists are handed over sorted by
    // receipt number.
    for (QList<ListedReceipt> *list : {&period.complete, &period.exempt, &period.withdrawn})
        gridsort::sortAscending(*list, [](const ListedReceipt &receipt) { return receipt.rec; });
    period.total = total.toText();
    return period;
}

QList<ClassLine> classLines(const Database &db, const QString &cla)
{
    QList<ClassLine> lines;
    BulkReader reader(db, QStringLiteral("SELECT num, cas, moi, pay FROM Tcompteetudiants WHERE cla = ? ORDER BY aut"),
                      {cla});
    while (reader.next())
        lines.append({reader.text(0), reader.text(1), reader.text(2), reader.text(3)});
    return lines;
}

std::optional<QString> lastMonthlyFee(const Database &db, const QString &cla)
{
    // Takes the fee from the latest line of the class. A class without lines gives nullopt, while
    // a line whose man is NULL gives an empty text.
    if (const auto row = db.firstRow(QStringLiteral("SELECT man FROM Tcompteetudiants WHERE cla = ? "
                                                    "ORDER BY aut DESC LIMIT 1"),
                                     {cla}))
        return row->value(0).toString();
    return std::nullopt;
}

std::optional<StoredReceipt> receiptByNumber(const Database &db, const QString &rec)
{
    // Should several receipts share the number, the one with the lowest aut wins, then the lowest
    // rowid, so repeated calls return the same one.
    const auto row = db.firstRow(QStringLiteral("SELECT ser, nom, cla, num, mon, mois, dat FROM Trecus WHERE rec = ? "
                                                "ORDER BY aut, rowid LIMIT 1"),
                                 {rec});
    if (!row)
        return std::nullopt;
    return StoredReceipt{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                         row->value(3).toString(), row->value(4).toString(), row->value(5).toString(),
                         row->value(6).toString()};
}

QList<std::pair<QString, QString>> paidReceipts(const Database &db, const QDate &from, const QDate &to)
{
    QList<std::pair<QString, QString>> receipts;
    BulkReader reader(db, QStringLiteral("SELECT rec, mon FROM Trecus WHERE dat >= ? AND dat <= ? ORDER BY aut, rowid"),
                      {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    while (reader.next())
        receipts.append({reader.text(0), reader.text(1)});
    return receipts;
}

QList<KeyedAmount> receiptAmountsInAutOrder(const Database &db, const QDate &from, const QDate &to)
{
    // The key is the rowid, which receiptsByKey() takes, but the order is that of aut; the two
    // orders can differ.
    return keyedAmounts(db, QStringLiteral("SELECT rowid, mon FROM Trecus WHERE dat >= ? AND dat <= ? ORDER BY aut, rowid"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<PeriodReceipt> receiptsByKey(const Database &db, const QList<qint64> &keys)
{
    QList<PeriodReceipt> receipts;
    // The keys take the place of %1. Rows come back with their rowid first, so the caller puts
    // them in its own order by key.
    readByKeys(db, QStringLiteral("SELECT rowid, rec, mon, mois, dat FROM Trecus WHERE rowid IN (%1)"), keys,
               [&receipts](const BulkReader &row) {
                   receipts.append({row.integer(0), shownText(row, 1), shownText(row, 2), shownText(row, 3), shownText(row, 4)});
               });
    return receipts;
}

QList<std::pair<QString, QString>> firstPaymentsOf(const Database &db, const QString &rec)
{
    // Picks the lines of the receipt that carry an amount in mon. In SQLite an empty text casts to
    // 0 and NULL stays NULL, so lines without an amount fail the test.
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, moi FROM Tcompteetudiants WHERE rec = ? AND CAST(mon AS REAL) > 0"),
                             {rec});
    QList<std::pair<QString, QString>> first;
    while (query.next())
        first.append({query.value(0).toString(), query.value(1).toString()});
    return first;
}

QString lastRemark(const Database &db, const QString &typedSerial)
{
    const SerialCondition serial = serialCondition(typedSerial);
    // Reads the print table, since obs is kept there, from the last row added backwards.
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, obs FROM cards.Trecus WHERE ") + serial.sql
                                 + QStringLiteral(" ORDER BY rowid DESC"),
                             serial.values);
    while (query.next()) {
        // The newest matching row decides, even when its remark is empty; older remarks are not
        // searched.
        if (serialMatches(query.value(0).toString(), typedSerial))
            return query.value(1).toString();
    }
    return QString();
}


void addReceipt(const Database &db, const ReceiptRow &row)
{
    // Here the texts are bound as given, without orNull(), and main is named because cards has a
    // table of the same name.
    db.run(QStringLiteral("INSERT INTO main.Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.rec, row.ser, row.cla, row.num, row.nom, row.mon, row.mois, row.dat, row.cas});
}

void addStudentAccountRow(const Database &db, const StudentAccountRow &row)
{
    // The insert leaves out aut, so the table supplies it. The placeholders follow the column list
    // by position, so a new column must be added at the same place in both.
    db.run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, mois, dat) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {orNull(row.ser), orNull(row.cla), orNull(row.num), orNull(row.nom), orNull(row.fra), orNull(row.man),
            orNull(row.cas), orNull(row.rec), orNull(row.moi), orNull(row.mon), orNull(row.pay), orNull(row.res),
            orNull(row.mois), orNull(row.dat)});
}

void addReceiptPrintRow(const Database &db, const ReceiptPrintRow &row)
{
    db.run(QStringLiteral("INSERT INTO cards.Trecus (rec, ser, cla, num, nom, mon, mois, dat, cas, ann, eco, res, tel, obs) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {orNull(row.rec), orNull(row.ser), orNull(row.cla), orNull(row.num), orNull(row.nom), orNull(row.mon),
            orNull(row.mois), orNull(row.dat), orNull(row.cas), orNull(row.ann), orNull(row.eco), orNull(row.res),
            orNull(row.tel), orNull(row.obs)});
}

void replaceReceiptPrintRow(const Database &db, const ReceiptPrintRow &row)
{
    // Removing the former row first keeps one print row per receipt number. The new row is added
    // last, which also makes its remark the one lastRemark() finds first.
    db.run(QStringLiteral("DELETE FROM cards.Trecus WHERE rec = ?"), {row.rec});
    addReceiptPrintRow(db, row);
}

bool receiptTaken(const Database &db, const QString &rec)
{
    // Looks at stored receipts alone; a number present only in the print table does not count as
    // taken.
    return db.firstRow(QStringLiteral("SELECT 1 FROM main.Trecus WHERE rec = ? LIMIT 1"), {rec}).has_value();
}

QString receiptOfOperation(const Database &db, qint64 aut)
{
    // An operation with several receipts gives its first by rowid, one without any gives an empty
    // text.
    const auto row = db.firstRow(QStringLiteral("SELECT rec FROM main.Trecus WHERE aut = ? ORDER BY aut, rowid LIMIT 1"), {aut});
    return row ? row->value(0).toString() : QString();
}

void removeReceiptRows(const Database &db, qint64 aut)
{
    // The numbers are read before anything is deleted: account lines and print rows are found by
    // rec, and the receipt is what links rec to this aut.
    QSqlQuery receipts = db.run(QStringLiteral("SELECT rec FROM main.Trecus WHERE aut = ?"), {aut});
    QStringList numbers;
    while (receipts.next())
        numbers << receipts.value(0).toString();
    // Each receipt takes its account lines and its print row with it.
    for (const QString &rec : std::as_const(numbers)) {
        db.run(QStringLiteral("DELETE FROM Tcompteetudiants WHERE rec = ?"), {rec});
        db.run(QStringLiteral("DELETE FROM cards.Trecus WHERE rec = ?"), {rec});
    }
    // The receipts go last, after the rows that depend on their numbers. No transaction is opened
    // here, so the deletes hold together only if the caller opens one.
    db.run(QStringLiteral("DELETE FROM main.Trecus WHERE aut = ?"), {aut});
}

QList<PaymentLine> monthPayments(const Database &db, const QStringList &classes, const QList<int> &months)
{
    // An index holds every field read, in the order they are grouped: (mois, cla, pay, moi) for months,
    // (cla, mois, pay, moi) for classes. The rows themselves are never read.
    QString sql = QStringLiteral("SELECT cla, mois, pay, COUNT(*) FROM Tcompteetudiants WHERE moi IS NOT ?");
    // Bound to IS NOT, which keeps lines whose moi is NULL; with <> SQLite would drop them.
    QVariantList values{kRegistrationMonth};
    // An empty class list means no limit by class, and so does an empty month list for months. It
    // must not reach the SQL as an empty IN list, which would match nothing.
    if (!classes.isEmpty()) {
        // One placeholder per class: two classes give " AND cla IN (?,?)". The values are appended
        // in the same order as the conditions, after the registration month.
        sql += QStringLiteral(" AND cla IN (%1)").arg(QStringList(classes.size(), QStringLiteral("?")).join(u','));
        for (const QString &cla : classes)
            values << cla;
    }
    if (!months.isEmpty()) {
        sql += QStringLiteral(" AND mois IN (%1)").arg(QStringList(months.size(), QStringLiteral("?")).join(u','));
        for (const int month : months)
            values << month;
    }
    // Lines alike in month, class and paid text come back as one with their count: three lines of
    // "2000" in one class and month give a single line counting 3.
    BulkReader rows(db, sql + QStringLiteral(" GROUP BY mois, cla, pay"), values);
    QList<PaymentLine> lines;
    while (rows.next()) {
        PaymentLine line;
        rows.readText(0, line.cla);
        line.mois = rows.integer(1);
        rows.readText(2, line.pay);
        line.count = rows.integer(3);
        lines << line;
    }
    return lines;
}

QList<QString> registrationAmounts(const Database &db, const QDate &from, const QDate &to, const QString &cla,
                                   std::optional<int> month)
{
    QString sql = QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?");
    // The first three values belong to the fixed part of the query; the optional ones below must
    // be appended in the order their conditions are added.
    QVariantList values{kRegistrationMonth, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    // An empty class means all classes.
    if (!cla.isEmpty()) {
        sql += QStringLiteral(" AND cla = ?");
        values << cla;
    }
    // Tested as an optional, so a month is applied whenever one is given, even 0.
    if (month) {
        sql += QStringLiteral(" AND mois = ?");
        values << *month;
    }
    return amountsOf(db, sql, values);
}

QList<DatedAmount> registrationsBetween(const Database &db, const QDate &from, const QDate &to)
{
    // The same registration lines as registrationAmounts() without class or month, but with the
    // date beside each amount so the caller can spread them over days.
    BulkReader rows(db, QStringLiteral("SELECT dat, pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?"),
                    {kRegistrationMonth, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QList<DatedAmount> found;
    while (rows.next())
        found.append({rows.text(0), rows.text(1)});
    return found;
}

QSet<QString> numbersWithMonth(const Database &db, const QString &cla, const QString &month)
{
    QSet<QString> numbers;
    // A student with several lines for the month is returned once. The numbers are those of one
    // class, so they identify a student only together with cla.
    QSqlQuery lines = db.run(QStringLiteral("SELECT DISTINCT num FROM Tcompteetudiants WHERE cla = ? AND moi = ?"),
                             {cla, month});
    while (lines.next())
        numbers.insert(lines.value(0).toString());
    return numbers;
}

} // namespace qalvor::fees
