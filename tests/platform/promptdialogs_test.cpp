#include "platform/widgets/promptdialogs.h"
#include "support/testregistry.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>

using namespace qalvor;

namespace {

QString skin()
{
    QFile file(QStringLiteral(":/installation/green.skn"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A button's words stand whole inside it, with no picture to overlap them.
void checkButtonsHoldTheirText(const QList<QAbstractButton *> &buttons)
{
    QVERIFY(!buttons.isEmpty());
    for (const QAbstractButton *button : buttons) {
        QVERIFY2(!button->text().isEmpty(), "a button without its words");
        QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        QVERIFY2(!button->text().contains(QLatin1Char('&')), qPrintable(button->text()));
        const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
        // The skin's padding is 14 pixels on each side; the box made room for it and a margin.
        QVERIFY2(button->minimumWidth() >= textWidth + 28, qPrintable(button->text()));
        QVERIFY2(textWidth + 28 <= button->width(),
                 qPrintable(QStringLiteral("%1: text %2, button %3").arg(button->text()).arg(textWidth).arg(button->width())));
    }
}

} // namespace

class PromptDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void messageButtonsHoldTheirText_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::newRow("ok") << int(QDialogButtonBox::Ok);
        QTest::newRow("yes no") << int(QDialogButtonBox::Yes | QDialogButtonBox::No);
    }
    void messageButtonsHoldTheirText()
    {
        QFETCH(int, buttons);
        const auto box = promptdialogs::messageBox(QStringLiteral("هل تريد حقا إلغاء تشغيل القسم 1AS"),
                                                   Prompter::Icon::Information, Prompter::kCaption,
                                                   QDialogButtonBox::StandardButtons(buttons), skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(!box->styleSheet().isEmpty());
        checkButtonsHoldTheirText(box->buttons());
    }

    void inputBoxShowsTitleAndButtons()
    {
        const QString title = QStringLiteral("عدد مواد هذا القسم");
        const auto box = promptdialogs::inputBox(title, QStringLiteral("ادخل عدد المواد"), QStringLiteral("8"), skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->textValue(), QStringLiteral("8"));
        QVERIFY2(box->width() >= QFontMetrics(box->font()).horizontalAdvance(title) + 150, qPrintable(QString::number(box->width())));
        checkButtonsHoldTheirText(box->findChildren<QAbstractButton *>());
    }
};

QALVOR_TEST(PromptDialogsTest)
#include "promptdialogs_test.moc"
