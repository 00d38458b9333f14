#include "platform/widgets/controls.h"
#include "support/testregistry.h"

#include <QCalendarWidget>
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

private:
    QLocale m_default;
};

QALVOR_TEST(ControlsTest)
#include "controls_test.moc"
