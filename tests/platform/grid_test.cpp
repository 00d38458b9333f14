#include "platform/widgets/grid.h"
#include "support/paintedgrid.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QTest>

#include <cstdlib>

using namespace qalvor;

class GridTest : public QObject {
    Q_OBJECT
private slots:
    // Columns that fit never need a horizontal scroll bar, with or without the vertical one.
    void columnsThatFitNeedNoSideScrolling_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("a few rows") << 3;
        QTest::newRow("more rows than the grid shows") << 60;
    }
    void columnsThatFitNeedNoSideScrolling()
    {
        QFETCH(int, rows);
        QTableWidget table;
        table.resize(300, 400);
        grid::prepare(&table, {QString(), QStringLiteral("الأقسام"), QStringLiteral("الحالة")}, {0, 200, 67});
        for (int row = 0; row < rows; ++row) {
            grid::setText(&table, row, 0, QString::number(row));
            grid::setText(&table, row, 1, QStringLiteral("قسم %1").arg(row));
            grid::setText(&table, row, 2, QStringLiteral("تشغيل"));
        }
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCoreApplication::processEvents();
        QVERIFY2(table.horizontalScrollBar()->maximum() == 0, qPrintable(QStringLiteral("len %1 vp %2 s1 %3 s2 %4 min %5").arg(table.horizontalHeader()->length()).arg(table.viewport()->width()).arg(table.columnWidth(1)).arg(table.columnWidth(2)).arg(table.horizontalHeader()->minimumSectionSize())));
        // The last column stays whole beside the vertical scroll bar.
        QVERIFY(table.columnViewportPosition(2) >= 0);
        QVERIFY(table.columnViewportPosition(1) + table.columnWidth(1) <= table.viewport()->width());
    }

    // Columns prepared wider than the grid give way: with room, as prepared; narrower, every column in
    // view with its header's words and its cells whole; narrower than those, the grid scrolls sideways
    // and still cuts no header and no cell.
    void columnsGiveWayOnANarrowGrid_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("asPrepared");
        QTest::addColumn<bool>("sideways");
        QTest::newRow("room to spare") << 800 << true << false;
        QTest::newRow("narrower than prepared") << 560 << false << false;
        QTest::newRow("narrower than the headers") << 330 << false << true;
        QTest::newRow("narrower than the cells") << 250 << false << true;
    }
    void columnsGiveWayOnANarrowGrid()
    {
        QFETCH(int, width);
        QFETCH(bool, asPrepared);
        QFETCH(bool, sideways);
        const QStringList headers = {QString(), QStringLiteral("بيان العملية"), QStringLiteral("المبلغ المصروف"),
                                     QStringLiteral("التاريخ"), QStringLiteral("الساعة"), QString()};
        const QList<int> prepared = {0, 313, 133, 133, 80, 53};
        QTableWidget table;
        table.resize(width, 300);
        grid::prepare(&table, headers, prepared);
        for (int row = 0; row < 40; ++row) {
            const QStringList cells = {QString::number(row), QStringLiteral("مصروف %1").arg(row), QStringLiteral("438"),
                                       QStringLiteral("15/09/2012"), QStringLiteral("10:00:00"), QStringLiteral("حذف")};
            for (int column = 0; column < cells.size(); ++column)
                grid::setText(&table, row, column, cells.at(column));
        }
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QStringList cut = test::cutInPainting(&table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QCOMPARE(table.horizontalScrollBar()->maximum() > 0, sideways);
        for (int column = 1; column < headers.size(); ++column) {
            if (asPrepared && column + 1 < headers.size())
                QCOMPARE(table.columnWidth(column), prepared.at(column));
            if (!sideways) {
                QVERIFY(table.columnViewportPosition(column) >= 0);
                QVERIFY(table.columnViewportPosition(column) + table.columnWidth(column) <= table.viewport()->width());
            }
        }
    }

    // A figure or a text wider than its prepared column shows whole, and the text column takes the width
    // left over; a grid too narrow for them all scrolls sideways rather than cut one.
    void cellsWiderThanPreparedStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideways");
        QTest::newRow("room for all") << 1000 << false;
        QTest::newRow("room for the figures only") << 430 << true;
    }
    void cellsWiderThanPreparedStayWhole()
    {
        QFETCH(int, width);
        QFETCH(bool, sideways);
        enum { Month, Students, Statement, Due, Delete };
        QTableWidget table;
        table.resize(width, 300);
        grid::prepare(&table, {QStringLiteral("الشهر"), QStringLiteral("التلاميذ"), QStringLiteral("البيان"),
                               QStringLiteral("المستحق"), QString()},
                      {40, 40, 150, 40, 40});
        grid::giveFreeWidthTo(&table, Statement);
        for (int row = 0; row < 3; ++row) {
            const QStringList cells = {QStringLiteral("10"), QStringLiteral("11190038.8"),
                                       QStringLiteral("دفع مبلغ من طرف التلميذ صاحب الرقم التسلسلي 0000123 عن شهر أكتوبر ونوفمبر"),
                                       QStringLiteral("-100950.5"), QStringLiteral("حذف")};
            for (int column = 0; column < cells.size(); ++column)
                grid::setText(&table, row, column, cells.at(column));
        }
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QStringList cut = test::cutInPainting(&table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QCOMPARE(table.horizontalScrollBar()->maximum() > 0, sideways);
        // The delete column stands no wider than prepared; the statement takes what the others leave.
        QVERIFY(table.columnWidth(Delete) <= 40);
        if (!sideways) {
            int all = 0;
            for (int column = 0; column < table.columnCount(); ++column)
                all += table.columnWidth(column);
            QVERIFY(std::abs(all - table.viewport()->width()) <= table.columnCount());
        }
    }

    // A figure wider than its column further down the list stands whole once it is scrolled into view,
    // in a grid of one column as in one of several.
    void rowsScrolledIntoViewStandWhole_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("one column") << 1;
        QTest::newRow("three columns") << 3;
    }
    void rowsScrolledIntoViewStandWhole()
    {
        QFETCH(int, columns);
        QTableWidget table;
        table.resize(100, 200);
        grid::prepare(&table, QStringList(columns, QStringLiteral("المبلغ")), QList<int>(columns, 60));
        for (int row = 0; row < 60; ++row) {
            for (int column = 0; column < columns; ++column)
                grid::setText(&table, row, column, row < 50 ? QStringLiteral("12") : QStringLiteral("1119003885.75"));
        }
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.scrollToBottom();
        const QStringList cut = test::cutInPainting(&table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // A strip of one row narrower than its cells scrolls sideways, its bar below the row rather than
    // over it; with or without its heading.
    void aStripOfOneRowKeepsItsRowInView_data()
    {
        QTest::addColumn<bool>("heading");
        QTest::newRow("heading") << true;
        QTest::newRow("no heading") << false;
    }
    void aStripOfOneRowKeepsItsRowInView()
    {
        QFETCH(bool, heading);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableWidget(&window);
        layout->addWidget(table);
        layout->addStretch(1);
        window.resize(300, 200);
        grid::prepare(table, {QString(), QStringLiteral("القسم"), QStringLiteral("الاسم")}, {0, 80, 160});
        table->horizontalHeader()->setVisible(heading);
        grid::holdRows(table, 1);
        grid::setText(table, 0, 1, QStringLiteral("قسم 12 للسنة الثالثة ثانوي شعبة العلوم التجريبية"));
        grid::setText(table, 0, 2, QStringLiteral("محمد الأمين بن عبد الرحمن"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = test::cutInPainting(table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    }

    // A header that wraps gives its captions as many lines as their columns need: on a grid too narrow
    // for them on one line, every column keeps its longest word whole and the header grows taller;
    // wherever they fit on one line, they keep it.
    void wrappedHeadersKeepTheirWords_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("room to spare") << 1300 << true;
        QTest::newRow("room for the captions on one line") << 900 << true;
        QTest::newRow("narrower than the captions") << 520 << false;
    }
    void wrappedHeadersKeepTheirWords()
    {
        QFETCH(int, width);
        QFETCH(bool, oneLine);
        const QStringList headers = {QStringLiteral("الإسم"), QStringLiteral("التربية البدنية والرياضية"),
                                     QStringLiteral("التربية الفنية التشكيلية"), QStringLiteral("التاريخ والجغرافيا"),
                                     QStringLiteral("اللغة الإنجليزية"), QStringLiteral("التربية الإسلامية"),
                                     QStringLiteral("المعدل العام")};
        QTableWidget table;
        table.resize(width, 300);
        table.horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        grid::prepare(&table, headers, QList<int>(headers.size(), 200));
        for (int row = 0; row < 10; ++row) {
            grid::setText(&table, row, 0, QStringLiteral("تلميذ %1").arg(row));
            for (int column = 1; column < headers.size(); ++column)
                grid::setText(&table, row, column, QStringLiteral("12.5"));
        }
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        const QFontMetrics metrics = table.horizontalHeader()->fontMetrics();
        QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
        for (int column = 0; column < headers.size(); ++column) {
            for (const QString &word : headers.at(column).split(u' '))
                QVERIFY2(table.columnWidth(column) >= metrics.horizontalAdvance(word) + 10, qPrintable(word));
        }
        const int lineHeight = table.horizontalHeader()->sizeHint().height();
        QCOMPARE(table.horizontalHeader()->height() == lineHeight, oneLine);
        QVERIFY(table.horizontalHeader()->height() >= lineHeight);
    }

    // A click on a far cell scrolls rows into view, never the names sideways out of it.
    void aClickNeverScrollsSideways()
    {
        QTableWidget table;
        table.resize(260, 200);
        grid::prepare(&table, {QStringLiteral("الاسم"), QStringLiteral("أ"), QStringLiteral("ب")}, {150, 150, 150});
        // Names too long for three of them to stand side by side in the grid.
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 3; ++column)
                grid::setText(&table, row, column, QStringLiteral("تلميذ القسم الأول %1-%2").arg(row).arg(column));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCoreApplication::processEvents();
        QVERIFY(table.horizontalScrollBar()->maximum() > 0);
        const int side = table.horizontalScrollBar()->value();
        // The part of a half-shown cell that is in view.
        const QRect shown = table.visualItemRect(table.item(2, 1)).intersected(table.viewport()->rect());
        QVERIFY(!shown.isEmpty());
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, shown.center());
        QCOMPARE(table.currentRow(), 2);
        QCOMPARE(table.horizontalScrollBar()->value(), side);
        table.setFocus();
        table.setCurrentCell(25, 1);
        QVERIFY(table.rowViewportPosition(25) >= 0);
        QVERIFY(table.rowViewportPosition(25) + table.rowHeight(25) <= table.viewport()->height());
        QCOMPARE(table.horizontalScrollBar()->value(), side);
    }

    void readableOnItsColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("orange") << QColor(255, 128, 0) << QColor(Qt::black);
        QTest::newRow("green") << QColor(0, 192, 0) << QColor(Qt::black);
        QTest::newRow("pink") << QColor(255, 128, 255) << QColor(Qt::black);
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("dark green") << QColor(0x1f, 0x4d, 0x2c) << QColor(Qt::white);
    }
    void readableOnItsColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(grid::readableOn(background), text);
    }

    // A double-click on a cell that opens a box opens it once; two separate clicks open it twice.
    void doubleClickClicksOnce()
    {
        QTableWidget grid(3, 3);
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid.resize(300, 200);
        int clicks = 0;
        grid::onCellClick(&grid, [&clicks](int row, int column) {
            QCOMPARE(row, 1);
            QCOMPARE(column, 2);
            ++clicks;
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Through the window, as the desktop sends them: press, release, press (the double-click), release.
        const QPoint cell = grid.viewport()->mapTo(&grid, grid.visualRect(grid.model()->index(1, 2)).center());
        QTest::mouseDClick(grid.windowHandle(), Qt::LeftButton, {}, cell);
        QCOMPARE(clicks, 1);
        QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, cell, 1000);
        QCOMPARE(clicks, 2);
    }

    // A cell shows its numbers left to right in the right-to-left grid; whoever reads the grid gets
    // the text it was given.
    void cellsKeepNumbersLeftToRight_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        const QString lri(QChar(0x2066)), pdi(QChar(0x2069));
        QTest::newRow("negative coefficient") << QStringLiteral("-1") << lri + QStringLiteral("-1") + pdi;
        QTest::newRow("year in words") << QStringLiteral("السنة 2012-2013")
                                       << QStringLiteral("السنة ") + lri + QStringLiteral("2012-2013") + pdi;
        QTest::newRow("phone") << QStringLiteral("0550 12 34") << lri + QStringLiteral("0550 12 34") + pdi;
        QTest::newRow("whole number") << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("name") << QStringLiteral("أحمد") << QStringLiteral("أحمد");
    }
    void cellsKeepNumbersLeftToRight()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QTableWidget table;
        grid::prepare(&table, {QStringLiteral("a")}, {80});
        grid::setText(&table, 0, 0, given);
        QCOMPARE(grid::text(&table, 0, 0), given);
        const QModelIndex cell = table.model()->index(0, 0);
        auto *delegate = static_cast<QStyledItemDelegate *>(table.itemDelegateForIndex(cell));
        QCOMPARE(delegate->displayText(cell.data(), QLocale::c()), shown);
    }

    // What the cell shows on the screen: the year, the signed number and the erased year's name stand
    // left to right where the glyphs are painted, where the plain text would turn them around; the
    // cell still gives back the text it holds.
    void cellsShowNumbersTheRightWayRound_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<QString>("turnedAround");
        QTest::newRow("capital from a past year") << QStringLiteral("رأس مال من السنةالدراسية 2011-2012")
                                                  << QStringLiteral("2011-2012") << QStringLiteral("2012-2011");
        QTest::newRow("negative balance") << QStringLiteral("-1000") << QStringLiteral("-1000") << QStringLiteral("1000-");
        QTest::newRow("erased year") << QStringLiteral("2026-2027_1") << QStringLiteral("2026-2027_1")
                                     << QStringLiteral("1_2026-2027");
    }
    void cellsShowNumbersTheRightWayRound()
    {
        QFETCH(QString, given);
        QFETCH(QString, seen);
        QFETCH(QString, turnedAround);
        QTableWidget table;
        table.resize(500, 120);
        grid::prepare(&table, {QStringLiteral("البيان")}, {460});
        grid::setText(&table, 0, 0, given);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(grid::text(&table, 0, 0), given);

        const QString line = test::linesSeen(table.viewport()).join(u'\n');
        QVERIFY2(line.contains(seen) && !line.contains(turnedAround), qPrintable(line));
    }
};

QALVOR_TEST(GridTest)
#include "grid_test.moc"
