/*
 * Types into the general search tab, picks a date and clicks rows, then checks the grid, the count
 * and the card beside them. The fixture stores its students before the tab is shown, and its
 * helpers reach the controls by object name. Each test builds its own tab, so a search left
 * standing in one cannot colour another. Clicks go by row position, so they depend on the order in
 * which the search lists its rows.
 */
#include "core/database.h"
#include "recordfixture.h"
#include "students/widgets/generalsearchtab.h"
#include "support/testregistry.h"
#include "platform/widgets/barcodelabel.h"
#include "support/widgetdriver.h"

#include <QBuffer>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

using namespace qalvor;
using qalvor::test::control;
using qalvor::test::recordfixture::Student;
using qalvor::test::recordfixture::Year;

namespace {

// The tests ask only whether a picture is shown, so its colour carries no meaning.
QByteArray pngBytes()
{
    QImage image(8, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A search tab over three students of classes A and B, one of them with a photograph.
struct Tab : Year {
    // A member without a parent widget: it is destroyed before the Year base, so the tab does not
    // outlive the context it refers to.
    GeneralSearchTab tab{*context, nullptr};

    Tab()
    {
        // Only Amina has a photograph. She and Amel share the date 2012-09-20 while Karim's is one
        // day later, which the date search relies on.
        student({"A", "2", "Amina", "0000002", "0661", "2012-09-20", "", "1", pngBytes()});
        student({"B", "1", "Amel", "0000003", "0662", "2012-09-20"});
        student({"A", "10", "Karim", "0000004", "0663", "2012-09-21"});
        tab.resize(1300, 600);
        tab.show();
    }
    // The index is part of the object name: box(2) looks up "Text11(2)".
    QLineEdit *box(int i) const { return control<QLineEdit>(&tab, qPrintable(QString("Text11(%1)").arg(i))); }
    QString label(const char *name) const { return control<QLabel>(&tab, name)->text(); }
    QTableWidget *grid() const { return control<QTableWidget>(&tab, "grd10"); }
    // The card's values in a fixed order: class, number, name, the fifth field given to student(),
    // and the serial held by the barcode.
    QStringList card() const
    {
        return {label("Label116"), label("Label117"), label("Label118"), label("Label119"),
                control<BarcodeLabel>(&tab, "BarcodeX3")->serial()};
    }
};

} // namespace

class GeneralSearchTabTest : public QObject {
    Q_OBJECT

private slots:
    void typingSearchesOneBoxAtATime()
    {
        Tab t;
        QCOMPARE(control<QDateEdit>(&t.tab, "DT4")->date(), t.context->today());
        // Before the first search the count reads 0; once a search is erased it is empty instead,
        // as the end of this test checks.
        QCOMPARE(t.label("Label114"), QString("0"));
        QTest::keyClicks(t.box(0), "Am");
        QCOMPARE(test::gridRows(t.grid()), QStringList({"1|B|Amel|0000003", "2|A|Amina|0000002"}));
        QCOMPARE(t.grid()->horizontalHeaderItem(2)->text(), QString("الاسم"));
        QCOMPARE(t.label("Label114"), QString("2"));
        // The digit finds both 1 and 10, so part of a number is enough, and typing here empties
        // the box used before.
        QTest::keyClicks(t.box(1), "1");
        QCOMPARE(t.box(0)->text(), QString());
        QCOMPARE(test::gridRows(t.grid()), QStringList({"1|B|Amel|0000003", "10|A|Karim|0000004"}));

        test::clickGridCell(t.grid(), 1, 2);
        QCOMPARE(t.card(), QStringList({"A", "10", "Karim", "0663", "0000004"}));
        // Erasing the last character leaves nothing, not even the headers.
        QTest::keyClick(t.box(1), Qt::Key_Backspace);
        QCOMPARE(t.grid()->rowCount(), 0);
        QVERIFY(!t.grid()->horizontalHeaderItem(0) || t.grid()->horizontalHeaderItem(0)->text().isEmpty());
        // Four labels go blank, but the barcode has a cleared text of its own.
        QCOMPARE(t.card(), QStringList({"", "", "", "", "000000"}));
        QCOMPARE(t.label("Label114"), QString());
    }

    void aClickShowsTheCardWithItsPhotograph()
    {
        Tab t;
        // The three serials share these six characters, so everyone is listed.
        QTest::keyClicks(t.box(2), "000000");
        QCOMPARE(t.grid()->rowCount(), 3);
        // Amina was stored first yet stands at row 1, after Amel: the rows do not follow the order
        // of storing.
        test::clickGridCell(t.grid(), 1, 0);
        QCOMPARE(t.card(), QStringList({"A", "2", "Amina", "0661", "0000002"}));
        QVERIFY(!control<QLabel>(&t.tab, "Image4")->pixmap().isNull());
        // Amel has no photograph, so this click must take Amina's picture away and not leave it
        // beside the wrong name.
        test::clickGridCell(t.grid(), 0, 0);
        QCOMPARE(t.card(), QStringList({"B", "1", "Amel", "0662", "0000003"}));
        QVERIFY(control<QLabel>(&t.tab, "Image4")->pixmap().isNull());
    }

    // The card's class and name, holding numbers of several parts, read as written, and every figure
    // stands at the same edge as the others, against the captions, not at the card's far side.
    void cardShowsItsFiguresAsWritten()
    {
        Tab t;
        // Stored after the tab was shown; the search still finds him because it reads the year
        // when the box is typed in.
        t.student({"قسم 2-1", "12", "تلميذ 1-12", "0000005", "0664", "2012-09-21"});
        QTest::keyClicks(t.box(2), "0000005");
        test::clickGridCell(t.grid(), 0, 0);
        for (const auto &[label, seen] : {std::pair{"Label116", "2-1"}, std::pair{"Label118", "1-12"}}) {
            const QString shown = test::linesSeen(control<QLabel>(&t.tab, label)).join(u'\n');
            QVERIFY2(shown.contains(QLatin1String(seen)), qPrintable(shown));
        }
        // Right edges are measured against the tab, not each label, so that labels in different
        // places can be compared. With the class ending at 900, a value ending at 897 passes and
        // one at 896 fails.
        const int edge = test::inkOf(control<QLabel>(&t.tab, "Label116"), &t.tab).right();
        for (const char *value : {"Label117", "Label118", "Label119"}) {
            const int right = test::inkOf(control<QLabel>(&t.tab, value), &t.tab).right();
            QVERIFY2(std::abs(right - edge) <= 3, qPrintable(QStringLiteral("%1 ends at %2, the class at %3").arg(value).arg(right).arg(edge)));
        }
    }

    void pickingADateListsThatDaysEnrolments()
    {
        Tab t;
        // This search matches the three numbers 0661 to 0663 and a row is clicked, so the date has
        // a standing search and a filled card to replace.
        QTest::keyClicks(t.box(3), "066");
        test::clickGridCell(t.grid(), 0, 0);
        control<QDateEdit>(&t.tab, "DT4")->setDate(QDate(2012, 9, 20));
        QCOMPARE(t.box(3)->text(), QString());
        QCOMPARE(test::gridRows(t.grid()), QStringList({"1|B|Amel|0000003", "2|A|Amina|0000002"}));
        QCOMPARE(t.label("Label114"), QString("2"));
    }
};

QALVOR_TEST(GeneralSearchTabTest)
#include "generalsearchtab_test.moc"
