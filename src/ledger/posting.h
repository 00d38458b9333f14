#pragma once

#include "core/money.h"
#include "ledger/cashlinestorage.h"
#include "ledger/operationtable.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace qalvor {
class Database;
}

// The one posting service: every money operation of the school is booked here, in one transaction,
// from the operation table, what the page gives and the rows of the page tables its tab owns.
namespace qalvor::ledger {

using Fields = QMap<Field, QString>;

// A refusal of a check: the message, the input to focus and whether the message reads right to left.
struct Refusal {
    QString message;
    Field focus = Field::None;
    bool rightToLeft = false;
};

// What the page rows of a booked operation take from the booking.
struct Booked {
    Operation operation = Operation::Expense;
    Fields fields;     // trimmed, the receipt number read
    qint64 aut = 0;    // the cash line's number, carried by every page row
    QString amount;    // shortest form
    QString date;
    QString time;
    QString user;
    QString statement; // the statement of the code booked
};

// The part of a booking that belongs to the tab owning the page tables: its checks on them (made
// before the ledger's own, inside the transaction) and the rows it writes.
struct PageWork {
    std::function<std::optional<Refusal>(const Database &, Operation, const Fields &, Money amount)> check;
    std::function<void(const Database &, const Booked &)> write;
};

struct PostingRequest {
    Form form = Form::Expense;
    Fields fields;
    QDate date;
    PageWork pages;
};

// Who books and when: the operator of status-bar panel 11 and the one moment of the operation.
struct Booker {
    QString user;
    QDateTime now;
};

struct Outcome {
    enum class Status { Done, Refused, Failed, NotFound };
    Status status = Status::Failed;
    QString message;
    Field focus = Field::None;
    bool rightToLeft = false;
    qint64 aut = 0;
    QString balance; // Tseries.cca after the operation
    QString receipt; // the receipt number as booked (student payment)

    bool done() const { return status == Status::Done; }
};

// The steps after which a test may make the booking fail.
enum class Step { CashLine, FirstJournalLine, Journal, Counters, PageRows };
using StepHook = std::function<void(Step)>;

// Books the operation on a connection with the cards database attached. A refusal and a failure leave
// every table as it was; a failure carries the shared write-failure message.
Outcome post(const Database &db, const PostingRequest &request, const Booker &booker, const StepHook &hook = {});
// The same under the given rule, which the form's operation must be.
Outcome postUnder(const Database &db, const OperationRule &rule, const PostingRequest &request, const Booker &booker,
                  const StepHook &hook = {});

// The school-year date check of an operation date: the refusal text, or empty when the date passes.
QString dateRefusal(const QDate &date, const QDate &today, const Counters &counters);

// The check a booking adds to its transaction: the operation's journal entry balances, and the cash
// balance moved by exactly the expected amount and stays at or above 0. A broken rule gives the
// shared write-failure message, which refuses the commit.
std::optional<QString> bookingRefusal(const Database &db, long long ord, const QString &ccaBefore, Money expectedMove);

// What the office is told when a booking failed: the database layer's words, else the shared
// write-failure message.
QString failureMessage(const std::exception &error);

} // namespace qalvor::ledger
