#pragma once

#include "ledger/codestorage.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The codes tab's rules: checking and saving a code, and what the grid and the pickers list.
namespace qalvor::ledger {

// What the code entry holds when the office saves.
struct CodeEntry {
    QString code;        // digits only
    QString statement;
    QString category;
    QString bankType;
    bool bankTypeShown = false;
    QString editKey;     // aut of the row being edited, empty while adding
};

enum class CodeField { None, Code, Statement };

struct CodeRefusal {
    QString message;
    CodeField focus = CodeField::None;
};

// The number a text begins with; 0 when it begins with no digit (or the digits run past a code).
long long leadingNumber(const QString &text);

// The field checks of a save, in order: the first that fails.
std::optional<CodeRefusal> checkCodeEntry(const CodeEntry &entry);
// Checks, refuses a number another code holds, and writes the code, in one transaction. Throws
// DatabaseError when the write fails (nothing is then stored).
std::optional<CodeRefusal> saveCode(YearDatabase &year, const CodeEntry &entry);

// The grid's rows (numbers above 0, ordered by number) and, per category, the items its picker offers
// in the given mode with the text the picker then shows.
struct CodeListing {
    QList<CodeRow> gridRows;
    QMap<QString, QStringList> items;
    QMap<QString, QString> texts;
    int mode = 0;
};
CodeListing listCodes(const QList<CodeRow> &codes, int mode);
// The stored codes listed in the picker mode the settings hold.
CodeListing storedCodeListing(YearDatabase &year);
// The code a picker's text names in a category.
std::optional<CodeMatch> pickedCode(YearDatabase &year, const QString &category, const QString &text);
// Whether another code of the category begins with a picker's text (see longerCodeBegins).
bool typedCodeMayGrow(YearDatabase &year, const QString &category, const QString &text);

} // namespace qalvor::ledger
