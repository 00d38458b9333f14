/*
 * Compares clockText() with the Arabic line expected for fixed moments. Qt Test calls text_data()
 * once to fill the table, then text() for each row, so a failure is reported under the row's name.
 * The seven rows meet each weekday once, but only seven of the twelve months.
 */
#include "shell/clocktext.h"
#include "support/testregistry.h"

#include <QDateTime>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;

class ClockTextTest : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        // Hours count to 24 and each part of the time takes two digits, while the day of the month
        // gets no leading zero: 5 May at 14:03:09 gives "5" and "14:03:09".
        QTest::newRow("Sunday, May") << QDateTime(QDate(2013, 5, 5), QTime(14, 3, 9))
                                     << QStringLiteral("الاحد 5 مايو 2013 : 14:03:09");
        QTest::newRow("Monday, October") << QDateTime(QDate(2012, 10, 1), QTime(10, 30, 15))
                                         << QStringLiteral("الاثنين 1 اكتوبر 2012 : 10:30:15");
        QTest::newRow("Tuesday, January") << QDateTime(QDate(2013, 1, 1), QTime(9, 5, 0))
                                          << QStringLiteral("الثلاثاء 1 يناير 2013 : 09:05:00");
        QTest::newRow("Wednesday, February 29") << QDateTime(QDate(2012, 2, 29), QTime(23, 59, 59))
                                                << QStringLiteral("الاربعاء 29 فبراير 2012 : 23:59:59");
        QTest::newRow("Thursday, August") << QDateTime(QDate(2013, 8, 15), QTime(12, 0, 0))
                                          << QStringLiteral("الخميس 15 اغسطس 2013 : 12:00:00");
        // Midnight reads 00, neither 12 nor 24.
        QTest::newRow("Friday, December, midnight") << QDateTime(QDate(2012, 12, 28), QTime(0, 0, 0))
                                                    << QStringLiteral("الجمعة 28 ديسمبر 2012 : 00:00:00");
        QTest::newRow("Saturday, September") << QDateTime(QDate(2013, 9, 7), QTime(7, 8, 9))
                                             << QStringLiteral("السبت 7 سبتمبر 2013 : 07:08:09");
    }
    void text()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(clockText(moment), text);
    }
};

QALVOR_TEST(ClockTextTest)
#include "clocktext_test.moc"
