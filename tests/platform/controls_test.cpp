#include "platform/widgets/controls.h"
#include "core/displaytext.h"
#include "core/keyfilters.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"
#include "support/datetypings.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qalvor;

namespace {

bool onlyLatinDigits(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.isDigit() && (ch < QLatin1Char('0') || ch > QLatin1Char('9')))
            return false;
    }
    return true;
}

// The refusal the window shows under a box, empty when it shows none.
QString refusalShown(const QWidget &window)
{
    const auto *hint = window.findChild<QLabel *>(kRefusalHintName);
    return hint && hint->isVisible() ? hint->text() : QString();
}

bool arabicWord(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch.isLetter() && ch.script() != QChar::Script_Arabic)
            return false;
    }
    return true;
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(m_default); }

    // Whatever the machine's language, dates show Latin digits and the calendar Arabic names.
    void latinDigitsAndArabicNames_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::newRow("Arabic with Arabic-Indic digits") << "ar_EG";
        QTest::newRow("Arabic of Algeria") << "ar_DZ";
        QTest::newRow("English") << "en_US";
        QTest::newRow("French") << "fr_FR";
    }
    void latinDigitsAndArabicNames()
    {
        QFETCH(QString, machine);
        QLocale::setDefault(QLocale(machine));
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT1"), QDate(2012, 10, 1), &form);
        QCOMPARE(picker->text(), QStringLiteral("01/10/2012"));
        QVERIFY(onlyLatinDigits(picker->text()));
        // The calendar the user opens with the picker's arrow, at its right end.
        picker->resize(160, 30);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker->width() - 6, picker->height() / 2));
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        calendar->setSelectedDate(picker->date());
        const QLocale shown = calendar->locale();
        QVERIFY2(arabicWord(shown.standaloneMonthName(10)), qPrintable(shown.standaloneMonthName(10)));
        QVERIFY2(arabicWord(shown.dayName(6, QLocale::ShortFormat)), qPrintable(shown.dayName(6, QLocale::ShortFormat)));
        QVERIFY(onlyLatinDigits(shown.toString(QDate(2012, 10, 1), QStringLiteral("d MMMM yyyy"))));
        // The month and year buttons of the calendar's own bar.
        for (const QToolButton *button : calendar->findChildren<QToolButton *>()) {
            if (!button->text().isEmpty())
                QVERIFY2(onlyLatinDigits(button->text()) && !button->text().contains(QStringLiteral("Oct")),
                         qPrintable(button->text()));
        }
        // Small, and the whole week fits in it.
        QVERIFY(calendar->maximumWidth() <= 340);
        QVERIFY(calendar->maximumHeight() <= 240);
        QVERIFY2(calendar->sizeHint().width() <= calendar->maximumWidth(), qPrintable(QString::number(calendar->sizeHint().width())));
    }

    // A name box holds a name of two lines without a scroll bar and right-aligns it.
    void nameBoxHoldsTwoLines()
    {
        QWidget form;
        QPlainTextEdit *box = nameBox(QStringLiteral("Text1"), &form);
        box->setFixedWidth(300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        box->setPlainText(QStringLiteral("مدرسة الأمل الخاصة للتعليم الابتدائي والمتوسط والثانوي بمدينة"));
        QCoreApplication::processEvents();
        QVERIFY(!box->verticalScrollBar()->isVisible());
        QVERIFY(box->document()->defaultTextOption().alignment() & Qt::AlignRight);
    }

    // Latin names and numbers stand at the right edge like the Arabic text of the boxes beside them;
    // a box that chose its alignment keeps it.
    void boxesAlignLikeTheArabicOnes()
    {
        QWidget form;
        auto *latin = new QLineEdit(QStringLiteral("1AS"), &form);
        auto *centred = new QLineEdit(QStringLiteral("12"), &form);
        centred->setAlignment(Qt::AlignCenter);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(latin->alignment() & (Qt::AlignRight | Qt::AlignAbsolute), Qt::AlignRight | Qt::AlignAbsolute);
        QCOMPARE(centred->alignment(), Qt::AlignCenter);
    }

    // Keys as an Arabic keyboard gives them pass the filters and land as Latin digits; a key that breaks
    // the rule, a line break included, is dropped.
    void keyFiltersTakeArabicDigits_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits, Arabic-Indic") << "digits" << "١٥" << "15";
        QTest::newRow("digits, Extended Arabic-Indic") << "digits" << "۰۷۱۲" << "0712";
        QTest::newRow("digits, mixed with Latin") << "digits" << "1٢3" << "123";
        QTest::newRow("digits, letter dropped") << "digits" << "٤a5" << "45";
        QTest::newRow("digits, line break dropped") << "digits" << "1\n2" << "12";
        QTest::newRow("amount, Arabic-Indic with point") << "amount" << "١٢.٥٠" << "12.50";
        QTest::newRow("amount, third decimal dropped") << "amount" << "۳.۱۴۱" << "3.14";
        QTest::newRow("amount, point first dropped") << "amount" << ".٥" << "5";
        QTest::newRow("amount, Arabic decimal mark") << "amount" << "١٢٫٥" << "12.5";
        QTest::newRow("amount, comma as the point") << "amount" << "1250,75" << "1250.75";
        QTest::newRow("free, Arabic-Indic serial") << "free" << "٠٠٠٠٠٤٢" << "0000042";
        QTest::newRow("free, letters kept") << "free" << "أحمد ١" << "أحمد 1";
    }
    void keyFiltersTakeArabicDigits()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QLineEdit box;
        box.setValidator(filter == u"digits" ? keyfilters::digitsOnly(&box)
                                             : filter == u"amount" ? keyfilters::amount(&box) : keyfilters::latinDigits(&box));
        test::typeText(&box, typed);
        QTEST(box.text(), "shown");
        // A pasted text goes through the same filter.
        box.clear();
        QGuiApplication::clipboard()->setText(typed);
        box.paste();
        const QString pasted = box.text();
        QVERIFY2(pasted.isEmpty() || pasted == QTest::currentDataTag() || onlyLatinDigits(pasted), qPrintable(pasted));
        QVERIFY(!pasted.contains(u'\n'));
    }

    // A date is typed whole from its first key, however the box was entered and wherever the caret
    // stood: the first digit is the day's.
    void datesAreTyped_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        const QDate january(2026, 1, 15);
        const QDate september(2026, 9, 15);
        QTest::newRow("whole date over Ctrl+A") << "all" << january << "03042005" << QDate(2005, 4, 3);
        QTest::newRow("whole date in Arabic-Indic digits") << "all" << january << "١٥٠٩٢٠١٢" << QDate(2012, 9, 15);
        QTest::newRow("day and month of one digit") << "all" << january << "472013" << QDate(2013, 7, 4);
        for (const char *entered : {"Tab", "Shift+Tab", "click on the month", "click on the year", "caret in the month"}) {
            QTest::addRow("%s", entered) << entered << january << "15/9/2026" << september;
            QTest::addRow("%s, Arabic-Indic", entered) << entered << january << "١٥/٩/٢٠٢٦" << september;
        }
        QTest::newRow("second date after a whole one") << "Tab" << january << "15/9/202616/10/2027" << QDate(2027, 10, 16);
    }
    void datesAreTyped()
    {
        QFETCH(QString, entered);
        QFETCH(QDate, before);
        QFETCH(QString, typed);
        QWidget form;
        auto *previous = new QLineEdit(&form);
        QDateEdit *picker = datePicker(QStringLiteral("DT1"), before, &form);
        auto *next = new QLineEdit(&form);
        setTabOrderChain({previous, picker, next});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *line = picker->findChild<QLineEdit *>();
        if (entered == u"all") {
            picker->setFocus();
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        } else if (entered == u"Tab") {
            previous->setFocus();
            QTest::keyClick(previous, Qt::Key_Tab);
        } else if (entered == u"Shift+Tab") {
            next->setFocus();
            QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (entered.startsWith(u"click")) {
            // The caret where the click left it: in the month ("dd/MM/yyyy": its digits at 3 and 4)
            // or in the year.
            QTest::mouseClick(line, Qt::LeftButton);
            line->setCursorPosition(entered.endsWith(u"month") ? 4 : 8);
        } else {
            picker->setFocus();
            picker->setSelectedSection(QDateTimeEdit::MonthSection);
        }
        QVERIFY(picker->hasFocus());
        test::typeText(picker, typed);
        QTEST(picker->date(), "expected");
        QCOMPARE(refusalShown(form), QString());
    }

    // An amount box judges the text a key would give, wherever the caret stands; a key it refuses is
    // told beside the box, and the text stays as it was.
    void amountBoxJudgesTheTextAKeyGives_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret"); // -1: at the end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Arabic-Indic digits") << "" << -1 << "٣٠٠" << "300" << false;
        QTest::newRow("Arabic decimal mark") << "" << -1 << "١٢٫٥" << "12.5" << false;
        QTest::newRow("capital in Arabic-Indic") << "" << -1 << "١٠٠٠٠٠٫٥٠" << "100000.50" << false;
        QTest::newRow("comma, the only mark") << "" << -1 << "1250,75" << "1250.75" << false;
        QTest::newRow("comma after a point") << "" << -1 << "12.5,5" << "12.55" << true;
        QTest::newRow("second point") << "" << -1 << "12.5.5" << "12.55" << true;
        QTest::newRow("third decimal") << "" << -1 << "300.125" << "300.12" << true;
        QTest::newRow("third decimal, Arabic-Indic") << "" << -1 << "٣٠٠٫١٢٥" << "300.12" << true;
        QTest::newRow("mark first") << "" << -1 << "٫5" << "5" << true;
        QTest::newRow("Arabic thousands mark") << "" << -1 << "1٬000" << "1000" << true;
        QTest::newRow("letter") << "" << -1 << "12a" << "12" << true;
        QTest::newRow("minus") << "" << -1 << "-5" << "5" << true;
        QTest::newRow("blank") << "" << -1 << "1 2" << "12" << true;
        QTest::newRow("digit before the point") << "12.55" << 0 << "9" << "912.55" << false;
        QTest::newRow("digit among full decimals") << "12.55" << 4 << "3" << "12.55" << true;
        QTest::newRow("point before full decimals") << "1255" << 2 << "." << "12.55" << false;
        QTest::newRow("point leaving three decimals") << "1255" << 1 << "." << "1255" << true;
        // Taken by the box; the save judges the amount.
        QTest::newRow("zero") << "" << -1 << "0" << "0" << false;
        QTest::newRow("twenty digits") << "" << -1 << "99999999999999999999" << "99999999999999999999" << false;
    }
    void amountBoxJudgesTheTextAKeyGives()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QWidget form;
        QLineEdit *box = amountBox(QStringLiteral("Text10"), &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        box->setFocus();
        box->setText(before);
        box->setCursorPosition(caret < 0 ? int(before.size()) : caret);
        test::typeText(box, typed);
        QTEST(box->text(), "shown");
        QCOMPARE(refusalShown(form), refused ? isolateNumbers(entrytexts::kAmountOnly) : QString());
    }

    // A paste is judged whole: a comma beside a point is no decimal mark, and nothing of it is taken.
    void amountBoxJudgesAPasteWhole_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma as the point") << "1250,75" << "1250.75";
        QTest::newRow("Arabic-Indic with the mark") << "١٢٫٥" << "12.5";
        QTest::newRow("comma grouping thousands") << "1,250.75" << "";
        QTest::newRow("comma with three digits after") << "1,250" << "";
        QTest::newRow("blanks around") << " 12 " << "";
    }
    void amountBoxJudgesAPasteWhole()
    {
        QFETCH(QString, pasted);
        QWidget form;
        QLineEdit *box = amountBox(QStringLiteral("Text10"), &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        box->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
        QTEST(box->text(), "shown");
        QCOMPARE(refusalShown(form).isEmpty(), !box->text().isEmpty());
    }

    // Dates typed as on paper, with or without their separators, in one or two digits, Latin or
    // Arabic-Indic; a date that cannot be read is refused whole, the box keeping the date it held.
    void datesTypedAsOnPaper_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("refusal");
        const QDate december(2026, 12, 17);
        const QDate september(2026, 9, 15);
        const QString none;
        const QString unreadable = entrytexts::kDateNotReadable;
        QTest::newRow("two-digit month") << december << "15/09/2026" << september << none;
        QTest::newRow("one-digit month") << december << "15/9/2026" << september << none;
        QTest::newRow("no separators") << december << "15092026" << september << none;
        QTest::newRow("Arabic-Indic digits") << december << "١٥/٠٩/٢٠٢٦" << september << none;
        QTest::newRow("Arabic-Indic, no separators") << december << "١٥٠٩٢٠٢٦" << september << none;
        QTest::newRow("leading zero of the day") << december << "05/11/2026" << QDate(2026, 11, 5) << none;
        QTest::newRow("one-digit day") << december << "5/11/2026" << QDate(2026, 11, 5) << none;
        QTest::newRow("day 1, month 2") << december << "1/2/2026" << QDate(2026, 2, 1) << none;
        QTest::newRow("day 12, month 10") << december << "12/10/2026" << QDate(2026, 10, 12) << none;
        QTest::newRow("dashes") << december << "15-09-2026" << september << none;
        QTest::newRow("a day the shown month lacks") << QDate(2026, 2, 10) << "31/03/2026" << QDate(2026, 3, 31) << none;
        QTest::newRow("29 February of a leap year") << december << "29/02/2028" << QDate(2028, 2, 29) << none;
        QTest::newRow("day 35") << december << "35/09/2026" << december << unreadable;
        QTest::newRow("day 00") << december << "00/09/2026" << december << unreadable;
        QTest::newRow("month 13") << december << "15/13/2026" << december << unreadable;
        QTest::newRow("31 April") << december << "31/04/2026" << december << unreadable;
        QTest::newRow("29 February of another year") << december << "29/02/2027" << december << unreadable;
        QTest::newRow("a day alone the month lacks") << QDate(2026, 2, 10) << "31" << QDate(2026, 2, 10) << unreadable;
        QTest::newRow("a lone zero") << december << "0" << december << unreadable;
        QTest::newRow("year of two digits") << december << "15/09/26" << december
                                            << QString(entrytexts::kYearOfFourDigits);
        QTest::newRow("year 0000") << december << "15/09/0000" << december << unreadable;
    }
    void datesTypedAsOnPaper()
    {
        QFETCH(QDate, before);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT15"), before, &form);
        auto *next = new QLineEdit(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Entered with Tab, as from the box before it: the whole date selected.
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Tab);
        QVERIFY(picker->hasFocus());
        test::typeText(picker, typed);
        // The user goes on to the next box.
        next->setFocus();
        QVERIFY(!picker->hasFocus());
        QTEST(picker->date(), "expected");
        QCOMPARE(refusalShown(form), refusal.isEmpty() ? QString() : isolateNumbers(refusal));
    }

    // A form crossed with the keyboard: Tab and Shift+Tab leave a date box in one step, as they leave any
    // other field, once it holds a date; a typing that does not read keeps the focus until it is mended
    // or Escape puts the date back.
    void tabLeavesADateBoxWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("held");
        QTest::newRow("nothing typed") << QString() << QDate(2026, 1, 1);
        QTest::newRow("day only") << QStringLiteral("15") << QDate(2026, 1, 1);
        QTest::newRow("whole date") << QStringLiteral("15/09/2026") << QDate(2026, 9, 15);
        QTest::newRow("whole date, no separators") << QStringLiteral("15092026") << QDate(2026, 9, 15);
    }
    void tabLeavesADateBoxWhole()
    {
        QFETCH(QString, typed);
        QWidget form;
        auto *previous = new QLineEdit(&form);
        QDateEdit *picker = datePicker(QStringLiteral("DT1"), QDate(2026, 1, 1), &form);
        auto *next = new QLineEdit(&form);
        setTabOrderChain({previous, picker, next});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        previous->setFocus();
        QTest::keyClick(previous, Qt::Key_Tab);
        QVERIFY(picker->hasFocus());
        test::typeText(picker, typed);
        const bool reads = typed.isEmpty() || typed.size() > 2;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(picker->hasFocus(), !reads);
        if (!reads) {
            QCOMPARE(picker->text(), typed);
            QCOMPARE(refusalShown(form), isolateNumbers(entrytexts::kDateNotReadable));
            QTest::keyClick(picker, Qt::Key_Escape);
            QCOMPARE(refusalShown(form), QString());
            QTest::keyClick(picker, Qt::Key_Tab);
        }
        QVERIFY(next->hasFocus());
        QTEST(picker->date(), "held");
        QCOMPARE(picker->text(), picker->date().toString(QStringLiteral("dd/MM/yyyy")));
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(picker->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(previous->hasFocus());
    }

    // Enter on a date that cannot be read refuses it and leaves the form's button alone; on a whole
    // date it presses the button.
    void enterOnAnUnreadableDateSavesNothing()
    {
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT15"), QDate(2026, 12, 17), &form);
        auto *save = new QPushButton(QStringLiteral("save"), &form);
        makeDefaultButton(save, {picker});
        QSignalSpy saved(save, &QPushButton::clicked);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        test::typeText(picker, QStringLiteral("15/09/26"));
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(picker->date(), QDate(2026, 12, 17));
        QCOMPARE(refusalShown(form), isolateNumbers(entrytexts::kYearOfFourDigits));
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        test::typeText(picker, QStringLiteral("15/09/2026"));
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(picker->date(), QDate(2026, 9, 15));
    }

    // An action gets exactly the date the box shows when it is asked for, or does not run: the typing
    // is read whole when a click on the form's button, Enter, or Tab then a click ends it, and what does
    // not read stays in the box with its note while the action waits. "^" is a click inside the box's
    // text, "<" Backspace, "~" Escape.
    void anActionGetsTheDateShown_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<QDate>>("saved");
        QTest::addColumn<QString>("refusal");
        const QDate typed(2026, 9, 16);
        const QList<QDate> none;
        const QString unreadable = entrytexts::kDateNotReadable;
        const QString fourDigits = entrytexts::kYearOfFourDigits;
        for (const char *ending : {"click", "Enter", "Tab, click"}) {
            const auto row = [ending](const char *name) -> QTestData & { return QTest::addRow("%s, %s", name, ending); };
            row("year of two digits") << "21/01/13" << ending << "21/01/13" << none << fourDigits;
            row("day refused, date without separators") << "3512012013" << ending << "13" << none << unreadable;
            row("month refused, date without separators") << "15/1321092026" << ending << "2026" << none << fourDigits;
            row("day refused, date with separators") << "35/12/201416/09/2026" << ending << "16/09/2026"
                                                     << QList<QDate>{typed} << QString();
            row("no such day, then a date") << "31/02/202616092026" << ending << "16/09/2026" << QList<QDate>{typed}
                                            << QString();
            row("no such day, Arabic-Indic digits") << "٣١/٠٢/٢٠٢٦١٦/٠٩/٢٠٢٦" << ending << "16/09/2026"
                                                    << QList<QDate>{typed} << QString();
            row("valid date") << "16/09/2026" << ending << "16/09/2026" << QList<QDate>{typed} << QString();
            row("valid date without separators") << "16092026" << ending << "16/09/2026" << QList<QDate>{typed}
                                                 << QString();
            row("day and month only") << "16/09" << ending << "16/09" << none << fourDigits;
            row("a date, then an unfinished one") << "16/09/20261" << ending << "1" << none << unreadable;
            row("refused, click, then a date") << "31/02/2026^16/09/2026" << ending << "16/09/2026"
                                               << QList<QDate>{typed} << QString();
            row("year mended with Backspace") << "16/09/26<<2026" << ending << "16/09/2026" << QList<QDate>{typed}
                                              << QString();
            row("caret moved by a click, typing goes on") << "16/09^/2026" << ending << "16/09/2026"
                                                          << QList<QDate>{typed} << QString();
            row("Escape puts the date back") << "21/01/13~" << ending << "17/12/2026" << QList<QDate>{{2026, 12, 17}}
                                             << QString();
        }
    }
    void anActionGetsTheDateShown()
    {
        QFETCH(QString, keys);
        QFETCH(QString, ending);
        QFETCH(QList<QDate>, saved);
        QFETCH(QString, refusal);
        const QDate typed(2026, 9, 16);
        test::DateBoxForm f(QDate(2026, 12, 17));
        QDateEdit *picker = f.box;
        QPushButton *save = f.save;
        QList<QDate> got;
        connect(save, &QPushButton::clicked, &f.window, [&] {
            // What the box shows when the action reads it is the date it gives.
            QCOMPARE(picker->text(), picker->date().toString(QStringLiteral("dd/MM/yyyy")));
            got << picker->date();
        });
        auto *line = picker->findChild<QLineEdit *>();
        test::clickAsUser(line);
        QVERIFY(picker->hasFocus());
        for (const QChar key : keys) {
            if (key == u'^')
                test::clickAsUser(line, QPoint(line->width() - 4, line->height() / 2));
            else if (key == u'<')
                QTest::keyClick(picker, Qt::Key_Backspace);
            else if (key == u'~')
                QTest::keyClick(picker, Qt::Key_Escape);
            else
                test::typeIntoFocus(QString(key));
        }
        if (ending == u"Enter") {
            QTest::keyClick(picker, Qt::Key_Return);
        } else {
            if (ending.startsWith(u"Tab"))
                QTest::keyClick(picker, Qt::Key_Tab);
            test::clickAsUser(save);
        }
        QTEST(picker->text(), "shown");
        QCOMPARE(got, saved);
        QCOMPARE(refusalShown(f.window), refusal.isEmpty() ? QString() : isolateNumbers(refusal));
        // A refused typing keeps the box, and its press on the button was held whole: the button is not
        // left pressed, and a second click saves nothing either until the date is mended.
        QCOMPARE(picker->hasFocus(), saved.isEmpty() || ending == u"Enter");
        QVERIFY(!save->isDown());
        if (saved.isEmpty()) {
            test::clickAsUser(save);
            QCOMPARE(got, saved);
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
            test::typeText(picker, QStringLiteral("16/09/2026"));
            test::clickAsUser(save);
            QCOMPARE(got, QList<QDate>{typed});
            QCOMPARE(refusalShown(f.window), QString());
        }
    }

    // A paste is typed text: a date pasted over the box's date is taken whole, and one that holds
    // anything but a date's characters, or more of them than a date has, is refused beside the box,
    // which keeps its date.
    void aPasteIsTyped_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a whole date") << "16/09/2026" << "16/09/2026" << false;
        QTest::newRow("Arabic-Indic, no separators") << "١٦٠٩٢٠٢٦" << "16/09/2026" << false;
        QTest::newRow("an unfinished date") << "16/09" << "16/09" << false;
        QTest::newRow("letters") << "16 Sept 2026" << "17/12/2026" << true;
        QTest::newRow("longer than a date") << "16/09/2026/1" << "17/12/2026" << true;
    }
    void aPasteIsTyped()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, refused);
        test::DateBoxForm f(QDate(2026, 12, 17));
        test::clickAsUser(f.box->findChild<QLineEdit *>());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(f.box, Qt::Key_V, Qt::ControlModifier);
        QTEST(f.box->text(), "shown");
        QCOMPARE(refusalShown(f.window).isEmpty(), !refused);
    }

    // The note of a refused key stands where it hides no other box of the form: a form of three rows,
    // each a caption and a box, with room beside the boxes; the note of the middle box covers neither
    // the box above nor the box below, nor the box itself.
    void refusalNoteHidesNoBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("date") << "date" << "35/09/2026";
        QTest::newRow("amount") << "amount" << "300.125";
    }
    void refusalNoteHidesNoBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QWidget form;
        auto *grid = new QGridLayout(&form);
        QLineEdit *above = amountBox(QStringLiteral("Text1"), &form);
        QWidget *middle = box == u"date" ? static_cast<QWidget *>(datePicker(QStringLiteral("DT1"), QDate(2026, 9, 15), &form))
                                         : amountBox(QStringLiteral("Text2"), &form);
        QLineEdit *below = amountBox(QStringLiteral("Text3"), &form);
        int row = 0;
        for (QWidget *field : {static_cast<QWidget *>(above), middle, static_cast<QWidget *>(below)}) {
            field->setFixedWidth(160);
            grid->addWidget(plainLabel(QStringLiteral("المبلغ"), &form), row, 0);
            grid->addWidget(field, row++, 1);
        }
        grid->setColumnStretch(2, 1);
        form.resize(900, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        middle->setFocus();
        if (box == u"date")
            QTest::keyClick(middle, Qt::Key_A, Qt::ControlModifier);
        test::typeText(middle, typed);
        const auto *hint = form.findChild<QLabel *>(kRefusalHintName);
        QVERIFY(hint && hint->isVisible());
        for (const QWidget *field : {static_cast<QWidget *>(above), middle, static_cast<QWidget *>(below)})
            QVERIFY2(!hint->geometry().intersects(field->geometry()), qPrintable(field->objectName()));
        QVERIFY(form.rect().contains(hint->geometry()));
    }

    // A name is one line: Enter saves the form, a pasted line break becomes a blank.
    void nameBoxKeepsOneLine()
    {
        QWidget form;
        QPlainTextEdit *box = nameBox(QStringLiteral("Text4"), &form);
        auto *save = new QPushButton(QStringLiteral("save"), &form);
        makeDefaultButton(save, {box});
        QSignalSpy saved(save, &QPushButton::clicked);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        box->setFocus();
        test::typeText(box, QStringLiteral("كاتبة"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(saved.count(), 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\npw1\nx"));
        box->paste();
        QCOMPARE(box->toPlainText(), QStringLiteral("كاتبة pw1 x"));
    }

    // A name shown with its number kept left to right reads as written on the screen and is given back
    // as stored to the forms that take it from the label; a label emptied or set otherwise gives its
    // own text, never a name shown before.
    void storedTextShownAndGivenBack()
    {
        QLabel label;
        label.resize(300, 30);
        const QString name = QStringLiteral("أستاذ 1-3");
        showStoredText(&label, name);
        const QString seen = test::linesSeen(&label).join(u'\n');
        QVERIFY2(seen.contains(QLatin1String("1-3")), qPrintable(seen));
        QCOMPARE(storedText(&label), name);
        label.clear();
        QCOMPARE(storedText(&label), QString());
        label.setText(QStringLiteral("كاتبة"));
        QCOMPARE(storedText(&label), QStringLiteral("كاتبة"));
    }

    // A panel built into a window that stands already, after other controls joined it, takes its Tab
    // stops before the control named, not at the end of the window.
    void controlsBuiltLaterTakeTheirPlaceInTabOrder()
    {
        QWidget window;
        textBox(QStringLiteral("first"), &window);
        QWidget *place = panel(QStringLiteral("place"), &window);
        QPushButton *next = namedButton(QStringLiteral("next"), QStringLiteral("next"), &window);
        textBox(QStringLiteral("later"), &window);
        window.show();
        QWidget *built = panel(QStringLiteral("built"), place);
        textBox(QStringLiteral("name"), built);
        datePicker(QStringLiteral("date"), QDate(2012, 9, 16), built);
        textBox(QStringLiteral("phone"), built);
        moveTabOrderBefore({built}, next);
        QStringList stops;
        for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
            if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
                stops << (w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName());
        }
        QCOMPARE(stops, QStringList({"first", "name", "date", "phone", "next", "later"}));
    }

private:
    QLocale m_default;
};

QALVOR_TEST(ControlsTest)
#include "controls_test.moc"
