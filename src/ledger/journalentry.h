#pragma once

#include "core/money.h"
#include "ledger/operationtable.h"

#include <QList>
#include <QString>

// An operation's entry in the journal: its lines by meaning, whatever columns hold them.
namespace qalvor::ledger {

struct JournalLine {
    Side side = Side::Debit;
    QString account;
    Money amount;
};

struct JournalEntry {
    long long ord = 0;
    // The cash line the entry books; 0 for the entry of a reversal, which books no line.
    qint64 aut = 0;
    QString text;
    QString date;
    QString time;
    QString user;
    QList<JournalLine> lines;

    // Sums of the debit and credit lines.
    Money debit() const;
    Money credit() const;
    bool balances() const { return !lines.isEmpty() && debit() == credit(); }
    // The lines that take this entry back: every line on the other side, debit lines first, each side
    // in its stored order.
    QList<JournalLine> swappedLines() const;
};

} // namespace qalvor::ledger
