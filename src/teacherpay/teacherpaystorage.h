#pragma once

#include "core/amountgroups.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qalvor {
class Database;
}

// The teachers' pay slips Tpayprofesseurs, each carrying its cash line's aut, and the three print
// tables of the teachers' tab in the cards database (Tprofpaspaye, Tprofpourcentage, Tpayprof).
namespace qalvor::teacherpay {

struct TeacherPayRow {
    qint64 aut = 0;
    QString ser;
    QString nom;
    QString mon;
    QString dat;
    QString heu;
    QString ger;
};

void addTeacherPay(const Database &db, const TeacherPayRow &row);
void removeTeacherPay(const Database &db, qint64 aut);
bool teacherPayStored(const Database &db, qint64 aut);

// The teacher's slips in table order; only those dated from `from` to `to` (both days included) when
// a period is given.
QList<TeacherPayRow> teacherPays(const Database &db, const QString &ser);
QList<TeacherPayRow> teacherPaysBetween(const Database &db, const QString &ser, const QDate &from, const QDate &to);
// Every teacher's slips dated in the period: serial and amount, in table order.
QList<TeacherPayRow> paysBetween(const Database &db, const QDate &from, const QDate &to);

// The print tables, each refilled whole (the caller holds the transaction); `db` has the cards
// database attached as "cards". Rows carry their values in the table's column order.
void refillUnpaidPrint(const Database &db, const QList<QVariantList> &rows);
void refillPercentagePrint(const Database &db, const QList<QVariantList> &rows);
void refillBalancesPrint(const Database &db, const QList<QVariantList> &rows);

// The print tables' names, as their reports read them.
QString unpaidTable();
QString percentageTable();
QString balancesTable();

// The rows dated from `from` to `to`, both days included, grouped by amount (the kind is empty).
QList<AmountGroup> teacherPayGroups(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::teacherpay
