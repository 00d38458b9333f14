/*
 * Builds the timed actions of the teachers' payments around the first percentage teacher found in
 * the school. The teacher and the payment code are settled before any timing, and a missing
 * teacher or a refused booking throws. The two reading actions have plain queries as floors.
 * Payment and reversal share a list of payment numbers, so the reversal takes back what the
 * payment action has booked.
 */
#include "teacherpaylines.h"

#include "benchstorage.h"
#include "plainsqlite.h"
#include "schoolgenerator.h"
#include "schoolstorage.h"

#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "teacherpay/teacherdues.h"
#include "teacherpay/teacherfollowup.h"
#include "teacherpay/teacherpayments.h"

#include <memory>
#include <stdexcept>

namespace qalvor::bench {
namespace {

// Takes a QString so that a refused booking's own message can be carried into the exception.
void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error("teacher pay: " + what.toStdString());
}

} // namespace

std::vector<TimedAction> teacherPayActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace teacherpay;
    // Rows with cas 'p' are percentage lines; the lowest rowid makes the choice the same at every
    // run on the same school.
    const QStringList percentage =
        plain.connection().column(QStringLiteral("SELECT ser FROM Tpresences WHERE cas = 'p' ORDER BY rowid LIMIT 1"));
    // Must come before first(), which needs a list that is not empty.
    require(!percentage.isEmpty(), QStringLiteral("the school has no percentage teacher"));
    const QString ser = percentage.first();
    const auto teacher = teacherBySerial(context.year(), ser);
    require(teacher.has_value(), QStringLiteral("percentage teacher not found"));
    const QDate from = yearStart();
    const QDate to = from.addYears(1).addDays(-1);
    // A school generated before it had a teachers' code gets it here, in the copy the measures write.
    const QString code = QStringLiteral("21");
    // Added only when the lookup finds none, so a school that has the code does not get it twice.
    // The payments below are booked under this same 21.
    if (!ledger::findCode(context.year().cont1(), ledger::texts::kTeachers, code))
        storage::addCode(context.year().cont1(), code.toInt(), QStringLiteral("أجور الأساتذة"), ledger::texts::kTeachers);
    // The time is taken once, so all bookings of a run carry the same one.
    const ledger::Booker booker{kSchoolUser, context.now()};
    // Numbers of the payments not yet taken back. It is held by a shared pointer because the
    // actions are copied into std::function and must still work on one list.
    auto paid = std::make_shared<QList<qint64>>();
    const auto pay = [&context, teacher, booker, paid] {
        const ledger::Outcome outcome =
            payTeacher(context.year(),
                       {QStringLiteral("21"), teacher->ser, teacher->ser, teacher->nom, QStringLiteral("25"), schoolToday()},
                       booker);
        // Checked before the number is kept, so the list holds only payments that were really
        // booked.
        require(outcome.done(), outcome.message);
        paid->append(outcome.aut);
    };
    return {
        {"a percentage teacher's dues for the year",
         [&context, ser] { duesOf(context.year(), ser, ExactNumber(30)); },
         [&plain, ser] {
             plain.connection().readAll(QStringLiteral("SELECT * FROM Tpresences WHERE ser = ? ORDER BY mois, rowid"), {ser});
             // The student account rows of the classes where this teacher has a percentage line;
             // IS NOT also keeps rows whose moi is null.
             plain.connection().readAll(
                 QStringLiteral("SELECT cla, mois, pay FROM Tcompteetudiants WHERE moi IS NOT 'التسجيل' AND cla IN "
                                "(SELECT cla FROM Tpresences WHERE ser = ? AND cas = 'p')"),
                 {ser});
         },
         Goal{50, 0}},
        {"every teacher's balance over the year",
         [&context, from, to] { balancesBetween(context.year(), from, to); },
         [&plain, from, to] {
             plain.connection().readAll(QStringLiteral("SELECT ser, tot, prm, rtr FROM Tpresences WHERE dat >= ? AND dat <= ?"),
                                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
         },
         Goal{200, 0}},
        {"one teacher payment", pay, {}, Goal{0, 2}},
        {"one teacher payment taken back",
         [&context, teacher, booker, paid, pay] {
             // With no payment left, one is booked first, and that run then times both. After five
             // payments, the first five reversals take them back newest first and a sixth books
             // its own.
             if (paid->isEmpty())
                 pay();
             const ledger::Outcome outcome = reversePayment(context.year(), paid->takeLast(), teacher->ser, booker);
             require(outcome.done(), outcome.message);
         },
         {}, Goal{0, 2}},
    };
}

} // namespace qalvor::bench
