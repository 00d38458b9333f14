#include "platform/widgets/controls.h"
#include "core/displaytext.h"
#include "core/keyfilters.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"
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
        // With no day typed, the day shown stays inside the month typed.
        QTest::newRow("day left, month typed") << "Shift+Tab" << QDate(2013, 1, 31) << "/2/2013" << QDate(2013, 2, 28);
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

    // A form crossed with the keyboard: Tab and Shift+Tab leave a date box in one step, typed into or
    // not, as they leave any other field.
    void tabLeavesADateBoxWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("day only") << QStringLiteral("15");
        QTest::newRow("whole date") << QStringLiteral("15/09/2026");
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(next->hasFocus());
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

    // After a refused date the box takes the next one: the keys that go on with the refused date are
    // refused with it, and the date typed after it (at once, after a click inside the box, in
    // Arabic-Indic digits) is taken whole, the note of the refusal going with it. The box never holds
    // a date it does not show: Tab leaves the date it went back to, the Enter right after a refusal
    // saves nothing, the next Enter saves the date shown. "^" is a click inside the box's text, "\r"
    // Enter, "\t" Tab.
    void aRefusedDateGivesWayToTheNext_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QList<QDate>>("saved");
        const QDate before(2026, 12, 17);
        const QDate typed(2026, 9, 16);
        const QList<QDate> none;
        QTest::newRow("whole date refused, next typed at once") << "31/02/202616/09/2026" << typed << none;
        QTest::newRow("whole date refused, click, next") << "31/02/2026^16/09/2026" << typed << none;
        QTest::newRow("day refused, next typed at once") << "3516/09/2026" << typed << none;
        QTest::newRow("day refused, next begins as a month") << "3512/09/2026" << QDate(2026, 9, 12) << none;
        QTest::newRow("day refused, next of one-digit parts") << "351/9/2026" << QDate(2026, 9, 1) << none;
        QTest::newRow("day refused, click, next") << "35^16/09/2026" << typed << none;
        QTest::newRow("month refused, next") << "15/1316/09/2026" << typed << none;
        QTest::newRow("Arabic-Indic digits") << "٣١/٠٢/٢٠٢٦١٦/٠٩/٢٠٢٦" << typed << none;
        QTest::newRow("Enter after a refusal") << "31/02/2026\r" << before << none;
        QTest::newRow("Enter in a refused date") << "35\r" << before << none;
        QTest::newRow("click, then Enter") << "31/02/2026^\r" << before << none;
        QTest::newRow("a second Enter saves the date shown") << "31/02/2026\r\r" << before << QList<QDate>{before};
        QTest::newRow("next date, Enter") << "31/02/202616/09/2026\r" << typed << QList<QDate>{typed};
        QTest::newRow("click, next date, Enter") << "35^16/09/2026\r" << typed << QList<QDate>{typed};
        QTest::newRow("Tab after a refusal") << "31/02/2026\t" << before << none;
        QTest::newRow("Tab in a refused date") << "31/02\t" << before << none;
    }
    void aRefusedDateGivesWayToTheNext()
    {
        QFETCH(QString, keys);
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT15"), QDate(2026, 12, 17), &form);
        auto *save = new QPushButton(QStringLiteral("save"), &form);
        auto *next = new QLineEdit(&form);
        setTabOrderChain({picker, next, save});
        makeDefaultButton(save, {picker});
        QList<QDate> saved;
        connect(save, &QPushButton::clicked, &form, [&] { saved << picker->date(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *line = picker->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(picker->hasFocus());
        for (const QChar key : keys) {
            if (key == u'^')
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 8, line->height() / 2));
            else
                test::typeIntoFocus(QString(key));
        }
        QTEST(picker->date(), "shown");
        QTEST(saved, "saved");
        QCOMPARE(picker->hasFocus(), !keys.endsWith(u'\t'));
        // The note of the refusal goes once a date is taken in its place.
        QCOMPARE(refusalShown(form).isEmpty(), picker->date() != QDate(2026, 12, 17));
    }

    // The note of a refused key stands where it hides no other box of the form: a form of three rows,
    // each a caption and a box, with room beside the boxes; the note of the middle box covers neither
    // the box above nor the box below, nor the box itself.
    void refusalNoteHidesNoBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("date") << "date" << "35";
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
