/*
 * Checks and saves operation codes, and turns the stored codes into grid rows and picker lists. A
 * save runs the field checks first, then tests for a duplicate number and writes within one
 * transaction. The listing half is pure in listCodes; storedCodeListing feeds it from the year's
 * database, and picker lookups pass straight to the code storage.
 */
#include "ledger/operationcodes.h"

#include "ledger/ledgertexts.h"
#include "core/database.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::ledger {

long long leadingNumber(const QString &text)
{
    long long value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Tested before another digit is added, so 15 significant digits are accepted and a 16th
        // gives 0 rather than an overflow. Text after the digits is ignored: "12a3" gives 12.
        if (value > 99'999'999'999'999LL)
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<CodeRefusal> checkCodeEntry(const CodeEntry &entry)
{
    if (entry.code.isEmpty())
        return CodeRefusal{texts::kEnterCode, CodeField::Code};
    if (leadingNumber(entry.code) <= 0)
        return CodeRefusal{texts::kCodeNotWhole, CodeField::Code};
    if (entry.statement.isEmpty())
        return CodeRefusal{texts::kEnterStatement, CodeField::Statement};
    if (entry.category.isEmpty())
        return CodeRefusal{texts::kEnterCategory, CodeField::None};
    if (entry.bankTypeShown && entry.bankType.isEmpty())
        return CodeRefusal{texts::kChooseOperationType, CodeField::None};
    return std::nullopt;
}

std::optional<CodeRefusal> saveCode(YearDatabase &year, const CodeEntry &entry)
{
    const Database &db = year.cont1();
    if (auto refusal = checkCodeEntry(entry))
        return refusal;
    bool keyed = false;
    // An empty key doesn't convert, which means a new code rather than an edit.
    const qint64 key = entry.editKey.toLongLong(&keyed);
    const std::optional<qint64> editing = keyed ? std::optional<qint64>(key) : std::nullopt;
    CodeRow code;
    code.cod = leadingNumber(entry.code);
    code.dec = entry.statement;
    code.cas = entry.category;
    // Drops a bank type left over from an earlier choice when the category is no longer the bank.
    code.der = entry.category == texts::kBank ? entry.bankType : QString();

    Transaction transaction(db);
    // Inside the transaction, so the test and the write see the same state; the edited row's own
    // key is passed along with the number.
    if (codeTaken(db, code.cod, editing))
        return CodeRefusal{texts::kCodeTaken, CodeField::None};
    storeCode(db, editing, code);
    transaction.commit();
    return std::nullopt;
}

CodeListing listCodes(const QList<CodeRow> &codes, int mode)
{
    CodeListing listing;
    listing.mode = mode;
    for (const CodeRow &code : codes) {
        if (code.cod > 0)
            listing.gridRows.append(code);
        // Codes of 0 or less skip the grid but still reach the pickers. A mode other than 0 or 1
        // leaves the pickers empty.
        if (mode == 1) {
            listing.items[code.cas].append(QString::number(code.cod));
            // Overwritten on each pass, so the picker ends up showing the category's last code in
            // the order given.
            listing.texts[code.cas] = QString::number(code.cod);
        } else if (mode == 0) {
            listing.items[code.cas].append(code.dec);
            listing.texts[code.cas] = code.dec;
        }
    }
    std::stable_sort(listing.gridRows.begin(), listing.gridRows.end(),
                     [](const CodeRow &a, const CodeRow &b) { return a.cod < b.cod; });
    return listing;
}

CodeListing storedCodeListing(YearDatabase &year)
{
    const Database &db = year.cont1();
    return listCodes(allCodes(db), pickerMode(db));
}

std::optional<CodeMatch> pickedCode(YearDatabase &year, const QString &category, const QString &text)
{
    return findCode(year.cont1(), category, text);
}

bool typedCodeMayGrow(YearDatabase &year, const QString &category, const QString &text)
{
    return longerCodeBegins(year.cont1(), category, text);
}

} // namespace qalvor::ledger
