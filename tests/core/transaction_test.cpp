#include "core/database.h"
#include "core/storabletext.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace qalvor;
using qalvor::test::TestFolder;
using Reason = DatabaseError::Reason;

Q_DECLARE_METATYPE(DatabaseError::Reason)

namespace {

QStringList classesIn(const QString &yearFile)
{
    const auto db = Database::open(yearFile);
    QStringList names;
    QSqlQuery query = db->run("SELECT cla FROM Tclasses ORDER BY rowid");
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList identitiesIn(const QString &cardsFile)
{
    const auto db = Database::open(cardsFile);
    QStringList names;
    QSqlQuery query = db->run("SELECT nom FROM Tnni ORDER BY rowid");
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// One operation over both files: a class in the year, an identity row in the cards.
void writeBoth(const Database &db, const QString &name)
{
    db.run("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1')", {name});
    db.run("INSERT INTO cards.Tnni (ser, nom) VALUES ('1', ?)", {name});
}

// A stand-in for the cash desk's checks: refuses once the operation's class is in the table.
Transaction::Check refusingWhenWritten(const QString &name)
{
    return [name](const Database &db) -> std::optional<QString> {
        if (db.value("SELECT count(*) FROM Tclasses WHERE cla = ?", {name}).toInt() > 0)
            return QStringLiteral("اليومية غير متوازنة");
        return std::nullopt;
    };
}

} // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private slots:
    // Another program reading either file across the commit: the commit fails and says so, and the
    // next operation is stored for good rather than nested in what was left open.
    void aCommitBlockedByAReaderLosesNothingLater_data()
    {
        QTest::addColumn<QString>("heldFile");
        QTest::newRow("year file read") << "%1.mdb";
        QTest::newRow("cards file read") << "C%1.mdb";
    }
    void aCommitBlockedByAReaderLosesNothingLater()
    {
        QFETCH(QString, heldFile);
        const TestFolder folder;
        auto context = folder.context();
        context->year().setBusyTimeout(0);
        const Database &db = context->year().withCards();
        {
            const auto reader = Database::open(folder.file(heldFile.arg(folder.year())));
            // A plain read, as another program's report would hold it.
            reader->run("BEGIN");
            reader->value("SELECT count(*) FROM sqlite_master");
            Transaction blocked(db);
            writeBoth(db, "blocked");
            try {
                blocked.commit();
                QFAIL("a commit under another program's read lock was reported as done");
            } catch (const DatabaseError &error) {
                QCOMPARE(error.reason(), Reason::Locked);
                QVERIFY(error.userText().startsWith(QStringLiteral("لم يتم حفظ العملية")));
            }
        }
        {
            Transaction later(db);
            writeBoth(db, "later");
            later.commit();
        }
        context->year().close();
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), QStringList{"later"});
        QCOMPARE(identitiesIn(folder.file("C" + folder.year() + ".mdb")), QStringList{"later"});
    }

    // A transaction holds the year file from its start: another program's writer is told at once, and
    // the refused start leaves nothing open for the next operation.
    void aTransactionStartsHoldingTheYearFile()
    {
        const TestFolder folder;
        auto context = folder.context();
        context->year().setBusyTimeout(0);
        const Database &db = context->year().withCards();
        {
            const auto writer = Database::open(folder.file(folder.year() + ".mdb"));
            writer->run("BEGIN IMMEDIATE");
            try {
                const Transaction refused(db);
                QFAIL("a transaction started while another program held the year file");
            } catch (const DatabaseError &error) {
                QCOMPARE(error.reason(), Reason::Locked);
            }
            writer->run("ROLLBACK");
        }
        {
            Transaction next(db);
            writeBoth(db, "next");
            next.commit();
        }
        context->year().close();
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), QStringList{"next"});
    }

    // Another program asks for the year file's write lock while a transaction is open: it is refused
    // for as long as the transaction lasts (a lock of our own process only shows from another process).
    void anotherProgramCannotWriteUnderATransaction()
    {
        const TestFolder folder;
        auto context = folder.context();
        {
            // The guard ends before the connection closes: it still counts on the connection then.
            const Database &db = context->year().withCards();
            Transaction transaction(db);
            db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('held', 1, '1')");
            QProcess other;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QALVOR_TRY_WRITE", folder.file(folder.year() + ".mdb"));
            other.setProcessEnvironment(environment);
            other.start(QCoreApplication::applicationFilePath(), {"TransactionTest", "tryWriteFromAnotherProgram"});
            QVERIFY(other.waitForFinished(60000));
            const QByteArray output = other.readAllStandardOutput();
            QVERIFY2(output.contains("refused"), output.constData());
            transaction.commit();
        }
        context->year().close();
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), QStringList{"held"});
    }
    void tryWriteFromAnotherProgram()
    {
        const QString file = qEnvironmentVariable("QALVOR_TRY_WRITE");
        if (file.isEmpty())
            QSKIP("started by anotherProgramCannotWriteUnderATransaction");
        const auto db = Database::open(file, Database::Mode::ExistingOnly, 0);
        try {
            db->run("BEGIN IMMEDIATE");
            db->run("ROLLBACK");
            std::puts("granted");
        } catch (const DatabaseError &) {
            std::puts("refused");
        }
    }

    // An operation that writes the year file alone leaves the cards file to others until it writes
    // there too: its commit is the commit of one file.
    void theCardsFileIsHeldOnlyOnceWritten()
    {
        const TestFolder folder;
        auto context = folder.context();
        context->year().setBusyTimeout(0);
        {
            const Database &db = context->year().withCards();
            const auto other = Database::open(folder.file("C" + folder.year() + ".mdb"));
            Transaction transaction(db);
            db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('year only', 1, '1')");
            other->run("BEGIN IMMEDIATE");
            other->run("ROLLBACK");
            db.run("INSERT INTO cards.Tnni (ser, nom) VALUES ('1', 'both')");
            QVERIFY_THROWS_EXCEPTION(DatabaseError, other->run("BEGIN IMMEDIATE"));
            transaction.commit();
        }
        context->year().close();
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), QStringList{"year only"});
        QCOMPARE(identitiesIn(folder.file("C" + folder.year() + ".mdb")), QStringList{"both"});
    }

    // The transaction ended under the guards (as SQLite does on a full disk): the inner guard cannot
    // roll back to its savepoint, so the operation is abandoned, its later statements refused and its
    // commit fails; the next operation starts clean.
    void anOperationWhoseTransactionEndedIsNeverReportedDone()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        {
            Transaction outer(db);
            writeBoth(db, "first");
            {
                const Transaction inner(db);
                db.run("ROLLBACK");
            }
            QVERIFY_THROWS_EXCEPTION(DatabaseError, writeBoth(db, "after"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, outer.commit());
        }
        {
            Transaction next(db);
            writeBoth(db, "next");
            next.commit();
        }
        context->year().close();
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), QStringList{"next"});
        QCOMPARE(identitiesIn(folder.file("C" + folder.year() + ".mdb")), QStringList{"next"});
    }

    // A statement kept on the connection writes as a fresh one would, inside and outside guards, refuses
    // what run() refuses, and follows the cards file when it is detached and attached again.
    void keptStatementsFollowTheConnection()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const QString insert = "INSERT INTO cards.Tnni (ser, nom) VALUES ('1', ?)";
        db.runPrepared(insert, {"first"});
        {
            const Transaction rolledBack(db);
            db.runPrepared(insert, {"rolled back"});
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.runPrepared(insert, {QString(QChar(0))}));
        db.detach("cards");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.runPrepared(insert, {"no cards file"}));
        context->year().withCards();
        db.runPrepared(insert, {"attached again"});
        context->year().close();
        QCOMPARE(identitiesIn(folder.file("C" + folder.year() + ".mdb")), (QStringList{"first", "attached again"}));
    }

    // Checks run just before the outermost commit, see the operation's own rows, and a refusal rolls
    // back both files. A check of an inner guard that rolled back is dropped with it.
    void checksBeforeTheCommit_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("stored");
        QTest::newRow("outer check refuses") << "outer" << true << false;
        QTest::newRow("outer check passes") << "outer" << false << true;
        QTest::newRow("committed inner guard's check refuses") << "inner committed" << true << false;
        QTest::newRow("rolled-back inner guard's check is dropped") << "inner rolled back" << true << true;
    }
    void checksBeforeTheCommit()
    {
        QFETCH(QString, where);
        QFETCH(bool, refuses);
        QFETCH(bool, stored);
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const Transaction::Check check = refuses ? refusingWhenWritten("op") : refusingWhenWritten("never");
        try {
            Transaction operation(db);
            writeBoth(db, "op");
            if (where == "outer") {
                operation.addCheck(check);
            } else {
                Transaction inner(db);
                inner.addCheck(check);
                if (where == "inner committed")
                    inner.commit();
            }
            operation.commit();
            QVERIFY(stored);
        } catch (const DatabaseError &error) {
            QVERIFY(!stored);
            QCOMPARE(error.reason(), Reason::Refused);
            QCOMPARE(error.userText(), QStringLiteral("اليومية غير متوازنة"));
        }
        context->year().close();
        const QStringList expected = stored ? QStringList{"op"} : QStringList{};
        QCOMPARE(classesIn(folder.file(folder.year() + ".mdb")), expected);
        QCOMPARE(identitiesIn(folder.file("C" + folder.year() + ".mdb")), expected);
    }

    void textsTheDatabaseHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("lone high surrogate") << QString("Sa" + QString(QChar(0xD800)) + "ra") << false;
        QTest::newRow("lone low surrogate") << QString("Sa" + QString(QChar(0xDC00)) + "ra") << false;
        QTest::newRow("high surrogate at the end") << QString("Sara" + QString(QChar(0xD83D))) << false;
        QTest::newRow("NUL") << QString("Sa" + QString(QChar(0)) + "ra") << false;
        QTest::newRow("escape") << QString("Sa\x1b" "ra") << false;
        QTest::newRow("delete") << QString("Sa\x7f" "ra") << false;
        QTest::newRow("C1 control") << QString("Sa" + QString(QChar(0x85)) + "ra") << false;
        QTest::newRow("line breaks and tab") << QString("سطر\r\nسطر\tآخر") << true;
        QTest::newRow("surrogate pair") << QString::fromUtf8("Sara \xF0\x9F\x98\x80") << true;
        QTest::newRow("bidi isolates") << QString(QChar(0x2066) + QString("2012-2013") + QChar(0x2069)) << true;
        QTest::newRow("empty") << QString() << true;
    }
    void textsTheDatabaseHolds()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        QCOMPARE(isStorableText(text), storable);
        QTemporaryDir dir;
        const auto db = Database::open(dir.filePath("t.db"), Database::Mode::CreateIfMissing);
        db->run("CREATE TABLE t (x TEXT)");
        try {
            Transaction transaction(*db);
            db->run("INSERT INTO t (x) VALUES ('kept')");
            db->run("INSERT INTO t (x) VALUES (?)", {text});
            transaction.commit();
            QVERIFY(storable);
            QCOMPARE(db->value("SELECT x FROM t WHERE rowid = 2").toString(), text);
        } catch (const DatabaseError &error) {
            QVERIFY(!storable);
            QCOMPARE(error.reason(), Reason::InvalidText);
            QVERIFY(!error.userText().isEmpty());
            QCOMPARE(db->value("SELECT count(*) FROM t").toInt(), 0);
        }
    }

    // What the user is told names the file and what is true of it.
    void fileProblems_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("words");
        QTest::newRow("missing") << "missing" << Reason::Missing << "غير موجود";
        QTest::newRow("held by another program") << "locked" << Reason::Locked << "مستعمل من طرف برنامج آخر";
        QTest::newRow("not SQLite") << "foreign" << Reason::NotOurs << "تالف";
        QTest::newRow("newer") << "newer" << Reason::Newer << "بإصدار أحدث";
        QTest::newRow("table missing") << "incomplete" << Reason::Incomplete << "ناقص";
    }
    void fileProblems()
    {
        QFETCH(QString, problem);
        QFETCH(Reason, reason);
        QFETCH(QString, words);
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        std::unique_ptr<Database> holder;
        if (problem == "missing") {
            QVERIFY(QFile::remove(yearFile));
        } else if (problem == "locked") {
            holder = Database::open(yearFile);
            holder->run("BEGIN EXCLUSIVE");
        } else if (problem == "foreign") {
            QFile file(yearFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("Standard Jet DB").repeated(200));
        } else if (problem == "newer") {
            Database::open(yearFile)->setUserVersion(99);
        } else {
            Database::open(yearFile)->run("DROP TABLE Tbank");
        }
        auto context = folder.context();
        context->year().setBusyTimeout(0);
        try {
            context->year().cont1();
            QFAIL("the year opened");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.reason(), reason);
            QVERIFY2(error.userText().contains(words), qPrintable(error.userText()));
            QVERIFY(error.userText().contains(QChar(0x2066) + folder.year() + ".mdb"));
        }
        QVERIFY(!context->year().isOpen());
        if (holder)
            holder->run("ROLLBACK");
    }

    // The cards file is named for what is wrong with it, not the year file it is attached to.
    void aCardsFileIsNamed_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("newer") << "newer" << Reason::Newer;
        QTest::newRow("damaged") << "damaged" << Reason::NotOurs;
    }
    void aCardsFileIsNamed()
    {
        QFETCH(QString, problem);
        QFETCH(Reason, reason);
        const TestFolder folder;
        const QString cards = "C" + folder.year() + ".mdb";
        if (problem == "newer") {
            Database::open(folder.file(cards))->setUserVersion(99);
        } else {
            QFile file(folder.file(cards));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray("Standard Jet DB").repeated(300));
        }
        auto context = folder.context();
        try {
            context->year().withCards();
            QFAIL("a cards file that cannot be used was attached");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.reason(), reason);
            QVERIFY(error.userText().contains(QChar(0x2066) + cards + QChar(0x2069)));
            QVERIFY(!error.userText().contains(QChar(0x2066) + folder.year() + ".mdb"));
        }
        if (problem == "newer")
            QCOMPARE(Database::open(folder.file(cards))->userVersion(), 99);
    }

    // A text no database holds, given to a search, is named as such: nothing was being saved.
    void anInvalidTextInASearchIsNotToldAsASave()
    {
        QTemporaryDir dir;
        const auto db = Database::open(dir.filePath("t.db"), Database::Mode::CreateIfMissing);
        db->run("CREATE TABLE t (x TEXT)");
        try {
            db->value("SELECT count(*) FROM t WHERE x = ?", {QString("Sa" + QString(QChar(0xD800)))});
            QFAIL("a lone surrogate was searched for");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.reason(), Reason::InvalidText);
            QVERIFY(!error.userText().contains(QStringLiteral("حفظ")));
        }
    }
};

QALVOR_TEST(TransactionTest)
#include "transaction_test.moc"
