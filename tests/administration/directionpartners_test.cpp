/*
 * Drives the partners tab through its own widgets on a test folder's database and follows the
 * share arithmetic: the used share and the last item of the share list add up to 100. One slot
 * takes a single page through edit, refused save, accepted save and cancel, so each step rests on
 * the state the step before it left.
 */
#include "administration/administrationtexts.h"
#include "administration/partnerstorage.h"
#include "administration/widgets/directionpage.h"
#include "directionpagedriver.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::clickGridCell;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;
using qalvor::test::typeText;

class DirectionPartnersTest : public QObject {
    Q_OBJECT
private slots:
    // Editing leaves the partner's own share out of the used share and the list; the share must be
    // chosen again; letters never reach the phone; cancel brings the whole total back.
    void editAndSave()
    {
        test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // Stored before the page opens, so its first totals already count them: 30 + 20 + 28.6 =
        // 78.6 used, 21.4 free.
        addPartner(db, QStringLiteral("سالم"), QStringLiteral("30"), QStringLiteral("1"));
        addPartner(db, QStringLiteral("علي"), QStringLiteral("20"), QStringLiteral("2"));
        addPartner(db, QStringLiteral("عمر"), QStringLiteral("28.6"), QStringLiteral("3"));
        const auto page = qalvor::test::openDirectionPage(*context, "Picture3");
        auto *grid = control<QTableWidget>(page.get(), "grd9");
        auto *used = control<QLabel>(page.get(), "Label9");
        auto *list = control<QComboBox>(page.get(), "Combo2");
        auto *name = control<QPlainTextEdit>(page.get(), "Text2");
        auto *phone = control<QLineEdit>(page.get(), "Text3");
        auto *save = control<QPushButton>(page.get(), "Command1");
        QCOMPARE(used->text(), QStringLiteral("78.6"));
        QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("21.4"));
        // The page stays at 1024 by 680 after the pictures, so with the variable set the rest of
        // the test runs at that size.
        if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS")) {
            for (const QSize size : {QSize(1366, 768), QSize(1024, 680)}) {
                page->resize(size);
                page->grab().save(QStringLiteral("%1/partners-%2x%3.png")
                                      .arg(qEnvironmentVariable("QALVOR_SCREENSHOTS"))
                                      .arg(size.width())
                                      .arg(size.height()));
            }
        }

        // Row 0 holds 30: 78.6 - 30 = 48.6 used, 51.4 free.
        clickGridCell(grid, 0, 1);
        QCOMPARE(used->text(), QStringLiteral("48.6"));
        QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("51.4"));
        // Moving to another row without saving puts the 30 back first: 78.6 - 20 = 58.6, not 48.6
        // - 20 = 28.6.
        clickGridCell(grid, 1, 1);
        QCOMPARE(used->text(), QStringLiteral("58.6"));
        QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("41.4"));
        QCOMPARE(name->toPlainText(), QStringLiteral("علي"));
        QCOMPARE(list->currentIndex(), -1);

        save->click();
        QCOMPARE(prompterOf(*context).last().text, texts::kChoosePartnerShare);
        // Read from the database, not the grid: the refused save must leave the stored 20 alone.
        QCOMPARE(listPartners(db).at(1).pou, QStringLiteral("20"));

        phone->clear();
        // The two letters drop out and the Arabic-Indic five becomes a Latin 5, so 55 remains.
        typeText(phone, QStringLiteral("ab٥5"));
        QCOMPARE(phone->text(), QStringLiteral("55"));
        // Takes the whole free share, so the save brings the used share to 58.6 + 41.4 = 100 and
        // leaves one item in the list.
        list->setCurrentIndex(list->findText(QStringLiteral("41.4")));
        save->click();
        QCOMPARE(prompterOf(*context).last().text, texts::kDone);
        QCOMPARE(gridRows(grid, 1).at(1), QStringLiteral("علي|41.4|55"));
        QCOMPARE(used->text(), QStringLiteral("100"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(control<QLabel>(page.get(), "Label5")->text(), QString());

        // Row 2 holds 28.6, so 100 - 28.6 = 71.4 counts as used while it is being edited.
        clickGridCell(grid, 2, 1);
        QCOMPARE(used->text(), QStringLiteral("71.4"));
        control<QPushButton>(page.get(), "Command3")->click();
        QCOMPARE(used->text(), QStringLiteral("100"));
        QCOMPARE(name->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), name);
    }
};

QALVOR_TEST(DirectionPartnersTest)
#include "directionpartners_test.moc"
