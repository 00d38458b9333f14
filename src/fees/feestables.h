#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The fees' own tables: the receipts Trecus, the student account lines Tcompteetudiants and the
// receipt print rows of the cards database.
namespace qalvor::fees {

// A receipt as booked; aut is its cash line's.
struct ReceiptRow {
    qint64 aut = 0;
    QString rec;
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString mon;
    QString mois;
    QString dat;
    QString cas;
};

// A month line of a student's account. Empty texts are stored empty.
struct StudentAccountRow {
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString fra;
    QString man;
    QString cas;
    QString rec;
    QString moi;
    QString mon;
    QString pay;
    QString res;
    QString mois;
    QString dat;
};

// A row the receipt print reads.
struct ReceiptPrintRow {
    QString rec;
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString mon;
    QString mois;
    QString dat;
    QString cas;
    QString ann;
    QString eco;
    QString res;
    QString tel;
    QString obs;
};

void addReceipt(const Database &db, const ReceiptRow &row);
void addStudentAccountRow(const Database &db, const StudentAccountRow &row);
void addReceiptPrintRow(const Database &db, const ReceiptPrintRow &row);

bool receiptTaken(const Database &db, const QString &rec);
// The receipt number booked with that cash line; empty when none was.
QString receiptOfOperation(const Database &db, qint64 aut);
// Removes the receipt of that cash line with its account lines and print rows.
void removeReceiptRows(const Database &db, qint64 aut);

} // namespace qalvor::fees
