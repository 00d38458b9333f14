#pragma once

#include "core/appcontext.h"
#include "support/testfolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qalvor {
class Database;
}

// A school year with classes A (active), B (active) and C (disabled), and the rows that belong to a
// student, written straight into the year's files for the record and search tests.
namespace qalvor::test::recordfixture {

// The rows a query gives, each as its cells joined with "|", sorted.
QStringList rowsOf(const Database &db, const QString &select);

struct Student {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString tel = QStringLiteral("0550");
    QString dat = QStringLiteral("2012-10-01");
    QString sex = QStringLiteral("ذكر");
    QString act = QStringLiteral("1");
    QByteArray pho = QByteArrayLiteral("01");
};

struct Year {
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db;
    qint64 classA = 0;
    qint64 classB = 0;

    Year();
    qint64 student(const Student &student) const;
    void identity(const QString &ser, const QString &cla, const QString &num) const;
    void mark(const QString &cla, const QString &num, const QString &mat) const;
    void absence(const QString &cla, const QString &num) const;
    void reportCard(const QString &cla, const QString &mtr, const QString &ser) const;
    void setNextDeleted(long long nes) const;

    // "cla|num|mat" of every marks row, "cla|num" of every absence, "cla|mtr|numm|ser" of every
    // report card, "ser|cla|num|ncla" of every identity row; each sorted.
    QStringList marks() const;
    QStringList absences() const;
    QStringList reportCards() const;
    QStringList identities() const;
    // Every row of the tables a record operation writes, for before-and-after comparisons.
    QStringList everything() const;
};

} // namespace qalvor::test::recordfixture
