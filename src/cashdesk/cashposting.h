#pragma once

#include "cashdesk/cashstorage.h"
#include "cashdesk/operationtable.h"
#include "core/money.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

// The one posting service: every money operation of the school is booked here, in one transaction,
// from the operation table and what the page gives.
namespace qalvor::cashdesk {

struct PostingRequest {
    Form form = Form::Expense;
    QMap<Field, QString> fields;
    QDate date;
    // Rows of the page beyond those of the operation table (a receipt's months, its print row).
    QList<PageRow> extraRows;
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

// The school-year date check of an operation date: the refusal text, or empty when the date passes.
QString dateRefusal(const QDate &date, const QDate &today, const Counters &counters);

// The check a booking adds to its transaction: the operation number has its two journal lines with
// equal amounts, and the cash balance moved by exactly the expected amount and stays at or above 0.
// A broken rule gives the shared write-failure message, which refuses the commit.
std::optional<QString> bookingRefusal(const Database &db, long long ord, const QString &ccaBefore, Money expectedMove);

// What the office is told when a booking failed: the database layer's words, else the shared
// write-failure message.
QString failureMessage(const std::exception &error);

} // namespace qalvor::cashdesk
