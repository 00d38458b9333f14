/*
 * Reads and writes the operation codes of a category and the picker mode kept in the settings row.
 * Lookups compare a typed text with both the number, cast to text, and the statement, and stored
 * order (rowid) decides between several matches. removeCode and setPickerMode take the year and
 * commit their own transaction; storeCode and copyCodes work on the connection they are given and
 * leave the transaction to the caller. Nothing here stops two codes from sharing a number:
 * codeTaken has to be asked before storeCode.
 */
#include "ledger/codestorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::ledger {
namespace {

// rowOf reads these by position; findCode adds its own column after them, at index 5.
const QString kColumns = QStringLiteral("aut, cod, dec, cas, der");

CodeRow rowOf(const QSqlRecord &record)
{
    return {record.value(0).toLongLong(), record.value(1).toLongLong(), record.value(2).toString(),
            record.value(3).toString(), record.value(4).toString()};
}

} // namespace

QList<CodeRow> allCodes(const Database &db)
{
    QList<CodeRow> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tcodes ORDER BY rowid"));
    while (query.next())
        rows.append(rowOf(query.record()));
    return rows;
}

std::optional<CodeMatch> findCode(const Database &db, const QString &category, const QString &text)
{
    // The added column tells how the row matched: for the text "12" it is 1 on a row numbered 12
    // and 0 on a row found only by its statement. The text is bound once for that column, then
    // twice after the category.
    const auto record = db.firstRow(QStringLiteral("SELECT ") + kColumns
                                        + QStringLiteral(", CAST(cod AS TEXT) = ? FROM Tcodes WHERE cas = ? "
                                                         "AND (CAST(cod AS TEXT) = ? OR dec = ?) ORDER BY rowid LIMIT 1"),
                                    {text, category, text, text});
    if (!record)
        return std::nullopt;
    return CodeMatch{rowOf(*record), record->value(5).toInt() == 1};
}

// For "12", a code 120 counts but the code 12 does not, unless its statement is a longer text that
// begins with "12". The text fills six placeholders after the category.
bool longerCodeBegins(const Database &db, const QString &category, const QString &text)
{
    // Compared character for character, as the pickers compare: LIKE would fold case and read "_".
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tcodes WHERE cas = ? AND ("
                                      "(substr(CAST(cod AS TEXT), 1, length(?)) = ? AND CAST(cod AS TEXT) <> ?) "
                                      "OR (substr(dec, 1, length(?)) = ? AND dec <> ?)) LIMIT 1"),
                       {category, text, text, text, text, text, text})
        .has_value();
}

QStringList codeTextsOf(const Database &db, const QString &category, bool numbers)
{
    // The order comes from the schema's reading order for Tcodes, not from rowid as in the lookups
    // above.
    QSqlQuery query = db.run(QStringLiteral("SELECT cod, dec FROM Tcodes WHERE cas = ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tcodes")),
                             {category});
    QStringList texts;
    while (query.next())
        texts << query.value(numbers ? 0 : 1).toString();
    return texts;
}

std::optional<CodeRow> lastCodeOf(const Database &db, const QString &category)
{
    const auto record = db.firstRow(QStringLiteral("SELECT ") + kColumns
                                        + QStringLiteral(" FROM Tcodes WHERE cas = ? ORDER BY rowid DESC LIMIT 1"),
                                    {category});
    if (!record)
        return std::nullopt;
    return rowOf(*record);
}

bool codeTaken(const Database &db, long long cod, std::optional<qint64> exceptAut)
{
    // Without exceptAut a NULL is bound, and IS NOT NULL then holds for every row that has an aut.
    // With <> the comparison would be NULL and no row would count.
    return db.value(QStringLiteral("SELECT count(*) FROM Tcodes WHERE cod = ? AND aut IS NOT ?"),
                    {cod, exceptAut ? QVariant(*exceptAut) : QVariant(QMetaType(QMetaType::LongLong))})
               .toLongLong()
        > 0;
}

qint64 storeCode(const Database &db, std::optional<qint64> aut, const CodeRow &code)
{
    if (aut) {
        // The row is chosen by the aut argument; code.aut is not read.
        const QSqlQuery query = db.run(QStringLiteral("UPDATE Tcodes SET cod = ?, dec = ?, cas = ?, der = ? WHERE aut = ?"),
                                       {code.cod, code.dec, code.cas, code.der, *aut});
        // No row touched means the code was deleted meanwhile. It is then inserted below under a
        // new number, so callers must go on with the returned aut and not the one they passed.
        if (query.numRowsAffected() > 0)
            return *aut;
    }
    return db.insert(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (?, ?, ?, ?)"),
                     {code.cod, code.dec, code.cas, code.der});
}

bool removeCode(YearDatabase &year, qint64 aut)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // The count is taken from the statement itself, so no separate lookup is needed to tell
    // whether the row existed.
    const bool removed = db.run(QStringLiteral("DELETE FROM Tcodes WHERE aut = ?"), {aut}).numRowsAffected() > 0;
    transaction.commit();
    return removed;
}

int pickerMode(const Database &db)
{
    // A year without its settings row picks by statement (0), as an empty field does.
    try {
        return static_cast<int>(readSettings(db).cdc);
    } catch (const DatabaseError &) {
        return 0;
    }
}

void setPickerMode(YearDatabase &year, int mode)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    setCodeDisplayMode(db, mode);
    transaction.commit();
}

void copyCodes(const Database &db, const QString &fromSchema)
{
    // A schema name cannot be bound as a value, so it is put into the text and must name a schema
    // attached to this connection. SELECT * needs both tables to have the same column order; aut
    // is copied along with the rest.
    db.run(QStringLiteral("INSERT INTO main.Tcodes SELECT * FROM %1.Tcodes").arg(fromSchema)
           + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tcodes")));
}

} // namespace qalvor::ledger
