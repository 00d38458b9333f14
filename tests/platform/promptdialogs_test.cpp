#include "core/displaytext.h"
#include "core/instancelock.h"
#include "core/sharedtexts.h"
#include "platform/widgets/promptdialogs.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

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

// How a message wraps a path it names.
enum class Wrap { None, AtSlashes, InsideAName };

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
                                                   Prompter::Icon::Information, QStringLiteral("Qalvor6"),
                                                   QDialogButtonBox::StandardButtons(buttons), skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(!box->styleSheet().isEmpty());
        checkButtonsHoldTheirText(box->buttons());
    }

    // The question's default button holds the focus: Enter gives that answer.
    void enterGivesTheDefaultAnswer_data()
    {
        QTest::addColumn<int>("byDefault");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes harmless") << int(Prompter::Answer::Yes) << int(QMessageBox::Yes);
        QTest::newRow("yes destroys") << int(Prompter::Answer::No) << int(QMessageBox::No);
    }
    void enterGivesTheDefaultAnswer()
    {
        QFETCH(int, byDefault);
        QFETCH(int, answer);
        const auto box = promptdialogs::questionBox(QStringLiteral("هل تريد الحذف حقا "), Prompter::Icon::Information,
                                                    QStringLiteral("Qalvor6"), Prompter::Answer(byDefault), skin());
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QAbstractButton *expected = box->button(QMessageBox::StandardButton(answer));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(expected));
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box->clickedButton(), expected);
    }

    void inputBoxShowsTitleAndButtons()
    {
        const QString title = QStringLiteral("عدد مواد هذا القسم");
        const auto box = promptdialogs::inputBox(title, QStringLiteral("ادخل عدد المواد"), QStringLiteral("8"),
                                                 Prompter::Entry::Text, skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->textValue(), QStringLiteral("8"));
        QVERIFY2(box->width() >= QFontMetrics(box->font()).horizontalAdvance(title) + 150, qPrintable(QString::number(box->width())));
        checkButtonsHoldTheirText(box->findChildren<QAbstractButton *>());
    }

    // A message that names a path paints every letter of it inside the message, at the message's own
    // width: a path that fits on a line of it stays whole on one, a longer one wraps only just before a
    // slash (a line never ends with "/"), each line left to right, and a name wider than the message
    // breaks inside itself. Ctrl+C copies the path chosen in it, or else the whole message, as it reads,
    // without the marks that steer it.
    void messagesShowAndCopyPaths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("wrap");
        const QString file = QStringLiteral("/home/office/qalvor-data/NomEtudiants.xlsx");
        const QString folder = QStringLiteral("/home/office/school data/qalvor-2012");
        const QString sixty = QStringLiteral("/home/office/qalvor-data/absences/2012-2013/Absences_Oc.xlsx");
        const QString records = QStringLiteral(
            "/media/office/usb_backups/qalvor/office_records_for_the_school_year_twenty_twelve_to_twenty_thirteen/"
            "absence_register_exports_kept_by_the_secretary_of_the_school/copy_one/"
            "papers kept in the second floor cupboard/2012-2013/Absences_Octobre_1AS_v2.xlsx");
        const QString wideName = QStringLiteral("/home/office/") + QStringLiteral("absence_register_exports_").repeated(6)
            + QStringLiteral("/Absences.xlsx");
        QTest::newRow("file saved, nothing opens it") << sharedtexts::notOpened(file) << file << int(Wrap::None);
        QTest::newRow("folder held by another program") << instancelock::heldMessage(folder) << folder << int(Wrap::None);
        QTest::newRow("60 characters") << sharedtexts::notOpened(sixty) << sixty << int(Wrap::None);
        QTest::newRow("250 characters, a year in it") << sharedtexts::notOpened(records) << records << int(Wrap::AtSlashes);
        QTest::newRow("a name wider than the message") << sharedtexts::notOpened(wideName) << wideName << int(Wrap::InsideAName);
    }
    void messagesShowAndCopyPaths()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        // As the prompter shows every message.
        const auto box = promptdialogs::messageBox(isolateNumbers(text), Prompter::Icon::Warning, QStringLiteral("Qalvor6"),
                                                   QDialogButtonBox::Ok, skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const QStringList outside = test::paintedOutside(label);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        // The path is what the message paints left to right.
        const QStringList lines = test::leftToRightLinesSeen(label);
        QCOMPARE(lines.join(QString()), path);
        for (const QString &line : lines)
            QVERIFY2(!line.endsWith(u'/'), qPrintable(lines.join(u'\n')));
        const bool atSlashesOnly = std::all_of(lines.cbegin() + 1, lines.cend(), [](const QString &line) { return line.startsWith(u'/'); });
        QFETCH(int, wrap);
        QCOMPARE(lines.size() == 1, wrap == int(Wrap::None));
        QVERIFY2(atSlashesOnly == (wrap != int(Wrap::InsideAName)), qPrintable(lines.join(u'\n')));

        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), withoutDisplayMarks(text));
        const QString shown = label->text();
        label->setSelection(0, int(shown.size()));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), withoutDisplayMarks(text));
        const qsizetype start = shown.indexOf(QChar(0x2066));
        label->setSelection(int(start), int(shown.indexOf(QChar(0x2069), start) + 1 - start));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), path);
        // The copy of the message's own menu gives the same.
        QGuiApplication::clipboard()->clear();
        QTimer::singleShot(0, [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menu->actions().constFirst()->trigger();
                menu->close();
            }
        });
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &menuAsked);
        QCOMPARE(QGuiApplication::clipboard()->text(), path);
    }

    // An input box for an amount takes the keys an amount box takes, and says beside its box why it
    // refuses one, with the amount box's words, where the note hides nothing typed; an input box for any
    // text takes them all.
    void amountInputBoxRefusesAtTheKey_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        const int amount = int(Prompter::Entry::Amount);
        QTest::newRow("third decimal") << amount << "300.125" << "300.12" << true;
        QTest::newRow("third decimal, Arabic-Indic") << amount << "٣٠٠٫١٢٥" << "300.12" << true;
        QTest::newRow("Arabic decimal mark") << amount << "١٢٫٥" << "12.5" << false;
        QTest::newRow("letter") << amount << "12a" << "12" << true;
        QTest::newRow("any text") << int(Prompter::Entry::Text) << "300.125" << "300.125" << false;
    }
    void amountInputBoxRefusesAtTheKey()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const auto box = promptdialogs::inputBox(QStringLiteral("اكتوبر  500"), QStringLiteral("ادخل المبلغ المدفوع"),
                                                 QStringLiteral("500"), Prompter::Entry(entry), skin());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto *field = box->findChild<QLineEdit *>();
        field->clear();
        test::typeText(field, typed);
        QTEST(box->textValue(), "answer");
        const auto *hint = box->findChild<QLabel *>(kRefusalHintName);
        QCOMPARE(hint && hint->isVisible() ? hint->text() : QString(), refused ? isolateNumbers(entrytexts::kAmountOnly) : QString());
        // The note never hides what was typed, though the box is too small to hold it beside the field.
        if (refused) {
            const QRect noteOnScreen(hint->mapToGlobal(QPoint(0, 0)), hint->size());
            QVERIFY(!noteOnScreen.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())));
        }
    }

    // The chooser opens wide enough for its answer buttons, keeps the pictures of its tool buttons and
    // gives back the proposed file unchanged.
    void fileChooserFitsAndProposes()
    {
        QTemporaryDir dir;
        const QString proposed = dir.filePath(QStringLiteral("caisses.pdf"));
        const auto dialog = promptdialogs::fileDialog(QStringLiteral("حفظ"), proposed, QString(), skin());
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->width() >= 780);
        const auto answers = dialog->findChild<QDialogButtonBox *>()->buttons();
        checkButtonsHoldTheirText(answers);
        for (const QAbstractButton *button : answers) {
            const QRect inDialog(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
            QVERIFY2(dialog->rect().contains(inDialog), qPrintable(button->text()));
        }
        for (const QToolButton *tool : dialog->findChildren<QToolButton *>())
            QVERIFY2(!tool->icon().isNull(), qPrintable(tool->objectName()));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{proposed});
    }
};

QALVOR_TEST(PromptDialogsTest)
#include "promptdialogs_test.moc"
