#include "core/displaytext.h"
#include "support/testregistry.h"

#include <QFontMetricsF>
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

// The text as it reads, with "|" wherever a line may break inside it.
QString withBreaks(const QString &shown)
{
    const QList<qsizetype> breaks = breaksInside(shown);
    QString marked;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (breaks.contains(at))
            marked += u'|';
        marked += shown.at(at);
    }
    return withoutDisplayMarks(marked);
}

} // namespace

class DisplayTextTest : public QObject {
    Q_OBJECT
private slots:
    // A path reads left to right as one run, and a wrapping line may break it only just before a slash
    // (never after one, at a blank or at a sign); what it says is the path unchanged.
    void pathsBreakOnlyBeforeASlash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("folder") << QStringLiteral("/home/office/qalvor-data") << QStringLiteral("/home|/office|/qalvor-data");
        QTest::newRow("file with blanks") << QStringLiteral("/home/office/school data/Notes_Etudiants.xlsx")
                                          << QStringLiteral("/home|/office|/school data|/Notes_Etudiants.xlsx");
        QTest::newRow("file of the data folder") << QStringLiteral("/srv/qalvor/2012-2013.mdb")
                                                 << QStringLiteral("/srv|/qalvor|/2012-2013.mdb");
    }
    void pathsBreakOnlyBeforeASlash()
    {
        QFETCH(QString, path);
        const QString shown = leftToRightPath(path);
        QCOMPARE(shown.front(), QChar(0x2066));
        QCOMPARE(shown.back(), QChar(0x2069));
        QTEST(withBreaks(shown), "breaks");
        QCOMPARE(withoutDisplayMarks(shown), path);
    }

    // Laid out for lines of a given width, a path that fits on one stays whole, a longer one breaks at
    // its slashes, and a name wider than a line breaks inside itself too, never just after its slash.
    // The words around it and a year beside it stay as they were.
    void pathsFitTheLine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line"); // the line is as wide as this text, and a pixel more
        QTest::addColumn<QString>("breaks");
        const QString path = QStringLiteral("/home/office/school data/Notes_Etudiants.xlsx");
        QTest::newRow("fits on a line") << path << path << path;
        QTest::newRow("longer than a line") << path << QStringLiteral("/Notes_Etudiants.xlsx")
                                            << QStringLiteral("/home|/office|/school data|/Notes_Etudiants.xlsx");
        const QString name = QStringLiteral("absence_register_exports-2012");
        QStringList letters;
        for (const QChar letter : name)
            letters << QString(letter);
        QTest::newRow("a name wider than a line") << QStringLiteral("/srv/") + name + QStringLiteral("/x.xlsx")
                                                  << QStringLiteral("/absence_regis") << QStringLiteral("/srv|/") + letters.join(u'|') + QStringLiteral("|/x.xlsx");
    }
    void pathsFitTheLine()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        const QFontMetricsF metrics{QFont()};
        const QString year = leftToRight(QStringLiteral("2012-2013"));
        const QString shown = QStringLiteral("تم حفظ الملف في ") + leftToRightPath(path) + QStringLiteral(" للسنة ") + year;
        const QString fitted = pathsFittedTo(shown, metrics, metrics.horizontalAdvance(line) + 1);
        QVERIFY(fitted.startsWith(QStringLiteral("تم حفظ الملف في ") + QChar(0x2066)));
        QVERIFY(fitted.endsWith(QChar(0x2069) + QStringLiteral(" للسنة ") + year));
        const qsizetype start = fitted.indexOf(QChar(0x2066));
        QTEST(withBreaks(fitted.mid(start, fitted.indexOf(QChar(0x2069)) + 1 - start)), "breaks");
        QCOMPARE(withoutDisplayMarks(fitted), withoutDisplayMarks(shown));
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
