/*
 * Adds, renames and switches classes. Conditions are checked before the first write, and a return
 * before commit leaves nothing stored. Renaming and switching read the stored row to learn the
 * class's current name, because other tables refer to a class by name and not by key.
 */
#include "classes/classregister.h"

#include "classes/classestexts.h"
#include "classes/classreferencestorage.h"
#include "classes/studentupkeep.h"
#include "core/database.h"
#include "core/gridsort.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::classes {

QString stateWord(const QString &act)
{
    return act == QLatin1String("1") ? texts::kActiveWord : texts::kDisabledWord;
}

QString switchedState(const QString &shownWord)
{
    // stateWord yields just two words, so an empty state shows as disabled and switches to "1".
    return shownWord == texts::kActiveWord ? QStringLiteral("0") : QStringLiteral("1");
}

QList<ClassRow> inGridOrder(QList<ClassRow> rows)
{
    std::sort(rows.begin(), rows.end(),
              [](const ClassRow &a, const ClassRow &b) { return gridsort::lessThan(a.name, b.name); });
    return rows;
}

QString typedClassName(const QString &typed)
{
    return typed.trimmed();
}

RegisterOutcome addClass(YearDatabase &year, const QString &name)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    if (classByName(db, name))
        return RegisterOutcome::NameTaken;
    insertClass(db, name);
    transaction.commit();
    return RegisterOutcome::Done;
}

RegisterOutcome renameClass(YearDatabase &year, qint64 key, const QString &name)
{
    const Database &db = year.cont1();
    // Rows in other tables are found by class name, so two classes with one name could no longer
    // be told apart there.
    if (classNameTakenByOther(db, name, key))
        return RegisterOutcome::NameTaken;
    const auto row = classByKey(db, key);
    if (!row)
        return RegisterOutcome::NotFound;
    // Saving an unchanged name does not need the cards database, so it works even when that file
    // cannot be opened.
    const bool nameChanges = row->name != name;
    if (nameChanges) {
        // The cards database joins the connection before the transaction: SQLite attaches no file
        // inside one.
        try {
            year.withCards();
        } catch (const DatabaseError &error) {
            qWarning("cards database unavailable: %s", error.what());
            return RegisterOutcome::CardsUnavailable;
        }
    }
    Transaction transaction(db);
    setClassName(db, key, name);
    // row was read before setClassName, so row->name is still the old name that the references
    // hold.
    if (nameChanges)
        renameClassReferences(db, row->name, name);
    transaction.commit();
    return RegisterOutcome::Done;
}

RegisterOutcome setClassActive(YearDatabase &year, qint64 key, const QString &act, const StudentUpkeep &upkeep)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    const auto row = classByKey(db, key);
    if (!row)
        return RegisterOutcome::NotFound;
    upkeep.classStateChanged(db, row->name, act);
    setClassState(db, key, act);
    transaction.commit();
    return RegisterOutcome::Done;
}

} // namespace qalvor::classes
