/*
 * Builds a small school year in a test database, so that the partner tests can check profits
 * against figures worked out by hand. The Year constructor stores the settings and the classes
 * first; School and EvenSchool then add their payments, register lines and expenses through the
 * same helpers. A test adds its partners' cash movements itself. Expenses and movements share one
 * running number.
 */
#include "partnersfixture.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/schoolmonths.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "expenses/expensestorage.h"
#include "fees/accountstorage.h"
#include "partnercash/partnercashstorage.h"
#include "teachers/registerstorage.h"
#include "teachers/teacherstorage.h"

namespace qalvor::test::partners {

Year::Year(const QString &percent)
    : db(context->year().cont1())
{
    writeInstitutionSettings(db, {QStringLiteral("مدرسة النجاح"), folder.year(), percent, QStringLiteral("2012-10-01"),
                                  QStringLiteral("2013-09-30")});
    for (const char *name : {"A", "B", "C"}) {
        const qint64 aut = classes::insertClass(db, QLatin1String(name));
        // The disabled class still gets a row of zeros in the month account, which november() in
        // the profit account tests expects.
        if (QLatin1String(name) == QLatin1String("C"))
            classes::setClassState(db, aut, QStringLiteral("0"));
    }
}

School::School(const QString &percent)
    : Year(percent)
{
    const QString registration = QStringLiteral("التسجيل");
    // A's two November payments make 1315; less 100 to the hourly teacher leaves 1215, and 30
    // percent of that is 364.5, expected as 364.
    payment("A", 11, schoolmonths::nameOf(11), "1000", QDate(2012, 11, 3));
    // Paid in December for November: it counts in November.
    payment("A", 11, schoolmonths::nameOf(11), "315", QDate(2012, 12, 2));
    payment("B", 11, schoolmonths::nameOf(11), "300", QDate(2012, 11, 10));
    payment("B", 11, registration, "30", QDate(2012, 11, 5));
    payment("A", 12, registration, "500", QDate(2012, 12, 1));
    payment("B", 2, schoolmonths::nameOf(2), "100", QDate(2013, 2, 3));
    // A "p" line with a total of 0 takes nothing from the remainder; it is there to give the class
    // a percentage teacher in that month.
    line("A", "p", 11, "0");
    line("A", "h", 11, "100");
    line("B", "p", 11, "0");
    line("B", "m", 11, "400");
    // The expenses stand in pairs around a month's end: 40 on 30 November counts in November, 70 a
    // day later does not; 10 and 20 do the same around February.
    expense("40", QDate(2012, 11, 30));
    expense("70", QDate(2012, 12, 1));
    expense("10", QDate(2013, 2, 28));
    expense("20", QDate(2013, 3, 1));
}

EvenSchool::EvenSchool(const QString &percent)
    : Year(percent)
{
    teachers::storage::insertTeacher(db, QStringLiteral("0000001"),
                                     {QStringLiteral("أستاذ"), QStringLiteral("0611"), QStringLiteral("مادة"),
                                      QDate(2012, 10, 1), QString()});
    const QString registration = QStringLiteral("التسجيل");
    payment("A", 10, registration, "50", QDate(2012, 10, 5));
    // At 30 percent the year gives 700 + 390 + 80 - 110 = 1060, and November alone 400 + 270 - 40
    // = 630.
    payment("A", 11, schoolmonths::nameOf(11), "1000", QDate(2012, 11, 3));
    payment("A", 1, schoolmonths::nameOf(1), "600", QDate(2013, 1, 5));
    payment("B", 11, schoolmonths::nameOf(11), "500", QDate(2012, 11, 10));
    payment("B", 2, schoolmonths::nameOf(2), "300", QDate(2013, 2, 3));
    payment("B", 2, registration, "30", QDate(2013, 2, 10));
    line("A", "p", 11, "0");
    line("A", "h", 11, "100");
    line("A", "p", 1, "0");
    line("A", "m", 1, "200");
    line("B", "m", 11, "100");
    expense("40", QDate(2012, 11, 20));
    expense("70", QDate(2013, 1, 15));
}

// The booked month and the date are given apart, so a payment can be dated outside its month. The
// text in moi is either a month's name or the registration word.
void Year::payment(const QString &cla, int mois, const QString &moi, const QString &pay, const QDate &dat) const
{
    fees::StudentAccountRow row;
    row.ser = QStringLiteral("0000001");
    row.cla = cla;
    row.num = QStringLiteral("1");
    row.nom = QStringLiteral("تلميذ");
    row.moi = moi;
    row.mon = pay;
    row.pay = pay;
    row.mois = QString::number(mois);
    row.dat = dat.toString(Qt::ISODate);
    fees::addStudentAccountRow(db, row);
}

void Year::line(const QString &cla, const QString &cas, int mois, const QString &tot) const
{
    teachers::registers::storage::LineValues values;
    values.ser = QStringLiteral("0000001");
    values.nom = QStringLiteral("أستاذ");
    values.cas = cas;
    values.nbr = QStringLiteral("2");
    values.cla = cla;
    values.mon = tot;
    values.tot = tot;
    // Months 10 to 12 fall in 2012 and the others in 2013: 11 gives 1 November 2012, 2 gives 1
    // February 2013.
    values.dat = QDate(mois >= 10 ? 2012 : 2013, mois, 1);
    values.moi = schoolmonths::nameOf(mois);
    values.prm = QStringLiteral("0");
    values.rtr = QStringLiteral("0");
    values.mois = mois;
    teachers::registers::storage::insertLine(db, values);
}

void Year::expense(const QString &mon, const QDate &dat) const
{
    expenses::ExpenseRow row;
    // Counted up before use, so the first row gets 1; movement() draws from the same counter, and
    // no number repeats within one fixture.
    row.aut = ++m_aut;
    row.dec = QStringLiteral("مصروف");
    row.mon = mon;
    row.dat = dat.toString(Qt::ISODate);
    expenses::addExpense(db, row);
}

void Year::movement(qint64 mtr, const QString &payer, const QString &mon, const QDate &dat) const
{
    // The values follow the row's field order. The name is the same for every partner, so a
    // statement has to find its partner by the number in mtr.
    partnercash::addPartnerPay(db, {++m_aut, QString::number(mtr), QStringLiteral("شريك"), mon, payer,
                                    dat.toString(Qt::ISODate), QStringLiteral("10:00")});
}

} // namespace qalvor::test::partners
