/*
 * Types dates into a date box in many ways and tells what came of it. Each keystroke row carries
 * the date a save may store; typeThenEnd plays its keys on a box and ends on the save button, and
 * DateBoxForm is a small form to play them on.
 */
#include "datetypings.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/refusalhint.h"
#include "widgetdriver.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qalvor::test {

QList<DateTyping> dateTypings()
{
    const QString typed = QStringLiteral("2012-09-16");
    // In the rows starting with 31/09/2012 a second date follows without a break, and that second
    // one is to be stored.
    return {
        {"year of two digits", QStringLiteral("16/09/12"), QString()},
        {"day refused, then a date without separators", QStringLiteral("3516092012"), QString()},
        {"month refused, then a date without separators", QStringLiteral("15/1316092012"), QString()},
        {"no such day, then a date without separators", QStringLiteral("31/09/201216092012"), typed},
        {"no such day, then a date", QStringLiteral("31/09/201216/09/2012"), typed},
        {"no such day, then a date, Arabic-Indic", QStringLiteral("٣١/٠٩/٢٠١٢١٦/٠٩/٢٠١٢"), typed},
        {"valid date", QStringLiteral("16/09/2012"), typed},
        {"valid date without separators", QStringLiteral("16092012"), typed},
        {"valid date typed over the whole one", QStringLiteral("^A16/09/2012"), typed},
    };
}

const char *nameOf(TypingEnd end)
{
    switch (end) {
    case TypingEnd::ClickSave:
        return "click on save";
    case TypingEnd::Enter:
        return "Enter";
    case TypingEnd::TabThenClickSave:
        return "Tab, click on save";
    }
    return "";
}

void typeThenEnd(QDateEdit *box, const QString &keys, TypingEnd end, QPushButton *save, QStringList &shownAtPress)
{
    // Connected before any typing, so no press is missed. The list is held by reference and must
    // outlive the box or the button; a second call on the same pair would record each press twice.
    QObject::connect(save, &QPushButton::pressed, box, [box, &shownAtPress] { shownAtPress << box->text(); });
    clickAsUser(box->findChild<QLineEdit *>());
    QString rest = keys;
    // The mark is played as Ctrl+A and cut off, so it is never typed as text.
    if (rest.startsWith(QLatin1String("^A"))) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        rest = rest.mid(2);
    }
    typeText(box, rest);
    // Enter has to press the button by itself, so no click follows.
    if (end == TypingEnd::Enter) {
        QTest::keyClick(box, Qt::Key_Return);
        return;
    }
    if (end == TypingEnd::TabThenClickSave)
        QTest::keyClick(box, Qt::Key_Tab);
    clickAsUser(save);
}

// The window is the parent of all three widgets and deletes them. It is declared first in the
// struct because the others need it when they are built.
DateBoxForm::DateBoxForm(const QDate &held)
    : box(datePicker(QStringLiteral("DT15"), held, &window))
    , next(new QLineEdit(&window))
    , save(new QPushButton(QStringLiteral("save"), &window))
{
    auto *grid = new QGridLayout(&window);
    grid->addWidget(box, 0, 0);
    grid->addWidget(next, 1, 0);
    grid->addWidget(save, 2, 0);
    // The empty second column takes the spare width, which leaves room beside the box.
    grid->setColumnStretch(1, 1);
    window.resize(600, 200);
    setTabOrderChain({box, next, save});
    makeDefaultButton(save, {box});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the form was not shown");
}

QString refusalShownBeside(const QWidget *box)
{
    // The hint is looked up in the whole window, not under the box, and one that exists but is
    // hidden counts as none.
    const auto *hint = box->window()->findChild<QLabel *>(kRefusalHintName);
    return hint && hint->isVisible() ? hint->text() : QString();
}

} // namespace qalvor::test
