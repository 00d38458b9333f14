/*
 * Fills a fresh year database with the settings, classes, payments, register lines and expenses
 * that the accounting tests calculate from. Year lays the base and offers one writer for each kind
 * of row; School calls these writers with a fixed set of figures. Changing a figure or a date
 * there shifts the results of the tests that build on it.
 */
#include "revenuefixture.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/schoolmonths.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "teachers/registerstorage.h"

namespace qalvor::test::accounting {

// db refers to a connection owned by context, so folder, context and db must stay declared in this
// order, in which C++ initialises them.
Year::Year(const QString &startDate)
    : db(context->year().cont1())
{
    writeInstitutionSettings(db, {QStringLiteral("مدرسة النجاح"), folder.year(), QStringLiteral("30"), startDate,
                                  QStringLiteral("2013-09-30")});
    for (const char *name : {"A", "B", "C"}) {
        const qint64 aut = classes::insertClass(db, QLatin1String(name));
        if (QLatin1String(name) == QLatin1String("C"))
            classes::setClassState(db, aut, QStringLiteral("0"));
    }
}

// moi holds the month's name or the word for registration, while mois holds the month's number in
// both cases.
void Year::payment(const QString &cla, int mois, const QString &moi, const QString &pay, const QDate &dat) const
{
    db.run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, moi, pay, mois, dat) "
                          "VALUES ('0000001', ?, '1', 'تلميذ', ?, ?, ?, ?)"),
           {cla, moi, pay, mois, dat.toString(Qt::ISODate)});
}

void Year::line(const QString &cla, const QString &cas, int mois, const QString &tot, const QString &nbr,
                const QString &prm, const QString &rtr) const
{
    teachers::registers::storage::LineValues values;
    values.ser = QStringLiteral("0000001");
    values.nom = QStringLiteral("أستاذ");
    values.cas = cas;
    values.nbr = nbr;
    values.cla = cla;
    values.mon = tot;
    values.tot = tot;
    // October to December belong to 2012 and the other months to 2013: 11 gives 2012-11-01 and 1
    // gives 2013-01-01.
    values.dat = QDate(mois >= 10 ? 2012 : 2013, mois, 1);
    values.moi = schoolmonths::nameOf(mois);
    values.prm = prm;
    values.rtr = rtr;
    values.mois = mois;
    teachers::registers::storage::insertLine(db, values);
}

void Year::expense(const QString &mon, const QDate &dat) const
{
    // Every expense gets aut 1, so tests cannot tell expenses apart by it.
    db.run(QStringLiteral("INSERT INTO Tdepenses (aut, dec, mon, dat) VALUES (1, 'مصروف', ?, ?)"),
           {mon, dat.toString(Qt::ISODate)});
}

School::School()
{
    const QString registration = QStringLiteral("التسجيل");
    // With the payment below, class A reaches 250 + 150 = 400 for November.
    payment("A", 11, schoolmonths::nameOf(11), "250", QDate(2012, 11, 3));
    // Paid in December for November: it counts in November.
    payment("A", 11, schoolmonths::nameOf(11), "150", QDate(2012, 12, 2));
    payment("A", 1, schoolmonths::nameOf(1), "200", QDate(2013, 1, 5));
    payment("A", 12, registration, "50", QDate(2012, 12, 10));
    payment("B", 11, schoolmonths::nameOf(11), "200", QDate(2012, 11, 10));
    payment("B", 2, schoolmonths::nameOf(2), "100", QDate(2013, 2, 3));
    payment("B", 11, registration, "30", QDate(2012, 11, 5));
    // A class name no class bears any more.
    payment("Z", 11, schoolmonths::nameOf(11), "999", QDate(2012, 11, 5));

    line("A", "p", 11, "0", "2");
    line("A", "h", 11, "100");
    // The "0" for nbr is spelled out just to reach the arguments after it, prm 20 and rtr 10.
    line("A", "m", 1, "200", "0", "20", "10");
    line("B", "m", 11, "50");
    line("B", "m", 2, "50");

    // Over the year the expenses come to 160. From December to June they come to 70 + 50 = 120.
    expense("40", QDate(2012, 11, 20));
    expense("70", QDate(2013, 1, 15));
    expense("50", QDate(2013, 3, 1));
}

void logInWithAccounting(AppContext &context)
{
    Session &session = context.session();
    session.setPanel(Session::RightAccounting, QStringLiteral("1"));
    session.setPanel(Session::User, QStringLiteral("admin"));
    session.setLoggedIn(true);
}

} // namespace qalvor::test::accounting
