/*
 * Prepares the school year in which the pay tests run and writes rows straight into its tables.
 * The constructor sets the year's dates, percent and teachers' code; the writers then add one row
 * per call, and a test calls them before it reads dues or pays.
 */
#include "payyear.h"

#include "ledger/ledgertexts.h"
#include "support/cashopening.h"

namespace qalvor::test {

PayYear::PayYear()
{
    const Database &d = db();
    d.run(QStringLiteral("UPDATE Tseries SET dat = '2012-09-15', dtf = '2013-09-14', cdc = 1, pou = '30'"));
    d.run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (21, 'أجور الأساتذة', ?, '')"),
          {ledger::texts::kTeachers});
}

void PayYear::teacher(const QString &ser, const QString &nom, const QString &tel, const QString &act)
{
    db().run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, mat, dat, adr, act) VALUES (?, ?, ?, '', '2012-09-15', '', ?)"),
             {ser, nom, tel, act});
}

void PayYear::line(const QString &csv)
{
    // "0000001,p,A,10,2,500,500" stores 2 in nbr and "0" in tot; with "h" the 2 would go to tot
    // and "0" to nbr. Without an eighth field the date is 2012-10-01.
    const QStringList f = csv.split(u',');
    const bool percentage = f.at(1) == QLatin1String("p");
    const QString dat = f.size() > 7 ? f.at(7) : QStringLiteral("2012-10-01");
    db().run(QStringLiteral("INSERT INTO Tpresences (ser, nom, cas, he1, he2, nbr, cla, mon, tot, dat, moi, prm, rtr, mois) "
                            "VALUES (?, '', ?, '', '', ?, ?, '', ?, ?, '', ?, ?, ?)"),
             {f.at(0), f.at(1), percentage ? f.at(4) : QStringLiteral("0"), f.at(2), percentage ? QStringLiteral("0") : f.at(4),
              dat, f.at(5), f.at(6), f.at(3).toInt()});
}

void PayYear::studentPay(const QString &csv)
{
    // The amount goes into both mon and pay, with res 0, so the payment leaves nothing open.
    const QStringList f = csv.split(u',');
    db().run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, mois, dat) "
                            "VALUES ('0000001', ?, '1', '', '0', '0', '', '1', ?, ?, ?, '0', ?, '2012-10-01')"),
             {f.at(0), f.at(2), f.at(3), f.at(3), f.at(1).toInt()});
}

void PayYear::open(const QString &cash)
{
    openYearWith(db(), QDate(2012, 9, 15), cash);
}

QVariant PayYear::value(const QString &sql, const QVariantList &values)
{
    return db().value(sql, values);
}

} // namespace qalvor::test
