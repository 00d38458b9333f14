#include "core/displaytext.h"
#include "support/testregistry.h"

#include <QTest>
#include <QTextBoundaryFinder>

using namespace qalvor;

namespace {

// The places inside the text where a line may break, by the rules the text layout follows.
QList<qsizetype> breaksInside(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    QList<qsizetype> breaks;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        breaks << at;
    return breaks;
}

} // namespace

class DisplayTextTest : public QObject {
    Q_OBJECT
private slots:
    // A path reads left to right as one run and leaves a wrapping line no place to break it; what it
    // says is the path unchanged.
    void pathsStayWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("folder") << QStringLiteral("/home/office/qalvor-data");
        QTest::newRow("file with blanks") << QStringLiteral("/home/office/school data/Notes_Etudiants.xlsx");
        QTest::newRow("file of the data folder") << QStringLiteral("/srv/qalvor/2012-2013.mdb");
    }
    void pathsStayWhole()
    {
        QFETCH(QString, path);
        QVERIFY2(!breaksInside(path).isEmpty(), "a plain path would break somewhere");
        const QString shown = leftToRightPath(path);
        QCOMPARE(shown.front(), QChar(0x2066));
        QCOMPARE(shown.back(), QChar(0x2069));
        QCOMPARE(breaksInside(shown), QList<qsizetype>());
        QCOMPARE(withoutDisplayMarks(shown), path);
    }

    // A message written to the terminal loses every mark the screen needed, and nothing else.
    void terminalTextHasNoMarks()
    {
        const QString path = QStringLiteral("/home/office/school data");
        const QString shown = QStringLiteral("تعذر إنشاء المجلد ") + leftToRightPath(path)
            + QStringLiteral(" للسنة ") + isolateNumbers(QStringLiteral("2012-2013"));
        QCOMPARE(withoutDisplayMarks(shown), QStringLiteral("تعذر إنشاء المجلد /home/office/school data للسنة 2012-2013"));
    }
};

QALVOR_TEST(DisplayTextTest)
#include "displaytext_test.moc"
