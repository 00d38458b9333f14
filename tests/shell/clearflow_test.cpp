#include "core/session.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "shell/widgets/mainwindow.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "years/newyear.h"
#include "years/yearstexts.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace qalvor;
using qalvor::test::control;
using qalvor::test::prompterOf;

namespace {

const QString kPast = QStringLiteral("2012-2013");
const QString kNext = QStringLiteral("2013-2014");
const QString kStartDateFirst = QStringLiteral("للتمكن من دخول هذه الصفحة يرجى تحديد تاريخ بدء السنة الدراسية أولا");

// Clicks a toolbar key and lets the page slide in; the page that stays, if any.
QWidget *open(shell::MainWindow &window, const char *key)
{
    window.findChild<QAction *>(QString::fromLatin1(key))->trigger();
    for (int i = 0; i < 20 && window.isSliding(); ++i)
        window.slideStep();
    return window.currentPage();
}

} // namespace

class ClearFlowTest : public QObject {
    Q_OBJECT
private slots:
    void clearedYearProposesItself_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(1366, 768), QSize(1024, 680)})
            QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
    }
    // The year after the installation's, opened from 15 September, cleared from the archives page: the
    // administration page proposes that year with its own first and last day (not the cleared-year
    // template's year, nor the first of October), the other pages wait for the dates to be saved, and
    // the archives page, where a backup can undo a clear made by mistake, keeps opening.
    void clearedYearProposesItself()
    {
        QFETCH(QSize, screen);
        const test::TestFolder folder;
        const auto context = folder.context();
        test::logIn(*context);
        QCOMPARE(years::openNewYear(*context, {kPast, kNext, kNext, QDate(2013, 9, 15)}, years::CarriedBalances{}),
                 years::NewYearOutcome::Opened);
        auto &prompter = prompterOf(*context);
        shell::MainWindow window(*context);
        // The start panel and the login write the year and the user once the window exists.
        context->session().setPanel(Session::Year, kNext);
        test::logIn(*context);
        window.resize(screen);
        window.show();

        QWidget *archives = open(window, "arch");
        QVERIFY(archives);
        prompter.clear();
        control<QPushButton>(archives, "Command17")->click();
        QVERIFY2(prompter.last().text.startsWith(years::texts::kClearDonePrefix), qPrintable(prompter.last().text));
        QCOMPARE(context->session().panel(Session::Year), kNext);

        QWidget *direction = open(window, "dirc");
        QVERIFY(direction);
        QCOMPARE(control<QComboBox>(direction, "Combo1")->currentText(), kNext);
        QCOMPARE(control<QDateEdit>(direction, "DT1")->date(), QDate(2013, 9, 15));
        QCOMPARE(control<QDateEdit>(direction, "DT2")->date(), QDate(2014, 9, 14));
        QCOMPARE(control<QPlainTextEdit>(direction, "Text1")->toPlainText(), QStringLiteral("مدرسة النجاح"));
        if (qEnvironmentVariableIsSet("QALVOR_SHOTS"))
            window.grab().save(QStringLiteral("%1/clearedyear-%2.png").arg(qEnvironmentVariable("QALVOR_SHOTS")).arg(screen.width()));

        prompter.clear();
        QVERIFY(!open(window, "etud"));
        QCOMPARE(prompter.texts(), QStringList{kStartDateFirst});
        prompter.clear();
        QVERIFY(open(window, "arch"));
        QVERIFY(prompter.shown.isEmpty());

        // Saved as proposed, the year's own dates open the other pages.
        direction = open(window, "dirc");
        control<QLineEdit>(direction, "Text(0)")->setText(QStringLiteral("30"));
        control<QPushButton>(direction, "Command2")->click();
        prompter.clear();
        QVERIFY(open(window, "etud"));
        QVERIFY(prompter.shown.isEmpty());
        const SettingsRow saved = readSettings(context->year().cont1());
        QCOMPARE(saved.dat + u'|' + saved.dtf, QStringLiteral("2013-09-15|2014-09-14"));
    }
};

QALVOR_TEST(ClearFlowTest)
#include "clearflow_test.moc"
