/*
 * Checks how a partner's statement password is saved and how it opens the statement. Each test
 * fills a form, passes it to savePassword() and then reads the lock back from the database, so
 * both the answer and what was stored are compared. The order of saves matters: once a partner is
 * protected, a later change needs a form marked as unlocked.
 */
#include "administration/partnerstorage.h"
#include "partners/partnerstexts.h"
#include "partners/statementpassword.h"
#include "partnersfixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::partners;
using qalvor::test::partners::School;
using Status = PasswordOutcome::Status;
using Focus = PasswordOutcome::Focus;

namespace {

// The last argument says that the partner's present password has already been given; left out, it
// is false.
PasswordForm form(std::optional<qint64> partner, const QString &password, const QString &repeat, bool protect,
                  bool unlocked = false)
{
    return {partner, password, repeat, protect, unlocked};
}

} // namespace

class StatementPasswordTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal in its order, with its message, icon and focus, and nothing written.
    void refusals_data()
    {
        QTest::addColumn<bool>("withPartner");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // The password boxes are empty here too, so getting the message about the partner shows
        // that he is checked before the password.
        QTest::newRow("no partner shown") << false << "" << "" << texts::kEnterPartnerName << int(Focus::None);
        // The two boxes agree, but nothing is left of them once the blanks are trimmed.
        QTest::newRow("blanks only") << true << "   " << "   " << texts::kEnterPassword << int(Focus::Password);
        QTest::newRow("different") << true << "abc" << "abd" << texts::kPasswordsDiffer << int(Focus::Repeat);
        QTest::newRow("letter case counts") << true << "abc" << "ABC" << texts::kPasswordsDiffer << int(Focus::Repeat);
    }

    void refusals()
    {
        QFETCH(bool, withPartner);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const School school;
        const qint64 mtr = administration::addPartner(school.db, "سالم", "50", "1");
        // The form asks for protection, so a flag still unset afterwards shows that the refusal
        // came before the write.
        const auto outcome = savePassword(school.context->year(), form(withPartner ? std::optional(mtr) : std::nullopt, password,
                                                          repeat, true));
        QCOMPARE(outcome.status, Status::Refused);
        QCOMPARE(outcome.message, message);
        QVERIFY(!outcome.warning);
        QCOMPARE(int(outcome.focus), focus);
        const auto lock = administration::statementLock(school.db, mtr);
        QVERIFY(!lock->protectedStatement);
        QVERIFY(lock->hash.isEmpty());
    }

    // Stored one way, trimmed, a fresh salt each save; only the exact text opens.
    void storedOneWay()
    {
        const School school;
        const qint64 mtr = administration::addPartner(school.db, "سالم", "50", "1");
        // With no password stored yet, no text opens the statement.
        QVERIFY(!opensStatement(school.context->year(), mtr, "pass word"));
        // The boxes differ in their outer blanks and agree once trimmed; the blank inside the
        // password is kept.
        QCOMPARE(savePassword(school.context->year(), form(mtr, "  pass word ", " pass word", true)).status, Status::Saved);
        const QString first = administration::statementLock(school.db, mtr)->hash;
        QVERIFY(administration::statementLock(school.db, mtr)->protectedStatement);
        QVERIFY(!first.contains("pass word"));
        QVERIFY(opensStatement(school.context->year(), mtr, "pass word"));
        // Trimming belongs to saving: when opening, the outer blanks count and the text is
        // refused.
        QVERIFY(!opensStatement(school.context->year(), mtr, "  pass word "));
        QVERIFY(!opensStatement(school.context->year(), mtr, "Pass word"));
        // Only one partner was added, so the next number belongs to nobody; the answer is a plain
        // no.
        QVERIFY(!opensStatement(school.context->year(), mtr + 1, "pass word"));

        // The partner is protected by now, so the form has to be marked unlocked or the save would
        // be refused.
        QCOMPARE(savePassword(school.context->year(), form(mtr, "pass word", "pass word", true, true)).status, Status::Saved);
        const QString second = administration::statementLock(school.db, mtr)->hash;
        // The same password gives another hash because of the new salt, so two hashes can't be
        // compared to tell whether the passwords are equal.
        QVERIFY(second != first);
        QVERIFY(opensStatement(school.context->year(), mtr, "pass word"));
    }

    // A protected partner: without his password nothing changes; once given, empty boxes change the
    // flag only and keep the password.
    void protectedPartner()
    {
        const School school;
        const qint64 mtr = administration::addPartner(school.db, "سالم", "50", "1");
        // A partner without protection takes his first password with no unlocking.
        QCOMPARE(savePassword(school.context->year(), form(mtr, "old", "old", true)).status, Status::Saved);
        const QString stored = administration::statementLock(school.db, mtr)->hash;

        // This form tries to change the password and drop the protection in one go; it is refused
        // with a warning, unlike the refusals above, and the old password still opens.
        const auto locked = savePassword(school.context->year(), form(mtr, "new", "new", false));
        QCOMPARE(locked.status, Status::Refused);
        QCOMPARE(locked.message, texts::kWrongPassword);
        QVERIFY(locked.warning);
        QVERIFY(opensStatement(school.context->year(), mtr, "old"));

        // Still locked, but empty boxes with protection asked for get the message about the
        // missing password, not the one about a wrong password.
        QCOMPARE(savePassword(school.context->year(), form(mtr, "", "", true)).message, texts::kEnterPassword);
        // A single blank counts as empty. Unlocked and with protection off, the save clears the
        // flag and leaves the stored hash as it was.
        QCOMPARE(savePassword(school.context->year(), form(mtr, " ", "", false, true)).status, Status::Saved);
        const auto lock = administration::statementLock(school.db, mtr);
        QVERIFY(!lock->protectedStatement);
        QCOMPARE(lock->hash, stored);
        QVERIFY(!administration::partnerCard(school.db, mtr)->protectedStatement);
    }

    void unknownPartner()
    {
        const School school;
        // The form itself is in order, so the unknown number gets a status of its own and not a
        // refusal.
        QCOMPARE(savePassword(school.context->year(), form(42, "abc", "abc", true)).status, Status::NotFound);
    }
};

QALVOR_TEST(StatementPasswordTest)
#include "statementpassword_test.moc"
