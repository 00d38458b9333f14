/*
 * Runs partner saves against a fresh year folder and reads the register back after them. One group
 * of cases covers forms that must be refused, another plays series of adds and edits against the
 * limit of 100, and the last follows the stored fields of single partners. The series are written
 * as short step texts, which runStep turns into forms for savePartner. An empty result from
 * savePartner means that the partner was saved.
 */
#include "administration/administrationtexts.h"
#include "administration/partnerregister.h"
#include "administration/partnerstorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;

namespace {

// Returns the share texts in the order of listPartners, the same order that the positions in
// runStep refer to. Texts are compared, not numbers, so the stored form counts as well.
QStringList storedShares(const Database &db)
{
    QStringList shares;
    for (const PartnerRecord &partner : listPartners(db))
        shares << partner.pou;
    return shares;
}

// "+30" adds a partner with the share 30; "2=40" gives the second partner in stored order the share 40.
// A trailing "!" expects the save to be refused as an unchosen share.
bool runStep(YearDatabase &year, QString step)
{
    // The mark is cut from the local copy before parsing: "+21.5!" becomes an add of "21.5" that
    // must fail.
    const bool refused = step.endsWith(u'!');
    if (refused)
        step.chop(1);
    // Name and phone are valid and there is no key, so the form adds a partner and only the share
    // can be refused.
    PartnerForm form{QStringLiteral("شريك"), QString(), QStringLiteral("1"), std::nullopt};
    if (step.startsWith(u'+')) {
        form.share = step.mid(1);
    } else {
        const QStringList parts = step.split(u'=');
        // Positions start at 1, so "2=40" takes the entry at index 1. The partner must exist
        // already, since at() does not accept an index outside the list.
        form.key = listPartners(year.cont1()).at(parts.at(0).toInt() - 1).aut;
        form.share = parts.at(1);
    }
    const auto refusal = savePartner(year, form);
    // A refusal for any other reason fails the step, even one marked with "!".
    if (refusal && refusal->message != texts::kChoosePartnerShare)
        return false;
    // The step holds when refusal and expectation agree, so a save that goes through against a "!"
    // fails too.
    return refusal.has_value() == refused;
}

} // namespace

class PartnerRegisterTest : public QObject {
    Q_OBJECT
private slots:
    // Each row spoils one field and leaves the other two valid, so message and focus can be traced
    // to that field.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("name of blanks") << "  " << "10" << "1" << texts::kEnterPartnerName << int(PartnerRefusal::Field::Name);
        QTest::newRow("no share") << "سالم" << "" << "1" << texts::kChoosePartnerShare << int(PartnerRefusal::Field::Share);
        QTest::newRow("no phone") << "سالم" << "10" << " " << texts::kEnterPartnerPhone << int(PartnerRefusal::Field::Phone);
        // 10.05 lies between two tenths, and the shares on offer go in steps of 0.1.
        QTest::newRow("share not on the list") << "سالم" << "10.05" << "1" << texts::kChoosePartnerShare << int(PartnerRefusal::Field::Share);
        QTest::newRow("share over 100") << "سالم" << "100.1" << "1" << texts::kChoosePartnerShare << int(PartnerRefusal::Field::Share);
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, share);
        QFETCH(QString, phone);
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        const auto refusal = savePartner(context->year(), {name, share, phone, std::nullopt});
        QVERIFY(refusal);
        QTEST(refusal->message, "message");
        QTEST(int(refusal->focus), "focus");
        // A refusal must come before anything is written.
        QVERIFY(listPartners(db).isEmpty());
    }

    // The shares never add up to more than 100, whatever the order of adds and edits; a refused save
    // changes nothing.
    void sharesStayWithinWhole_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shares");
        // 30 + 48.6 = 78.6 leaves 21.4, so 21.5 is refused and 21.4 fits exactly. With 100 given,
        // 0.1 is too much, but a partner with 0 can still be added.
        QTest::newRow("fill to 100, then only 0") << QStringList{"+30", "+48.6", "+21.5!", "+21.4", "+0.1!", "+0"}
                                                  << QStringList{"30", "48.6", "21.4", "0"};
        // The partner's old share is left out of the sum during an edit, or "1=30" would fail at a
        // total of 100. 30.1 + 70 exceeds the whole; once the second partner drops to 60, the
        // first can take 40.
        QTest::newRow("an edit frees its own share") << QStringList{"+30", "+70", "1=30", "2=70", "1=30.1!", "2=60", "1=40"}
                                                     << QStringList{"40", "60"};
        QTest::newRow("a partner takes the whole") << QStringList{"+100", "1=100", "+0", "2=0.1!"} << QStringList{"100", "0"};
    }
    void sharesStayWithinWhole()
    {
        QFETCH(QStringList, steps);
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // The steps build on each other, so the loop stops at the first wrong one and reports its
        // text.
        for (const QString &step : steps)
            QVERIFY2(runStep(context->year(), step), qPrintable(step));
        QTEST(storedShares(db), "shares");
    }

    // A new partner's number is his own key, unprotected; an edit changes name, share and phone in
    // place; an edit of a partner gone meanwhile adds him anew.
    void addsAndEdits()
    {
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // The blanks and the line break around name and phone must be gone when the partner is
        // read back.
        QVERIFY(!savePartner(context->year(), {QStringLiteral(" سالم\n"), QStringLiteral("30"), QStringLiteral(" 22 "), std::nullopt}));
        // Same name and phone as before: this must become a second partner, not an edit of the
        // first, because only the key decides.
        QVERIFY(!savePartner(context->year(), {QStringLiteral("سالم"), QStringLiteral("20"), QStringLiteral("22"), std::nullopt}));
        QList<PartnerRecord> partners = listPartners(db);
        QCOMPARE(partners.size(), 2);
        QCOMPARE(partners.at(0).nom, QStringLiteral("سالم"));
        QCOMPARE(partners.at(0).tel, QStringLiteral("22"));
        QSqlQuery query = db.run(QStringLiteral("SELECT aut, mtr, act, mot FROM Tpartenaires"));
        while (query.next()) {
            QCOMPARE(query.value(1).toLongLong(), query.value(0).toLongLong());
            QCOMPARE(query.value(2).toString(), QStringLiteral("0"));
            QVERIFY(query.value(3).isNull());
        }

        // The key points at the first partner, so the list does not grow. The new share fits, as
        // 50 + 20 = 70.
        QVERIFY(!savePartner(context->year(), {QStringLiteral("علي"), QStringLiteral("50"), QStringLiteral("33"), partners.at(0).aut}));
        // No partner has the key 9999, so the form is stored as a third partner, at the end of the
        // list.
        QVERIFY(!savePartner(context->year(), {QStringLiteral("عمر"), QStringLiteral("5"), QStringLiteral("44"), 9999}));
        partners = listPartners(db);
        QCOMPARE(partners.size(), 3);
        QCOMPARE(partners.at(0).nom, QStringLiteral("علي"));
        QCOMPARE(partners.at(0).pou, QStringLiteral("50"));
        QCOMPARE(partners.at(0).tel, QStringLiteral("33"));
        QCOMPARE(partners.at(2).nom, QStringLiteral("عمر"));
    }
};

QALVOR_TEST(PartnerRegisterTest)
#include "partnerregister_test.moc"
