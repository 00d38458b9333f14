#include "core/schemacomparison.h"

#include "core/database.h"
#include "core/schemaupgrade.h"

#include <QMap>
#include <QSqlQuery>

namespace qalvor::schema {
namespace {

using Reason = DatabaseError::Reason;

struct Object {
    QString type; // table, index, trigger or view
    QString name;
    QString sql;  // the statement SQLite keeps for it
};

// type/name in lower case: SQLite's names are not case sensitive.
using Objects = QMap<QString, Object>;

QString keyOf(const QString &type, const QString &name)
{
    return type + u'/' + name.toLower();
}

// Every object of the file that has a statement of its own; an index that a table's constraint makes
// has none, and stands or falls with its table's statement.
Objects objectsOf(const Database &db)
{
    Objects objects;
    QSqlQuery query = db.run(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL"));
    while (query.next()) {
        const Object object{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
        objects.insert(keyOf(object.type, object.name), object);
    }
    return objects;
}

// The statement with its spacing evened out, so that only what it says is compared.
QString normalized(const QString &sql)
{
    QString text = sql.simplified();
    for (const QString &mark : {QStringLiteral("("), QStringLiteral(")"), QStringLiteral(",")}) {
        text.replace(u' ' + mark, mark);
        text.replace(mark + u' ', mark);
    }
    return text;
}

bool sameStatement(const QString &left, const QString &right)
{
    return normalized(left).compare(normalized(right), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<Database> emptyDatabase()
{
    return Database::open(QStringLiteral(":memory:"), Database::Mode::CreateIfMissing);
}

Objects programObjects(Kind kind)
{
    const auto db = emptyDatabase();
    create(*db, kind);
    return objectsOf(*db);
}

// What the upgrade makes of the file's tables and indexes: they are made again, empty, in memory and
// brought to the current version there.
Objects upgradedObjects(const Objects &file, Kind kind, int version)
{
    const auto db = emptyDatabase();
    for (const QString &type : {QStringLiteral("table"), QStringLiteral("index")}) {
        for (const Object &object : file) {
            if (object.type == type && !object.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                db->run(object.sql);
        }
    }
    db->setUserVersion(version);
    upgrade(*db, kind);
    return objectsOf(*db);
}

bool isVirtualTable(const Object &object)
{
    return object.type == QLatin1String("table")
        && object.sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
}

// An index that a new file keeps unique and that an upgrade may have left plain.
bool isPlainForm(Kind kind, const Object &expected, const Object &found)
{
    const QString unique = QStringLiteral("CREATE UNIQUE INDEX");
    return expected.type == QLatin1String("index") && mayStayPlain(kind, expected.name)
        && normalized(expected.sql).startsWith(unique, Qt::CaseInsensitive)
        && sameStatement(QStringLiteral("CREATE INDEX") + normalized(expected.sql).mid(unique.size()), found.sql);
}

Mismatch compared(const Objects &found, const Objects &program, Kind kind)
{
    for (const Object &object : found) {
        if (!program.contains(keyOf(object.type, object.name)))
            return {Mismatch::Kind::Foreign, object.name};
    }
    for (const Object &object : program) {
        if (object.type == QLatin1String("table") && !found.contains(keyOf(object.type, object.name)))
            return {Mismatch::Kind::MissingTable, object.name};
    }
    for (const Object &expected : program) {
        const auto it = found.constFind(keyOf(expected.type, expected.name));
        if (it == found.cend() || !(sameStatement(expected.sql, it->sql) || isPlainForm(kind, expected, *it)))
            return {Mismatch::Kind::Differs, expected.name};
    }
    return {};
}

} // namespace

Mismatch compareWithProgram(const Database &db, Kind kind)
{
    const int version = checkedVersion(db, kind);
    const Objects program = programObjects(kind);
    const Objects found = objectsOf(db);
    // What the program never makes, at any version, is refused before anything of the file is tried.
    for (const Object &object : found) {
        if (isVirtualTable(object) || !program.contains(keyOf(object.type, object.name)))
            return {Mismatch::Kind::Foreign, object.name};
    }
    if (version == currentVersion(kind))
        return compared(found, program, kind);
    try {
        return compared(upgradedObjects(found, kind, version), program, kind);
    } catch (const DatabaseError &error) {
        qWarning("schema of %s: %s", qPrintable(db.path()), error.what());
        const auto kindFound = error.reason() == Reason::Incomplete ? Mismatch::Kind::MissingTable : Mismatch::Kind::Differs;
        return {kindFound, QStringLiteral("upgrade")};
    }
}

} // namespace qalvor::schema
