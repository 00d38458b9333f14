#include "platform/widgets/controls.h"
#include "core/keyfilters.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QDateEdit>
#include <QLineEdit>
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

    // Day, month and year are typed from the keyboard, section by section or over the whole date.
    void datesAreTyped_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("whole date over Ctrl+A") << "all" << "03042005" << QDate(2005, 4, 3);
        QTest::newRow("whole date in Arabic-Indic digits") << "all" << "١٥٠٩٢٠١٢" << QDate(2012, 9, 15);
        QTest::newRow("day and month of one digit") << "all" << "472013" << QDate(2013, 7, 4);
        QTest::newRow("month of two digits") << "month" << "09" << QDate(2026, 9, 15);
        QTest::newRow("month that cannot take a second digit") << "month" << "15" << QDate(2026, 5, 15);
        QTest::newRow("day then month") << "day" << "2811" << QDate(2026, 11, 28);
        QTest::newRow("year alone") << "year" << "2013" << QDate(2013, 1, 15);
    }
    void datesAreTyped()
    {
        QFETCH(QString, section);
        QFETCH(QString, typed);
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT1"), QDate(2026, 1, 15), &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        picker->setFocus();
        if (section == u"all")
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        else
            picker->setSelectedSection(section == u"day"     ? QDateTimeEdit::DaySection
                                       : section == u"month" ? QDateTimeEdit::MonthSection
                                                             : QDateTimeEdit::YearSection);
        test::typeText(picker, typed);
        QTEST(picker->date(), "expected");
    }

    // A day the new month does not have becomes the month's last day.
    void typedMonthKeepsTheDayInside()
    {
        QWidget form;
        QDateEdit *picker = datePicker(QStringLiteral("DT1"), QDate(2013, 1, 31), &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::MonthSection);
        test::typeText(picker, QStringLiteral("02"));
        QCOMPARE(picker->date(), QDate(2013, 2, 28));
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
