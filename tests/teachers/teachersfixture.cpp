/*
 * Sets up a school year with known contents for the teacher tests and reads its tables back as
 * plain text. The constructor writes the institution's settings and the classes; after that, tests
 * add teachers and register lines directly, without the checks that the teacher functions make.
 * The reading methods go through rowsOf(), so a stored row can be compared with a single string.
 * Apart from the folder and the context, the state lives in the database, which is why the methods
 * can be const.
 */
#include "teachersfixture.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::test::teachers {
// Values are bound to the question marks in order. A NULL and an empty string both come out as an
// empty field, and a "|" inside a value is not escaped.
QStringList rowsOf(const Database &db, const QString &sql, const QVariantList &values)
{
    QStringList rows;
    QSqlQuery query = db.run(sql, values);
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        rows << fields.join(u'|');
    }
    return rows;
}

namespace {

// This order is the format that lines() and lineText() return, so moving a column changes what
// tests have to expect.
const QString kLineColumns = QStringLiteral("aut, ser, nom, cas, he1, he2, nbr, cla, mon, tot, dat, moi, prm, rtr, mois");

} // namespace

// The reference db is taken from context, so it depends on the order of the members in the header:
// folder, then context, then db.
Year::Year()
    : db(context->year().cont1())
{
    writeInstitutionSettings(db, {QStringLiteral("مدرسة النجاح"), folder.year(), QStringLiteral("30"),
                                  kYearStart.toString(Qt::ISODate), QStringLiteral("2013-06-30")});
    for (const char *name : {"A", "B", "C"}) {
        const qint64 aut = classes::insertClass(db, QLatin1String(name));
        if (QLatin1String(name) == QLatin1String("C"))
            classes::setClassState(db, aut, QStringLiteral("0"));
    }
}

void Year::setCounter(qint64 counter) const
{
    // There is no WHERE clause: whatever rows Tseries holds get the new counter.
    db.run(QStringLiteral("UPDATE Tseries SET mtr = ?"), {counter});
}

qint64 Year::counter() const
{
    return db.value(QStringLiteral("SELECT mtr FROM Tseries")).toLongLong();
}

// Phone, subject and date are fixed, and the tests' expected rows repeat them. The serial is not
// checked, so a test can store duplicates or, with act "0", a deleted teacher.
qint64 Year::teacher(const QString &ser, const QString &nom, const QString &act) const
{
    return db.insert(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, mat, dat, adr, act) "
                                    "VALUES (?, ?, '0550', 'رياضيات', '2012-09-20', '', ?)"),
                     {ser, nom, act});
}

qint64 Year::line(const QString &ser, const QString &cas, const QDate &dat, const QString &cla, const QString &mon,
                  const QString &nbr, const QString &he1, const QString &he2, const QString &moi, const QString &prm,
                  const QString &rtr) const
{
    qalvor::teachers::registers::storage::LineValues values;
    values.ser = ser;
    values.nom = QStringLiteral("أستاذ ") + ser;
    values.cas = cas;
    values.he1 = he1;
    values.he2 = he2;
    values.nbr = nbr;
    values.cla = cla;
    values.mon = mon;
    // The amount is copied as it stands, not multiplied by the count: an hourly line of 2 at 100
    // is stored with tot 100. A percentage line gets "0".
    values.tot = cas == QLatin1String("p") ? QStringLiteral("0") : mon;
    values.dat = dat;
    values.moi = moi;
    values.prm = prm;
    values.rtr = rtr;
    // The month number follows the date and is independent of the month text in moi.
    values.mois = dat.month();
    return qalvor::teachers::registers::storage::insertLine(db, values);
}

QStringList Year::lines() const
{
    return rowsOf(db, QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM Tpresences ORDER BY aut"));
}

QString Year::lineText(qint64 aut) const
{
    // value(0) on an empty list gives an empty string, where first() would need a row to be there.
    return rowsOf(db, QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM Tpresences WHERE aut = ?"), {aut})
        .value(0);
}

QStringList Year::teachers() const
{
    return rowsOf(db, QStringLiteral("SELECT ser, nom, tel, mat, dat, adr, act FROM Tprofesseurs ORDER BY aut"));
}

} // namespace qalvor::test::teachers
