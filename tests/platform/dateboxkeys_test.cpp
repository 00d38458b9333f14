#include "core/typeddate.h"
#include "support/datetypings.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;

namespace {

const QString kShownFormat = QStringLiteral("dd/MM/yyyy");

// What a user can do to a date box and what stands beside it.
enum class Step {
    Digit, ArabicDigit, Separator, Backspace, Delete, Left, Right, ClickInside, UpDown, Escape, Enter, Tab, ClickSave,
    ClickSaveDirectly // a press sent to the button itself, which has taken the focus before anything sees it
};

constexpr Step kSteps[] = {Step::Digit, Step::Digit, Step::Digit, Step::Digit, Step::ArabicDigit, Step::ArabicDigit,
                           Step::Separator, Step::Separator, Step::Backspace, Step::Delete, Step::Left, Step::Right,
                           Step::ClickInside, Step::UpDown, Step::Escape, Step::Enter, Step::Tab, Step::ClickSave,
                           Step::ClickSaveDirectly};

// The box as its user expects it: the date it holds, the text it shows, and whether that text is a
// typing (the next character replacing it whole when `startsOver`).
struct Expected {
    QDate first; // the box's range
    QDate last;
    QDate held;
    QString text;
    bool typing = false;
    bool startsOver = false;

    // What ends a typing: a date that reads is taken and shown as the box shows dates; anything else
    // stays as typed, and the next character starts the date over.
    bool settle()
    {
        if (!typing)
            return true;
        const TypedDate reading = readTypedDate(text);
        if (reading.fault != TypedDate::Fault::None || reading.date < first || reading.date > last) {
            startsOver = true;
            return false;
        }
        held = reading.date;
        text = held.toString(kShownFormat);
        typing = false;
        return true;
    }
};

// The text a key that types `typed` or removes leaves in a text box, from where its caret and selection
// stood before the key.
QString edited(const QLineEdit *line, const QString &typed, int key, int *caret)
{
    QString text = line->text();
    int at = line->cursorPosition();
    if (line->hasSelectedText()) {
        at = line->selectionStart();
        text.remove(at, line->selectedText().size());
    } else if (key == Qt::Key_Backspace && at > 0) {
        text.remove(--at, 1);
    } else if (key == Qt::Key_Delete && at < text.size()) {
        text.remove(at, 1);
    }
    text.insert(at, typed);
    *caret = at + int(typed.size());
    return text;
}

} // namespace

// Thousands of random ways through a date box: digits of both kinds, separators, Backspace, Delete,
// the arrows, clicks inside its text, Escape, Enter, Tab and a click on the button beside it. After
// every step the box shows exactly the keys typed, or the date it holds; and the button's action, when
// it runs, gets the date the box showed at the press.
class DateBoxKeysTest : public QObject {
    Q_OBJECT
private slots:
    void randomWaysThrough()
    {
        const quint32 seed = qEnvironmentVariableIsSet("QALVOR_SEED") ? quint32(qEnvironmentVariableIntValue("QALVOR_SEED"))
                                                                      : 20261218u;
        QRandomGenerator random(seed);
        test::DateBoxForm f(QDate(2026, 12, 17));
        QDateEdit *picker = f.box;
        QPushButton *save = f.save;
        std::optional<QDate> got;
        connect(save, &QPushButton::clicked, &f.window, [&] {
            QCOMPARE(picker->text(), picker->date().toString(kShownFormat));
            got = picker->date();
        });
        auto *line = picker->findChild<QLineEdit *>();

        for (int sequence = 0; sequence < 3000; ++sequence) {
            if (picker->text() != picker->date().toString(kShownFormat))
                QTest::keyClick(picker, Qt::Key_Escape);
            picker->setDate(QDate(2000, 1, 1).addDays(random.bounded(12000)));
            test::clickAsUser(line);
            QVERIFY(picker->hasFocus());
            Expected box{picker->minimumDate(), picker->maximumDate(), picker->date(), picker->text()};
            QString path;
            const int steps = 1 + random.bounded(14);
            for (int i = 0; i < steps; ++i) {
                const Step step = kSteps[random.bounded(int(std::size(kSteps)))];
                const QString shownBefore = line->text();
                got.reset();
                std::optional<QDate> expectedAction;
                bool leaves = false;
                int caret = 0;
                switch (step) {
                case Step::Digit:
                case Step::ArabicDigit:
                case Step::Separator: {
                    const int value = random.bounded(10);
                    const QString key = step == Step::Separator ? QString(QStringLiteral("/-.").at(random.bounded(3)))
                        : step == Step::Digit ? QString(QChar(u'0' + value))
                                              : QString(QChar(0x0660 + value));
                    path += key;
                    if (!box.typing) {
                        box.typing = true;
                        box.startsOver = true;
                    }
                    const QString latin = step == Step::ArabicDigit ? QString(QChar(u'0' + value)) : key;
                    // A date is no longer than 15/09/2026: a key beyond that is refused.
                    const bool taken = box.startsOver || line->text().size() - line->selectedText().size() < 10;
                    if (box.startsOver) {
                        box.text = latin;
                        caret = 1;
                        box.startsOver = false;
                    } else if (taken) {
                        box.text = edited(line, latin, 0, &caret);
                    }
                    test::typeText(picker, key);
                    if (taken && caret == box.text.size() && readTypedDate(box.text).yearWhole)
                        box.settle();
                    break;
                }
                case Step::Backspace:
                case Step::Delete: {
                    const int key = step == Step::Backspace ? Qt::Key_Backspace : Qt::Key_Delete;
                    path += step == Step::Backspace ? QStringLiteral("<BS>") : QStringLiteral("<DEL>");
                    box.typing = true;
                    box.startsOver = false;
                    box.text = edited(line, QString(), key, &caret);
                    QTest::keyClick(picker, Qt::Key(key));
                    break;
                }
                case Step::Left:
                case Step::Right:
                    path += step == Step::Left ? QStringLiteral("<L>") : QStringLiteral("<R>");
                    if (box.typing)
                        box.startsOver = false;
                    QTest::keyClick(picker, step == Step::Left ? Qt::Key_Left : Qt::Key_Right);
                    break;
                case Step::ClickInside:
                    path += QStringLiteral("<click in>");
                    test::clickAsUser(line, QPoint(2 + random.bounded(line->width() - 4), line->height() / 2));
                    break;
                case Step::UpDown:
                    path += QStringLiteral("<up/down>");
                    QTest::keyClick(picker, random.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
                    // A date held steps as in any date box; a typing is read first.
                    if (box.settle())
                        box.held = picker->date();
                    box.text = box.typing ? box.text : box.held.toString(kShownFormat);
                    break;
                case Step::Escape:
                    path += QStringLiteral("<Esc>");
                    QTest::keyClick(picker, Qt::Key_Escape);
                    box.typing = false;
                    box.text = box.held.toString(kShownFormat);
                    break;
                case Step::Enter:
                    path += QStringLiteral("<Enter>");
                    if (box.settle())
                        expectedAction = box.held;
                    QTest::keyClick(picker, Qt::Key_Return);
                    break;
                case Step::Tab:
                    path += QStringLiteral("<Tab>");
                    leaves = box.settle();
                    QTest::keyClick(picker, Qt::Key_Tab);
                    break;
                case Step::ClickSave:
                    path += QStringLiteral("<click save>");
                    if (box.settle())
                        expectedAction = box.held;
                    leaves = expectedAction.has_value();
                    test::clickAsUser(save);
                    break;
                case Step::ClickSaveDirectly:
                    path += QStringLiteral("<click save directly>");
                    if (box.settle())
                        expectedAction = box.held;
                    leaves = expectedAction.has_value();
                    QTest::mouseClick(save, Qt::LeftButton);
                    // The box takes the focus back once the events of the press are done.
                    QCoreApplication::processEvents();
                    break;
                }
                const QByteArray where = QStringLiteral("seed %1, sequence %2: %3 (shown before \"%4\")")
                                             .arg(seed).arg(sequence).arg(path, shownBefore).toUtf8();
                QVERIFY2(line->text() == box.text, (where + " shows \"" + line->text().toUtf8() + "\", not \"" + box.text.toUtf8() + "\"").constData());
                QVERIFY2(picker->date() == box.held, (where + " holds " + picker->date().toString(Qt::ISODate).toUtf8()).constData());
                QVERIFY2(got == expectedAction, (where + " action got " + (got ? got->toString(Qt::ISODate).toUtf8() : "nothing")).constData());
                QVERIFY2(picker->hasFocus() != leaves, (where + " focus").constData());
                if (leaves) {
                    test::clickAsUser(line);
                    break;
                }
            }
        }
    }
};

QALVOR_TEST(DateBoxKeysTest)
#include "dateboxkeys_test.moc"
