/*
 * Tests how users are checked, saved, listed and deleted, and how their rights read as text. The
 * storage tests each open a TestFolder of their own, whose table starts with one user, kUser, so
 * the expected counts begin at 1. Forms go through saveUser(), and the small readers below then
 * look at the table directly, so that a result is checked against what was stored and not only
 * against what the call returned.
 */
#include "administration/users.h"
#include "core/database.h"
#include "core/password.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::TestFolder;

// The data tables below carry both types as columns, and Qt stores such values by their meta-type.
Q_DECLARE_METATYPE(qalvor::administration::UserForm)
Q_DECLARE_METATYPE(qalvor::Rights)

namespace {

// The eight rights as the users grid words them.
const QStringList kRightWords = {
    QStringLiteral("المؤسسة"), QStringLiteral("الشركاء"), QStringLiteral("الأقسام"), QStringLiteral("التلاميذ"),
    QStringLiteral("الأساتذة"), QStringLiteral("الصندوق"), QStringLiteral("المحاسبة"), QStringLiteral("الارشيف")};

// Starts with all rights off and turns on the given positions, so only({2, 5}) is 0,0,1,0,0,1,0,0.
// An index has to lie between 0 and 7, in the order of kRightWords.
Rights only(std::initializer_list<int> indexes)
{
    Rights rights{};
    for (const int i : indexes)
        rights[i] = true;
    return rights;
}

// Gives the password twice, so the two always match, and one right by default, so a test that is
// about something else passes those checks. Without a key the form adds a user; with one it edits
// that user.
UserForm form(const QString &name, const QString &password, const Rights &rights = only({0}),
              std::optional<qint64> key = std::nullopt)
{
    return {name, password, password, rights, key};
}

QString storedHash(const Database &db, const QString &name)
{
    return db.value(QStringLiteral("SELECT mot FROM Tutilisateurs WHERE uti = ?"), {name}).toString();
}

qint64 keyOf(const Database &db, const QString &name)
{
    return db.value(QStringLiteral("SELECT aut FROM Tutilisateurs WHERE uti = ?"), {name}).toLongLong();
}

int users(const Database &db)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tutilisateurs")).toInt();
}

} // namespace

class UsersTest : public QObject {
    Q_OBJECT
private slots:
    // Every refused row but the last of them breaks later rules too, so the message shows which
    // check came first. The blank name, for example, stands with a blank password, a differing
    // repeat and no right.
    void checksInTheirOrder_data()
    {
        QTest::addColumn<UserForm>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        using F = UserRefusal::Field;

        QTest::newRow("blank name first") << UserForm{"   ", "", "x", {}, {}} << QStringLiteral("ادخل اسم المستخدم") << int(F::Name);
        QTest::newRow("blank password") << UserForm{"ali", "  ", "x", {}, {}} << QStringLiteral("ادخل كلة السر") << int(F::Password);
        QTest::newRow("passwords differ") << UserForm{"ali", "pw", "pW", {}, {}} << QStringLiteral("كلمتا السر غير متطابقتين") << int(F::Repeat);
        // The repeat matches once its spaces are trimmed, which lets this form get as far as the
        // rights.
        QTest::newRow("no right") << UserForm{"ali", "pw", " pw ", {}, {}} << QStringLiteral("يجب تحديد ولو صلاحية واحدة للمستخدم") << int(F::None);
        QTest::newRow("one right is enough") << UserForm{"ali", "pw", "pw", only({7}), {}} << QString() << int(F::None);
    }

    // The form is trimmed before the check, so a name of three spaces counts as empty. An accepted
    // form has no refusal and therefore no focus to compare.
    void checksInTheirOrder()
    {
        QFETCH(UserForm, typed);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const auto refusal = checkUserForm(trimmed(typed));
        QCOMPARE(refusal ? refusal->message : QString(), message);
        if (refusal)
            QCOMPARE(int(refusal->focus), focus);
    }

    void addStoresTrimmedNameAndASaltedHash()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // Name and password come with spaces around them, the repeat without: the save has to trim
        // before it compares and hashes.
        QVERIFY(!saveUser(context->year(), UserForm{"  ali  ", " secret ", "secret", only({2, 5}), std::nullopt}));

        const auto row = db.firstRow(QStringLiteral("SELECT uti, mot, Dir, par, cla, etu, pro, cai, com, Arc "
                                                    "FROM Tutilisateurs WHERE uti = 'ali'"));
        QVERIFY(row);
        const QString hash = row->value(1).toString();
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(QStringLiteral("secret")));
        QVERIFY(password::verify(hash, QStringLiteral("secret")));
        // The password with its spaces must fail, which shows that the trimmed one was hashed.
        QVERIFY(!password::verify(hash, QStringLiteral(" secret ")));
        // The rights start at column 2, after uti and mot, so positions 2 and 5 are cla and cai.
        const QList<int> expected = {0, 0, 1, 0, 0, 1, 0, 0};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(row->value(2 + i).toInt(), expected.at(i));
    }

    // Saves the same row twice under its key with an unchanged password. The salt is new each
    // time, so all three hashes differ although the last still verifies. The second save also
    // renames the user and drops right 0, which shows that rights are replaced and not added up.
    void editRewritesTheRowWithANewHashEachTime()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        const qint64 admin = keyOf(db, TestFolder::kUser);
        const QString first = storedHash(db, TestFolder::kUser);

        QVERIFY(!saveUser(context->year(), form(TestFolder::kUser, TestFolder::kPassword, only({0, 1}), admin)));
        const QString second = storedHash(db, TestFolder::kUser);
        QVERIFY(!saveUser(context->year(), form(QStringLiteral("boss"), TestFolder::kPassword, only({1}), admin)));
        const QString third = storedHash(db, QStringLiteral("boss"));

        QCOMPARE(users(db), 1);
        QCOMPARE(keyOf(db, QStringLiteral("boss")), admin);
        QVERIFY(first != second && second != third && first != third);
        QVERIFY(password::verify(third, TestFolder::kPassword));
        const auto user = userByKey(context->year(), admin);
        QVERIFY(user);
        QCOMPARE(user->rights, only({1}));
    }

    void namesAreUniqueExactly()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        QVERIFY(!saveUser(context->year(), form(QStringLiteral("ali"), QStringLiteral("pw"))));
        const qint64 ali = keyOf(db, QStringLiteral("ali"));

        // The leading space is trimmed before the names are compared, so this is the stored name
        // again.
        const auto taken = saveUser(context->year(), form(QStringLiteral(" ali"), QStringLiteral("other")));
        QVERIFY(taken);
        QCOMPARE(taken->message, QStringLiteral("لقد تم حجز هذا الاسم سابقا"));
        QCOMPARE(users(db), 2);

        // Another user may not take the name; the user itself keeps it.
        const qint64 admin = keyOf(db, TestFolder::kUser);
        // The form carries admin's key but ali's name.
        const auto stolen = saveUser(context->year(), form(QStringLiteral("ali"), QStringLiteral("pw"), only({0}), admin));
        QVERIFY(stolen);
        QCOMPARE(stolen->message, QStringLiteral("لقد تم حجز هذا الاسم سابقا"));
        QCOMPARE(userByKey(context->year(), admin)->name, TestFolder::kUser);
        QVERIFY(!saveUser(context->year(), form(QStringLiteral("ali"), QStringLiteral("new"), only({3}), ali)));

        // Letter case counts.
        QVERIFY(!saveUser(context->year(), form(QStringLiteral("Ali"), QStringLiteral("pw"))));
        // The first user, ali and Ali.
        QCOMPARE(users(db), 3);
    }

    void aChosenUserWhoseRowHasGoneIsAddedAgain()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // No row has the key 9999, so the save cannot update one and inserts instead. The new row
        // gets a key of its own.
        QVERIFY(!saveUser(context->year(), form(QStringLiteral("ghost"), QStringLiteral("pw"), only({0}), 9999)));
        QCOMPARE(users(db), 2);
        QVERIFY(keyOf(db, QStringLiteral("ghost")) != 9999);
    }

    void failedWriteLeavesTheTableAsItWas()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // The trigger aborts each insert, so the failure comes from the database and not from a
        // check of the form. It has to surface as an exception, not as a refusal.
        db.run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tutilisateurs BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, saveUser(context->year(), form(QStringLiteral("ali"), QStringLiteral("pw"))));
        QCOMPARE(users(db), 1);
    }

    void theLastUserIsNeverDeleted()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        const qint64 admin = keyOf(db, TestFolder::kUser);
        QVERIFY(!anotherUserRemains(context->year()));
        // The key is valid, yet the deletion is refused because no other user would be left.
        QCOMPARE(deleteUser(context->year(), admin), Deletion::LastUser);
        QCOMPARE(users(db), 1);

        QVERIFY(!saveUser(context->year(), form(QStringLiteral("ali"), QStringLiteral("pw"))));
        QVERIFY(anotherUserRemains(context->year()));
        // Asked while two users exist, so that the rule for the last user does not answer first.
        QCOMPARE(deleteUser(context->year(), 9999), Deletion::NotFound);
        QCOMPARE(deleteUser(context->year(), admin), Deletion::Deleted);
        QCOMPARE(users(db), 1);
        // The rule follows the number of users left, not a particular one: now ali is the one who
        // stays.
        QCOMPARE(deleteUser(context->year(), keyOf(db, QStringLiteral("ali"))), Deletion::LastUser);
        QCOMPARE(users(db), 1);
    }

    void rightsText_data()
    {
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<QString>("text");
        // Each word has a comma in front, the first one too, so two rights read as ",word,word"
        // and no rights as an empty text.
        QTest::newRow("none") << Rights{} << QString();
        QTest::newRow("classes and cash desk")
            << only({2, 5}) << QStringLiteral(",") + kRightWords[2] + QStringLiteral(",") + kRightWords[5];
        QString all;
        for (const QString &word : kRightWords)
            all += u',' + word;
        QTest::newRow("all") << only({0, 1, 2, 3, 4, 5, 6, 7}) << all;
    }

    void rightsText()
    {
        QFETCH(Rights, rights);
        QFETCH(QString, text);
        // The qualified name is needed, since the test's own slot of the same name hides the
        // function.
        QCOMPARE(administration::rightsText(rights), text);
    }

    void rightsReadAsNumbersOrTexts()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // Written straight into the table, with some rights as texts and some as numbers. Only 1
        // or '1' counts as a right: the 2 in Arc leaves position 7 off, and positions 0, 2 and 4
        // remain.
        db.run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, Arc) "
                              "VALUES ('old', 'x', '1', '0', 1, 0, '1', 0, 0, 2)"));
        const QList<UserRecord> all = listUsers(context->year());
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).name, TestFolder::kUser);
        QCOMPARE(all.at(1).rights, only({0, 2, 4}));
    }
};

QALVOR_TEST(UsersTest)
#include "users_test.moc"
