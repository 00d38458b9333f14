/*
 * Puts classes, students and report cards into a working year's databases and reads them back for
 * the class tests. Values are bound to the statements, while table and column names are joined
 * into the SQL text, because SQL has no placeholders for identifiers. Helpers given a "cards."
 * table need a connection that has the cards database attached. The writer and the reader of
 * report cards share one list of block fields, so both agree on names and order.
 */
#include "classfixture.h"

#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>

#include <stdexcept>

namespace qalvor::test {
namespace {

// For k = 2 this gives mat2, cof2, md2, e12, e22, e32, mm2. The subject name must stay first:
// storeReportCard treats index 0 apart from the rest.
QStringList blockFields(int k)
{
    const QString n = QString::number(k);
    return {"mat" + n, "cof" + n, "md" + n, "e1" + n, "e2" + n, "e3" + n, "mm" + n};
}

} // namespace

qint64 storeClass(const Database &db, const QString &name, const QString &act)
{
    const qint64 aut = classes::insertClass(db, name);
    classes::setClassState(db, aut, act);
    return aut;
}

void storeStudent(const Database &db, const QString &className, const QString &number, const QString &act)
{
    db.run("INSERT INTO Tetudiants (cla, num, nom, act) VALUES (?, ?, ?, ?)",
           {className, number, "student " + number, act});
}

void storeRowNaming(const Database &db, const QString &table, const QString &className, const QString &column)
{
    db.run("INSERT INTO " + table + " (" + column + ") VALUES (?)", {className});
}

int rowsNaming(const Database &db, const QString &table, const QString &className, const QString &column)
{
    return db.value("SELECT count(*) FROM " + table + " WHERE " + column + " = ?", {className}).toInt();
}

QStringList columnsNamed(const QString &stem, bool withClassColumn)
{
    // The anchors make "mat" match mat and mat20 but not a longer word that merely starts with it.
    // The stem goes in unescaped, so it is read as part of the pattern.
    const QRegularExpression name('^' + stem + "[0-9]*$");
    QStringList found;
    for (const schema::Kind kind : {schema::Kind::Year, schema::Kind::Cards}) {
        for (const schema::Table &table : schema::tablesOf(kind)) {
            const QString tableName = (kind == schema::Kind::Cards ? "cards." : "") + QString(table.name);
            bool hasClass = false;
            QStringList columns;
            // Matches are held back per table, since the cla column may come after them; whether
            // the table qualifies is known only once the loop ends. Only the exact name cla
            // counts, not cla10.
            for (const schema::Column &column : table.columns) {
                hasClass = hasClass || QLatin1String(column.name) == QLatin1String("cla");
                if (column.type == schema::ColumnType::Text && name.match(column.name).hasMatch())
                    columns << tableName + '.' + column.name;
            }
            if (!withClassColumn || hasClass)
                found << columns;
        }
    }
    return found;
}

qint64 storeReportCard(const Database &db, const QString &className, const QStringList &subjects)
{
    const qint64 card = db.insert("INSERT INTO cards.Tbulletin (cla) VALUES (?)", {className});
    for (int k = 1; k <= subjects.size(); ++k) {
        // A null name skips its block without shifting the later ones: {"A", QString(), "B"} fills
        // blocks 1 and 3. An empty but non-null name is still written.
        if (subjects.at(k - 1).isNull())
            continue;
        QStringList assignments;
        QVariantList values;
        const QStringList fields = blockFields(k);
        for (int f = 0; f < fields.size(); ++f) {
            assignments << fields.at(f) + " = ?";
            // The block number is cut off by its digit count: in block 12 the column e112 loses
            // two characters and holds "<subject>/e1".
            values << (f == 0 ? subjects.at(k - 1) : subjects.at(k - 1) + '/' + fields.at(f).chopped(QString::number(k).size()));
        }
        // The key goes last, because the WHERE placeholder follows the seven assignments.
        values << card;
        db.run("UPDATE cards.Tbulletin SET " + assignments.join(", ") + " WHERE num = ?", values);
    }
    return card;
}

QStringList reportCardBlock(const Database &db, qint64 card, int k)
{
    const auto row = db.firstRow("SELECT " + blockFields(k).join(", ") + " FROM cards.Tbulletin WHERE num = ?", {card});
    // Throwing keeps a missing card from being mistaken for an empty block.
    if (!row)
        throw std::runtime_error("no such report card");
    QStringList values;
    for (int f = 0; f < row->count(); ++f)
        values << row->value(f).toString();
    return values;
}

void removeCardsFile(AppContext &context)
{
    // Closing comes first: an open database file may refuse deletion or stay readable through the
    // old connection.
    context.year().close();
    const QString path = yearfiles::cardsDatabase(context.folder(), context.session().workingYear());
    // QFile::remove also returns false when the file does not exist, so a cards database that was
    // never created stops the test here.
    if (!QFile::remove(path))
        throw std::runtime_error("cannot remove the cards database");
}

} // namespace qalvor::test
