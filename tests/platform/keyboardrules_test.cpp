/*
 * Checks where Enter and Tab go in a window with several controls. A small form is built in one of
 * several kinds, its window is made active, one control gets the focus, and simulated keys are
 * sent to it; signal spies then count which buttons were clicked. The grid test builds its own
 * window and follows the focus instead.
 */
#include "platform/widgets/controls.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qalvor;

namespace {

// A window with a box and two buttons; the second is the one pressed.
struct Form {
    std::unique_ptr<QWidget> window;
    QLineEdit *box = nullptr;
    QAbstractButton *other = nullptr;
    QAbstractButton *pressed = nullptr;

    // The kind is compared with exact strings, so the rows' spelling matters. A kind that matches
    // none of them, such as "push button", gives a plain window whose pressed button comes from
    // namedButton and which has no default set here.
    explicit Form(const QString &kind)
    {
        if (kind == QLatin1String("dialog's button"))
            window = std::make_unique<QDialog>();
        else
            window = std::make_unique<QWidget>();
        box = textBox(QStringLiteral("box"), window.get());
        other = namedButton(QStringLiteral("other"), QStringLiteral("other"), window.get());
        if (kind == QLatin1String("tool button")) {
            pressed = new QToolButton(window.get());
            pressed->setText(QStringLiteral("tool"));
            pressed->setFocusPolicy(Qt::TabFocus);
        } else {
            pressed = namedButton(QStringLiteral("pressed"), QStringLiteral("pressed"), window.get());
        }
        // Makes the other button the default, not the pressed one, so an Enter that goes to the
        // wrong place shows up as a click on other.
        if (kind == QLatin1String("form's default button"))
            makeDefaultButton(qobject_cast<QPushButton *>(other), {box});
        setTabOrderChain({box, other, pressed});
        window->show();
        window->activateWindow();
        // Only warns, so the test goes on; a focus failure that follows can be traced to this line
        // in the log.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the form did not become active");
    }
};

} // namespace

class KeyboardRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Enter, of either key, presses the button that has the focus once, whatever the button: not the
    // form's default button, not twice where the button answers Enter itself.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        // Four kinds by two keys make eight rows, named like "tool button, Enter".
        for (const char *kind : {"push button", "tool button", "form's default button", "dialog's button"}) {
            QTest::addRow("%s, Return", kind) << QString::fromLatin1(kind) << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", kind) << QString::fromLatin1(kind) << int(Qt::Key_Enter);
        }
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        Form form(kind);
        QSignalSpy pressed(form.pressed, &QAbstractButton::clicked);
        QSignalSpy other(form.other, &QAbstractButton::clicked);
        form.pressed->setFocus(Qt::TabFocusReason);
        // Key_Enter is the keypad's key and is sent with the keypad modifier, as a real keyboard
        // would; Return goes without one.
        QTest::keyClick(form.pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(other.count(), 0);
    }

    // A held Enter presses once: the key's repeats press nothing more.
    void heldEnterPressesOnce()
    {
        Form form(QStringLiteral("push button"));
        QSignalSpy pressed(form.pressed, &QAbstractButton::clicked);
        form.pressed->setFocus(Qt::TabFocusReason);
        QTest::keyPress(form.pressed, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an auto-repeat. One real press and three
            // repeats must still count as a single click.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(form.pressed, &repeat);
        }
        // The count is read after the release, so a click made on release would be counted too.
        QTest::keyRelease(form.pressed, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    // Enter in a box still runs the form's default action, and only that.
    void enterInABoxRunsTheDefault()
    {
        Form form(QStringLiteral("form's default button"));
        QSignalSpy save(form.other, &QAbstractButton::clicked);
        QSignalSpy pressed(form.pressed, &QAbstractButton::clicked);
        form.box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.box, Qt::Key_Return);
        QCOMPARE(save.count(), 1);
        QCOMPARE(pressed.count(), 0);
    }

    // Tab leaves a grid for the next control at once, from any cell; the arrows move inside it.
    void tabLeavesAGrid()
    {
        QWidget window;
        auto *grid = new QTableWidget(3, 3, &window);
        QPushButton *next = namedButton(QStringLiteral("next"), QStringLiteral("next"), &window);
        setTabOrderChain({grid, next});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 1);
        // A table view by default moves Tab to the next cell, here from row 1, column 0 to column
        // 1. The checks below therefore want both the focus on the next button and the current
        // cell unchanged.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 0);
    }
};

QALVOR_TEST(KeyboardRulesTest)
#include "keyboardrules_test.moc"
