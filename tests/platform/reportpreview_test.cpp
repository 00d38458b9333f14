/*
 * Runs the print wait and the report preview windows through real widgets, against a context made
 * from a folder that is new for each test. The wait tests step a PrintWait by hand or let it
 * finish inside start(), then look at the progress bar, the buttons and the focus. The preview
 * tests hand a Previews object a document, or open a report through the context it is registered
 * with, then drive the resulting window by its buttons. Layout goes on while the event loop runs,
 * so a test either checks the early state before waiting or waits until the document is complete.
 */
#include "platform/reportservice.h"
#include "platform/reporttexts.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/reportpreview.h"
#include "platform/widgets/reportpreviews.h"
#include "support/reportcapture.h"
#include "support/stagedreport.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace qalvor;
using namespace qalvor::reports;
using qalvor::test::control;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

// Gives a document with one single-column table of numbered rows. The number of lines is how a
// test chooses the length: 80 lines give at least 3 pages and 1200 give more than 20.
Document documentOf(const QString &name, int lines)
{
    // The name is also part of the title, so a document named "a" can be recognised by its title
    // in the text of a saved PDF.
    DocumentBuilder builder(name, Heading{QStringLiteral("مدرسة النجاح"), QStringLiteral("2012-2013"),
                                          QStringLiteral("قائمة ") + name, QDate(2012, 10, 1)});
    Table table{{{QStringLiteral("الاسم"), 1.0}}, {}};
    for (int n = 1; n <= lines; ++n)
        table.rows.push_back({QStringLiteral("سطر %1").arg(n)});
    builder.addTable(table);
    return builder.finish();
}

// A page with two print buttons sharing one wait, as printing pages have them.
struct PrintingPage {
    // Must stay the first member: the others take its address as their parent while they are
    // initialised, in the order of declaration. As their parent it also deletes them, so the raw
    // pointers need no cleanup.
    QWidget widget;
    QProgressBar *bar = new QProgressBar(&widget);
    QPushButton *first = new QPushButton(&widget);
    QPushButton *second = new QPushButton(&widget);
    // Not handed to the wait, so it shows that only the listed buttons are disabled.
    QPushButton *other = new QPushButton(&widget);
};

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so staged rows, queued file
    // answers and recorded messages don't carry over to the next one.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_context = m_folder->context();
    }
    void cleanup()
    {
        // The context goes before the folder it was made from.
        m_context.reset();
        m_folder.reset();
    }

    void printWaitOpensOncePerStartAndEnablesTheButtons()
    {
        m_context->setTimeScale(1000); // the timer never fires during the test: the ticks are stepped
        PrintingPage page;
        // Declared after the page so that it is destroyed first, while the bar and buttons it was
        // given still exist.
        PrintWait wait(page.bar, *m_context, {page.first, page.second});
        int opened = 0;
        QVERIFY(wait.start([&] { ++opened; }));
        QVERIFY(wait.isRunning());
        QVERIFY(!page.first->isEnabled() && !page.second->isEnabled());
        QVERIFY(page.other->isEnabled());
        // A second start while waiting cannot take the first one's place.
        QVERIFY(!wait.start([&] { opened += 100; }));
        // The bar moves 8 per tick, so 11 ticks bring it to 88 with nothing opened yet. The
        // twelfth runs the callback, sets the bar back to 0 and enables the buttons.
        for (int tick = 1; tick <= 11; ++tick)
            wait.step();
        QCOMPARE(page.bar->value(), 88);
        QCOMPARE(opened, 0);
        wait.step();
        QCOMPARE(opened, 1);
        QCOMPARE(page.bar->value(), 0);
        QVERIFY(!wait.isRunning());
        QVERIFY(page.first->isEnabled() && page.second->isEnabled());
        // A tick arriving after the end must do nothing; the callback is not run twice.
        wait.step();
        QCOMPARE(opened, 1);
        QVERIFY(wait.start([&] { ++opened; }));
        for (int tick = 1; tick <= 12; ++tick)
            wait.step();
        QCOMPARE(opened, 2);
    }

    // A print button its tab had disabled (nothing listed to print) is not enabled by another's print.
    void printWaitKeepsDisabledButtonsDisabled()
    {
        PrintingPage page;
        page.second->setEnabled(false);
        PrintWait wait(page.bar, *m_context, {page.first, page.second});
        // With the time scale left alone the wait is over when start() returns, so the buttons are
        // already in their final state on the next line.
        QVERIFY(wait.start([] {}));
        QVERIFY(page.first->isEnabled());
        QVERIFY(!page.second->isEnabled());
    }

    // Pressed from the keyboard, the print button has the focus again once the wait is over, however
    // the focus moved on while it was disabled.
    void printWaitGivesTheFocusBack()
    {
        m_context->setTimeScale(1000);
        PrintingPage page;
        page.widget.show();
        page.widget.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks below mean nothing
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&page.widget));
        PrintWait wait(page.bar, *m_context, {page.first, page.second});
        page.second->setFocus(Qt::TabFocusReason);
        QVERIFY(wait.start([] {}));
        // Disabling the focused button makes Qt take the focus away from it, which is why the wait
        // has to remember it and give it back at the end.
        QVERIFY(!page.second->hasFocus());
        for (int tick = 1; tick <= 12; ++tick)
            wait.step();
        QVERIFY(page.second->hasFocus());
    }

    void printWaitRunsAtOnceInTests()
    {
        PrintingPage page;
        PrintWait wait(page.bar, *m_context, {page.first});
        int opened = 0;
        bool disabledWhileOpening = false;
        // The callback runs inside start(). The button's state has to be noted there, since it is
        // enabled again by the time start() returns.
        QVERIFY(wait.start([&] {
            ++opened;
            disabledWhileOpening = !page.first->isEnabled();
        }));
        QCOMPARE(opened, 1);
        QVERIFY(disabledWhileOpening);
        QVERIFY(page.first->isEnabled());
        QVERIFY(!wait.isRunning());
    }

    void previewOutlivesThePageThatOpenedIt()
    {
        // Declared before Previews in each of these tests, so it is still there when the object
        // holding its pointer is destroyed.
        QWidget owner;
        Previews previews(*m_context, &owner);
        // Previews registers itself with the context when constructed. That is how open(), which
        // is given only the context, reaches it below.
        QCOMPARE(m_context->reportViewer(), &previews);
        auto *page = new QWidget(&owner);
        QVERIFY(open(*m_context, QStringLiteral("Tetudiants")));
        delete page;
        QCOMPARE(previews.windows().size(), 1);
        PreviewWindow *window = previews.windows().front();
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), &owner);
        QCOMPARE(window->windowTitle(), QStringLiteral("قائمة تلاميذ القسم"));
    }

    // The window opens no larger than the screen it opens on (the offscreen screen is 800 by 600).
    void previewFitsItsScreen()
    {
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("a"), 3));
        PreviewWindow *window = previews.windows().front();
        const QRect screen = owner.screen()->availableGeometry();
        QVERIFY(window->width() < screen.width());
        QVERIFY(window->height() < screen.height());
    }

    void reportOpenedAgainReplacesItsWindow()
    {
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("a"), 3));
        previews.show(documentOf(QStringLiteral("b"), 3));
        // Windows are matched by document name: a, b, a leaves two windows, not three. More than
        // one page in the front one shows that it holds the 80 lines and not the earlier 3.
        previews.show(documentOf(QStringLiteral("a"), 80));
        QCOMPARE(previews.windows().size(), 2);
        QCOMPARE(previews.windows().front()->document().name, QStringLiteral("a"));
        QVERIFY(previews.windows().front()->pageCount() > 1);
        previews.windows().back()->close();
        // A closed window is deleted later, from the event loop, which the test doesn't return to
        // here. Sending the deferred deletes by hand lets the list drop to 1 before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(previews.windows().size(), 1);
    }

    void previewTurnsPagesAndZooms()
    {
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("a"), 80));
        PreviewWindow *window = previews.windows().front();
        // The page count is provisional until the layout is complete, so it is read only after
        // this wait.
        QTRY_VERIFY(window->document().complete());
        const int pages = window->pageCount();
        QVERIFY(pages >= 3);
        auto *number = control<QLabel>(window, "reportPageNumber");
        auto *previous = control<QPushButton>(window, "reportPrevious");
        auto *next = control<QPushButton>(window, "reportNext");
        QVERIFY(number->text().contains(QStringLiteral("صفحة")));
        QVERIFY(!previous->isEnabled() && next->isEnabled());
        // Clicks pages + 1 times although pages - 1 are enough: with 3 pages that is 4 clicks, and
        // the window must stay on index 2. currentPage() counts from 0, the page label from 1.
        for (int n = 1; n < pages + 2; ++n)
            QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(window->currentPage(), pages - 1);
        QCOMPARE(number->text(), isolateNumbers(pageNumberText(pages, pages)));
        QVERIFY(previous->isEnabled() && !next->isEnabled());
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(window->currentPage(), pages - 2);

        auto *view = control<PageView>(window, "reportPage");
        const int width = view->width();
        QTest::mouseClick(control<QPushButton>(window, "reportZoomIn"), Qt::LeftButton);
        QVERIFY(view->width() > width);
        QTest::mouseClick(control<QPushButton>(window, "reportZoomOut"), Qt::LeftButton);
        // The first zoom out may do no more than undo the zoom in; the second has to bring the
        // width below where it started.
        QTest::mouseClick(control<QPushButton>(window, "reportZoomOut"), Qt::LeftButton);
        QVERIFY(view->width() < width);
        QVERIFY(!view->grab().isNull());
    }

    // A long report shows its first page at once and lays out the others while the window waits;
    // turning pages or saving before then lays out what they need.
    void longReportShowsItsFirstPageAtOnce()
    {
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("long"), 1200));
        PreviewWindow *window = previews.windows().front();
        // Checked without a QTRY macro, since running the event loop would let the remaining pages
        // be laid out.
        QVERIFY(!window->document().complete());
        // The count stands at 2 while the rest is unknown, which keeps the next button enabled,
        // and the label uses the text for an unknown total.
        QCOMPARE(window->pageCount(), 2);
        auto *number = control<QLabel>(window, "reportPageNumber");
        QCOMPARE(number->text(), texts::pageOfUnknown(1));
        auto *next = control<QPushButton>(window, "reportNext");
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        // Leads to index 2, beyond the two pages counted at first, so turning has to lay out more
        // by itself.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(window->currentPage(), 2);
        QVERIFY(!control<PageView>(window, "reportPage")->grab().isNull());

        // The answer is queued before the click, because the save asks for its file while the
        // click is being handled.
        prompterOf(*m_context).fileAnswers.push_back(m_folder->file(QStringLiteral("long.pdf")));
        QTest::mouseClick(control<QPushButton>(window, "reportSavePdf"), Qt::LeftButton);
        QVERIFY(window->document().complete());
        const int pages = window->pageCount();
        QVERIFY(pages > 20);
        QCOMPARE(test::pdfPageCount(m_folder->file(QStringLiteral("long.pdf"))), pages);
        // Saving completes the layout and puts the real total in the label, but leaves the window
        // on its third page.
        QCOMPARE(number->text(), isolateNumbers(pageNumberText(3, pages)));
        // Only the last page's text is read. Both sides are squeezed because spacing in extracted
        // PDF text need not match the original.
        QVERIFY(test::squeezed(test::pdfText(m_folder->file(QStringLiteral("long.pdf")), pages, pages))
                    .contains(test::squeezed(pageNumberText(pages, pages))));
    }

    // A report read by page shows its first page at once, laid out from its first rows alone; where the
    // other pages start is found while the window waits.
    void reportReadByPageShowsItsFirstPageAtOnce()
    {
        test::stageCashLines(m_context->year().withCards(), 3000);
        QWidget owner;
        Previews previews(*m_context, &owner);
        QVERIFY(open(*m_context, test::cashLinesReports(), QStringLiteral("pages")));
        PreviewWindow *window = previews.windows().front();
        QVERIFY(!window->document().complete());
        QCOMPARE(window->pageCount(), 2);
        QCOMPARE(control<QLabel>(window, "reportPageNumber")->text(), texts::pageOfUnknown(1));
        QVERIFY(!control<PageView>(window, "reportPage")->grab().isNull());
        // Finding where 3000 rows break into pages may outlast the 5 seconds QTRY_VERIFY allows by
        // default.
        QTRY_VERIFY_WITH_TIMEOUT(window->document().complete(), 20000);
        QVERIFY(window->pageCount() > 50);
        QCOMPARE(control<QLabel>(window, "reportPageNumber")->text(),
                 isolateNumbers(pageNumberText(1, window->pageCount())));
    }

    // A page turned to or saved from rows staged again since it was found is refused: the user is told
    // and the window closes, nothing written.
    void rowsStagedAgainCloseThePreview_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("page turned back to") << "previous";
        QTest::newRow("saved as PDF") << "pdf";
    }
    void rowsStagedAgainCloseThePreview()
    {
        QFETCH(QString, action);
        const Database &db = m_context->year().withCards();
        test::stageCashLines(db, 300);
        QWidget owner;
        Previews previews(*m_context, &owner);
        QVERIFY(open(*m_context, test::cashLinesReports(), QStringLiteral("pages")));
        PreviewWindow *window = previews.windows().front();
        QTest::mouseClick(control<QPushButton>(window, "reportNext"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(window, "reportNext"), Qt::LeftButton);
        // Now on the third page, so that the previous button asks for index 1, a page already
        // found from the old rows.
        QCOMPARE(window->currentPage(), 2);
        // Changes the content of all the rows but not their number, so a row count alone could not
        // reveal it.
        db.run(QStringLiteral("UPDATE cards.Tcaisses SET mon = '6'"));
        const QString pdf = m_folder->file(QStringLiteral("changed.pdf"));
        if (action == u"previous") {
            QTest::mouseClick(control<QPushButton>(window, "reportPrevious"), Qt::LeftButton);
        } else {
            prompterOf(*m_context).fileAnswers.push_back(pdf);
            QTest::mouseClick(control<QPushButton>(window, "reportSavePdf"), Qt::LeftButton);
        }
        // Exactly one message is expected on either path, so the user is not told twice.
        QCOMPARE(prompterOf(*m_context).texts(), QStringList{texts::kRowsChanged});
        QVERIFY(!window->isVisible());
        QVERIFY(!QFile::exists(pdf));
    }

    void previewClosesOnEscape()
    {
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("a"), 3));
        PreviewWindow *window = previews.windows().front();
        // The key press waits for activation, since Qt's keyboard focus and shortcuts depend on
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void savePdfWritesTheChosenFile_data()
    {
        // An empty answer stands for a cancelled file dialog, an empty written for no file left in
        // the folder, and an empty message for nothing told to the user.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        QTest::newRow("name without suffix") << "list" << "list.pdf" << "";
        // The suffix is recognised whatever its case and kept as typed; otherwise this would end
        // up as list.PDF.pdf.
        QTest::newRow("name with suffix") << "list.PDF" << "list.PDF" << "";
        QTest::newRow("cancelled") << "" << "" << "";
        QTest::newRow("folder that does not exist") << "none/list.pdf" << "" << QStringLiteral("تعذر حفظ التقرير في الملف المختار");
    }
    void savePdfWritesTheChosenFile()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(QString, message);
        QWidget owner;
        Previews previews(*m_context, &owner);
        previews.show(documentOf(QStringLiteral("a"), 3));
        // A cancelled dialog is passed on as a null string. Joining the empty answer to the folder
        // would instead give a path.
        prompterOf(*m_context).fileAnswers.push_back(answer.isEmpty() ? QString() : m_folder->file(answer));
        QTest::mouseClick(control<QPushButton>(previews.windows().front(), "reportSavePdf"), Qt::LeftButton);
        QCOMPARE(prompterOf(*m_context).texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!written.isEmpty())
            QVERIFY(test::squeezed(test::pdfText(m_folder->file(written))).contains(QStringLiteral("قائمةa")));
        // Compares the whole listing, so a second file under another name, such as both "list.pdf"
        // and "list.PDF", would fail too.
        QCOMPARE(QDir(m_folder->path()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files),
                 written.isEmpty() ? QStringList() : QStringList{written});
    }

private:
    // Declared before the context, so that default destruction, which runs in reverse, also
    // releases the context first.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
};

QALVOR_TEST(ReportPreviewTest)
#include "reportpreview_test.moc"
