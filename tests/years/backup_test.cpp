#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using Status = filesteps::Result::Status;
using Kind = RestoreOutcome::Kind;

namespace {

const QDateTime kLater(QDate(2012, 11, 2), QTime(8, 5, 0));

// The files of the folder a backup carries: the program's, without the erased years unless asked.
QMap<QString, QByteArray> databases(const QMap<QString, QByteArray> &files, bool withErased)
{
    QMap<QString, QByteArray> kept;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const auto family = yearfiles::familyOf(it.key());
        if (family != yearfiles::Family::Unknown && (withErased || family != yearfiles::Family::Erased))
            kept.insert(it.key(), it.value());
    }
    return kept;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A backup of the fixture's folder, made with no connection open: byte for byte.
QString backUpClosed(ArchivesFixture &f, const QTemporaryDir &place, bool withErased = true)
{
    f.context().year().close();
    const QString target = QDir(place.path()).filePath("Qalvor");
    const auto result = backUpFolder(f.folder(), target, withErased);
    return result.ok() ? target : QString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    // A backup holds every database of the folder, byte for byte, in a folder of its owner's; the
    // erased years only when asked.
    void backupCarriesEveryDatabase_data()
    {
        QTest::addColumn<bool>("withErased");
        QTest::newRow("with the erased years") << true;
        QTest::newRow("without them") << false;
    }
    void backupCarriesEveryDatabase()
    {
        QFETCH(bool, withErased);
        ArchivesFixture f;
        QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        QVERIFY(clearWorkingYear(f.context()));
        QTemporaryDir place;
        const QString target = backUpClosed(f, place, withErased);
        QVERIFY(!target.isEmpty());
        const auto expected = databases(f.files(), withErased);
        QVERIFY(expected.contains("2010-2011_1.txt") == withErased);
        QVERIFY(expected.contains("1-10-2012-10-30-15.mdb"));
        QCOMPARE(test::filesOf(target), expected);
        QCOMPARE(QFile::permissions(target) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(entriesOf(place.path()), QStringList({"Qalvor"}));
    }

    // The working year stays open during a backup: its files are copied by the online backup, with
    // what was last committed.
    void aBackupOfFilesInUse()
    {
        ArchivesFixture f;
        const Database &db = f.context().year().withCards();
        db.run("UPDATE Tseries SET eco = 'committed just before'");
        QTemporaryDir place;
        const QString target = QDir(place.path()).filePath("Qalvor");
        QVERIFY(backUpFolder(f.folder(), target, false).ok());
        QVERIFY(f.context().year().isOpen());
        const auto copy = Database::open(QDir(target).filePath("2012-2013.mdb"));
        QCOMPARE(copy->value("SELECT eco FROM Tseries").toString(), QStringLiteral("committed just before"));
        QCOMPARE(copy->value("PRAGMA quick_check").toString(), QStringLiteral("ok"));
        QVERIFY(QFile::exists(QDir(target).filePath("C2012-2013.mdb")));
    }

    // A place that already holds files is refused, an empty folder taken; a cancelled backup leaves
    // nothing; a cancelled save dialog is the error message.
    void backupRefusals()
    {
        ArchivesFixture f;
        QTemporaryDir place;
        const QString target = QDir(place.path()).filePath("Qalvor");
        QVERIFY(QDir().mkdir(target));
        writeFile(QDir(target).filePath("old.mdb"), "earlier backup");
        QCOMPARE(backUpFolder(f.folder(), target, false).status, Status::Exists);
        QCOMPARE(entriesOf(target), QStringList({"old.mdb"}));

        QVERIFY(QFile::remove(QDir(target).filePath("old.mdb")));
        QCOMPARE(backUpFolder(f.folder(), target, false, [](qint64 done, qint64) { return done == 0; }).status,
                 Status::Cancelled);
        QCOMPARE(entriesOf(place.path()), QStringList({"Qalvor"}));
        QCOMPARE(entriesOf(target), QStringList());
        QVERIFY(backUpFolder(f.folder(), target, false).ok());

        f.prompter().clear();
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().shown.first().caption, texts::kChooseBackupPlace);
        QCOMPARE(f.prompter().shown.first().text, proposedBackupPlace());
        QCOMPARE(f.prompter().last().text, texts::kBackupFailed);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);

        f.prompter().fileAnswers = {target};
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().last().text,
                 texts::kBackupFailed + u'\n' + texts::kBackupFolderTaken.arg(leftToRight(target)));

        f.prompter().fileAnswers = {QDir(place.path()).filePath("second")};
        backUp(f.context(), false, [](qint64, qint64) { return false; });
        QCOMPARE(f.prompter().last().text, texts::kBackupCancelled);

        f.prompter().fileAnswers = {QDir(place.path()).filePath("second")};
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().last().text, texts::kSucceeded);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Information);
    }

    // A backup restored over a folder that changed since gives back its files byte for byte; the
    // files it replaced wait in a folder of their own; files it does not hold stay.
    void backupThenRestore()
    {
        ArchivesFixture f;
        QTemporaryDir place;
        const QString target = backUpClosed(f, place);
        const auto before = f.files();

        QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        QVERIFY(clearWorkingYear(f.context()));
        const auto changed = f.files();
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        f.context().year().cont1();

        QVERIFY(restoreBackup(f.context(), target, true, {}));
        QCOMPARE(f.prompter().last().text, texts::kSucceeded);
        QCOMPARE(startedAgain, 1);
        QVERIFY(!f.context().year().isOpen());
        auto after = f.files();
        // What the backup did not hold stays: the erased file and the stamped copies of the clear.
        for (const QString &extra : {"2010-2011_1.txt", "1-10-2012-10-30-15.mdb", "C1-10-2012-10-30-15.mdb"}) {
            QCOMPARE(after.take(extra), changed.value(extra));
        }
        QCOMPARE(after, before);
        const QString aside = f.file("before-restore-1-10-2012-10-30-15");
        QCOMPARE(test::filesOf(aside).value("ANNEES.mdb"), changed.value("ANNEES.mdb"));
        QCOMPARE(test::filesOf(aside).value("2012-2013.mdb"), changed.value("2012-2013.mdb"));
        QVERIFY(!test::filesOf(aside).contains("R2010-2011.mdb"));
        QCOMPARE(entriesOf(f.folder()).filter(".qalvor"), QStringList());
    }

    // A backup folder the program could not have made is refused whole: nothing of it comes in,
    // nothing of the folder changes, nothing is left behind.
    void hostileBackupsAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown name") << "unknown" << texts::kNotOurFile.arg(leftToRight("notes.doc"));
        QTest::newRow("journal beside a file") << "journal" << texts::kNotOurFile.arg(leftToRight("ANNEES.mdb-journal"));
        QTest::newRow("a folder inside") << "folder" << texts::kNotOurFile.arg(leftToRight("R2009-2010.mdb"));
        QTest::newRow("a link") << "link" << texts::kNotOurFile.arg(leftToRight("R2009-2010.mdb"));
        QTest::newRow("damaged file") << "damaged" << QStringLiteral("الملف %1 تالف").arg(leftToRight("R2011-2012.mdb"));
        QTest::newRow("truncated file") << "truncated" << QStringLiteral("R2011-2012.mdb");
        QTest::newRow("trigger") << "trigger" << texts::kForeignContent.arg(leftToRight("R2011-2012.mdb"));
        QTest::newRow("view") << "view" << texts::kForeignContent.arg(leftToRight("C2011-2012.mdb"));
        QTest::newRow("newer program") << "newer" << QStringLiteral("أحدث");
        QTest::newRow("table missing") << "table" << QStringLiteral("ناقص");
        QTest::newRow("cards where a year belongs") << "swapped" << QStringLiteral("ناقص");
        QTest::newRow("no year list") << "nolist" << texts::kNoYearList.arg(leftToRight("ANNEES.mdb"));
        QTest::newRow("no year in use") << "noyear" << texts::kNoYearInUse;
        QTest::newRow("year in use missing") << "noinuse" << texts::kYearFilesMissing.arg(leftToRight("2012-2013"));
    }
    void hostileBackupsAreRefusedWhole()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        // Every row meets the same folder: a refused restore leaves it as it was, which each row checks.
        static ArchivesFixture f;
        static QTemporaryDir pristinePlace;
        static const QString pristine = backUpClosed(f, pristinePlace);
        QTemporaryDir place;
        const QString backup = QDir(place.path()).filePath("Qalvor");
        QVERIFY(QDir().mkdir(backup));
        test::copyFolder(pristine, backup);
        const auto in = [&backup](const QString &name) { return QDir(backup).filePath(name); };
        if (damage == QLatin1String("unknown"))
            writeFile(in("notes.doc"), "notes");
        if (damage == QLatin1String("journal"))
            writeFile(in("ANNEES.mdb-journal"), "journal");
        if (damage == QLatin1String("folder"))
            QDir().mkdir(in("R2009-2010.mdb"));
        if (damage == QLatin1String("link"))
            QFile::link(in("R2011-2012.mdb"), in("R2009-2010.mdb"));
        if (damage == QLatin1String("damaged")) {
            QByteArray bytes = test::bytesOf(in("R2011-2012.mdb"));
            bytes.replace(0, 16, QByteArray(16, 'z'));
            writeFile(in("R2011-2012.mdb"), bytes);
        }
        if (damage == QLatin1String("truncated"))
            writeFile(in("R2011-2012.mdb"), test::bytesOf(in("R2011-2012.mdb")).left(5000));
        if (damage == QLatin1String("trigger"))
            Database::open(in("R2011-2012.mdb"))->run("CREATE TRIGGER t AFTER INSERT ON Tclasses BEGIN DELETE FROM Tetudiants; END");
        if (damage == QLatin1String("view"))
            Database::open(in("C2011-2012.mdb"))->run("CREATE VIEW v AS SELECT 1");
        if (damage == QLatin1String("newer"))
            Database::open(in("R2011-2012.mdb"))->setUserVersion(schema::currentVersion(schema::Kind::Year) + 1);
        if (damage == QLatin1String("table"))
            Database::open(in("R2011-2012.mdb"))->run("DROP TABLE Tclasses");
        if (damage == QLatin1String("swapped")) {
            QFile::remove(in("R2011-2012.mdb"));
            QFile::copy(in("C2011-2012.mdb"), in("R2011-2012.mdb"));
        }
        if (damage == QLatin1String("nolist"))
            QFile::remove(in("ANNEES.mdb"));
        if (damage == QLatin1String("noyear"))
            Database::open(in("ANNEES.mdb"))->run("UPDATE Tannees SET act = '0'");
        if (damage == QLatin1String("noinuse"))
            QFile::remove(in("C2012-2013.mdb"));

        const auto files = f.files();
        const QStringList entries = entriesOf(f.folder());
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        QVERIFY(!restoreBackup(f.context(), backup, true, {}));
        f.context().setStartAgain({});
        const QString shown = f.prompter().last().text;
        QVERIFY2(shown.startsWith(texts::kRestoreFailed + u'\n') && shown.contains(reason), qPrintable(shown));
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);
        QCOMPARE(f.files(), files);
        QCOMPARE(entriesOf(f.folder()), entries);
        QCOMPARE(startedAgain, 0);
    }

    // The erased years' files come only when asked; a cancelled restore and a place that is not a
    // folder change nothing.
    void restoreChoices()
    {
        ArchivesFixture f;
        QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        QTemporaryDir place;
        const QString backup = backUpClosed(f, place);
        QVERIFY(QFile::remove(f.file("2010-2011_1.txt")));
        const auto files = f.files();

        QCOMPARE(restoreFolder(f.folder(), backup, true, kLater, [](qint64, qint64) { return false; }).kind, Kind::Cancelled);
        QCOMPARE(f.files(), files);
        QVERIFY(!restoreBackup(f.context(), backup, true, [](qint64, qint64) { return false; }));
        QCOMPARE(f.prompter().last().text, texts::kRestoreCancelled);
        QVERIFY(!restoreBackup(f.context(), QString(), true, {}));
        QCOMPARE(f.prompter().last().text, texts::kRestoreFailed);
        QVERIFY(!restoreBackup(f.context(), f.file("nowhere"), true, {}));
        QCOMPARE(f.prompter().last().text, texts::kRestoreFailed);
        QCOMPARE(f.files(), files);

        QCOMPARE(restoreFolder(f.folder(), backup, false, kLater).kind, Kind::Restored);
        QVERIFY(!QFile::exists(f.file("2010-2011_1.txt")));
        QCOMPARE(restoreFolder(f.folder(), backup, true, kLater.addSecs(1)).kind, Kind::Restored);
        QCOMPARE(test::bytesOf(f.file("2010-2011_1.txt")), test::bytesOf(QDir(backup).filePath("2010-2011_1.txt")));
    }
};

QALVOR_TEST(BackupTest)
#include "backup_test.moc"
