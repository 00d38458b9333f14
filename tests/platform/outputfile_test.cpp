/*
 * Builds one situation per data row in a fresh temporary folder, asks outputfile::prepare about
 * the output path, then checks both the status it answers and whether something still lies at that
 * path. The second check matters as much as the first: an old output, a link or a folder must
 * survive the call whatever the answer is.
 */
#include "platform/outputfile.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

// QTest keeps the values of a data column as QVariant, so the status has to be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(outputfile::Status)

namespace {

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

} // namespace

class OutputFileTest : public QObject {
    Q_OBJECT
private slots:
    void prepare_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<outputfile::Status>("expected");
        QTest::addColumn<bool>("outputLiesAfter");
        QTest::newRow("nothing there") << "none" << outputfile::Status::Ready << false;
        // The old output stays until the new one takes its place.
        QTest::newRow("old output") << "file" << outputfile::Status::Ready << true;
        QTest::newRow("held by LibreOffice") << "libreoffice" << outputfile::Status::HeldOpen << true;
        QTest::newRow("held by Excel") << "excel" << outputfile::Status::HeldOpen << true;
        // This lock lies in the same folder but belongs to NomEtudiants.xlsx, so only a lock made
        // from the output's own name may count.
        QTest::newRow("another file's lock") << "other lock" << outputfile::Status::Ready << true;
        QTest::newRow("link to a file") << "link" << outputfile::Status::Link << true;
        QTest::newRow("dangling link") << "dangling" << outputfile::Status::Link << true;
        QTest::newRow("folder of that name") << "folder" << outputfile::Status::NotAFile << true;
    }
    void prepare()
    {
        QFETCH(QString, setup);
        QFETCH(outputfile::Status, expected);
        QFETCH(bool, outputLiesAfter);
        QTemporaryDir dir;
        const QString name = QStringLiteral("Emplois de Temps.xlsx");
        const QString path = dir.filePath(name);
        const QString elsewhere = dir.filePath(QStringLiteral("other.xlsx"));
        // The four setups left out need the name free: QFile::link and mkdir both fail where
        // something already has it.
        if (setup != u"none" && setup != u"link" && setup != u"dangling" && setup != u"folder")
            touch(path);
        if (setup == u"libreoffice")
            touch(dir.filePath(QStringLiteral(".~lock.") + name + u'#'));
        if (setup == u"excel")
            touch(dir.filePath(QStringLiteral("~$") + name));
        if (setup == u"other lock")
            touch(dir.filePath(QStringLiteral(".~lock.NomEtudiants.xlsx#")));
        if (setup == u"link") {
            touch(elsewhere);
            QVERIFY(QFile::link(elsewhere, path));
        }
        if (setup == u"dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.xlsx")), path));
        if (setup == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(name));

        QCOMPARE(outputfile::prepare(path), expected);
        const QFileInfo after(path);
        // QFileInfo::exists follows a link to its target, so a dangling link answers false there;
        // isSymLink is what makes it count as still lying at the path.
        QCOMPARE(after.exists() || after.isSymLink(), outputLiesAfter);
        if (setup == u"link")
            QVERIFY(QFile::exists(elsewhere));
    }
};

QALVOR_TEST(OutputFileTest)
#include "outputfile_test.moc"
