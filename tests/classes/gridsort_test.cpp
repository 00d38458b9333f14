/*
 * Checks the two text orders that classes are sorted by: the grid order, with numbers by value
 * ahead of texts, and the plain code point order. A table of pairs fixes single answers, then the
 * pairs and triples of one sample list are tried to show the order is total. The positions
 * computed for a long list are held against a stable sort built on the same comparison. The last
 * test stores classes in a year database and reads them back in both orders.
 */
#include "classes/classregister.h"
#include "classes/classstorage.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/gridsort.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using namespace qalvor;
using qalvor::test::TestFolder;

namespace {

// Turns the ordering into an int that a data column can hold; negating it gives the answer
// expected for swapped arguments.
int sign(std::strong_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Brings together texts that lie close to each other: spellings of one value such as "1" and
// "1.0", near numbers such as "1e3", blanks, and U+1F600 beside U+FFFD.
const QStringList kSamples{
    "10", "9", "-1", "-0", "0", "0.5", ".5", "1", "1.0", "+1", " 2 ", "-2.75", "1000000000000000",
    "1000000000000001", "1e3", "1.2.3", "", " ", "B", "a", "b", "é", "ب", "أ", "10أ", "أ10",
    QString::fromUcs4(U"\U0001F600"), QString(QChar(0xFFFD)), "\u00a0",
};

QStringList names(const QList<classes::ClassRow> &rows)
{
    QStringList out;
    for (const classes::ClassRow &row : rows)
        out << row.name;
    return out;
}

} // namespace

class GridSortTest : public QObject {
    Q_OBJECT
private slots:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("numbers by value, not by text") << "9" << "10" << -1;
        QTest::newRow("negative before zero") << "-1" << "0" << -1;
        QTest::newRow("larger negative first") << "-2.75" << "-2" << -1;
        QTest::newRow("decimals by value") << "1.5" << "1.25" << 1;
        // Equal values must not tie, so the text decides: "1" is a prefix of "1.0" and comes
        // first.
        QTest::newRow("equal values by their text") << "1" << "1.0" << -1;
        QTest::newRow("minus zero is zero, then by text") << "-0" << "0" << -1;
        QTest::newRow("leading point is a number") << ".5" << "0.5" << -1;
        QTest::newRow("numbers before texts") << "10" << "9a" << -1;
        QTest::newRow("empty text after numbers") << "" << "3" << 1;
        QTest::newRow("beyond the number rule is text") << "1e3" << "2" << 1;
        QTest::newRow("seventeen digits above sixteen") << "100000000000000000" << "20000000000000000" << 1;
        // The two differ by 0.5 in forty digits; as doubles both would round to the same value.
        QTest::newRow("forty digits by value")
            << "1234567890123456789012345678901234567891" << "1234567890123456789012345678901234567890.5" << 1;
        QTest::newRow("upper case before lower case") << "B" << "a" << -1;
        QTest::newRow("latin before arabic") << "z" << "ب" << -1;
        QTest::newRow("arabic by code point") << "أ" << "ب" << -1;
        QTest::newRow("prefix first") << "أ" << "أ10" << -1;
        // UTF-16 stores U+1F600 as a pair starting with 0xD83D, below 0xFFFD, so comparing code
        // units would give the opposite answer.
        QTest::newRow("code points above the BMP last")
            << QString::fromUcs4(U"\U0001F600") << QString(QChar(0xFFFD)) << 1;
        QTest::newRow("same text") << "أ10" << "أ10" << 0;
    }

    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(sign(gridsort::compare(a, b)), expected);
        QCOMPARE(sign(gridsort::compare(b, a)), -expected);
    }

    // A total order: only identical texts tie, reversing the arguments reverses the answer, and the
    // order is transitive, so sorting never depends on where rows started.
    void isATotalOrder()
    {
        for (const QString &a : kSamples) {
            for (const QString &b : kSamples) {
                const int ab = sign(gridsort::compare(a, b));
                QCOMPARE(ab, -sign(gridsort::compare(b, a)));
                QCOMPARE(ab == 0, a == b);
                for (const QString &c : kSamples) {
                    // The chain is tested where a < b and b < c; the other arrangements of the
                    // same three texts come up in other rounds of the loops.
                    if (ab < 0 && gridsort::lessThan(b, c))
                        QVERIFY2(gridsort::lessThan(a, c), qPrintable(a + " | " + b + " | " + c));
                }
            }
        }
    }

    // The class lists read from the table follow the binary collation (code point order), while
    // the class grid shows its generic order: numbers by value first.
    // The positions a long list is put in order by are the order of the comparison, ties kept where
    // they stood: every sample, twice, from a shuffled start.
    void ascendingOrderFollowsTheComparison()
    {
        // Doubling the list gives each text an equal partner, the one kind of tie the order
        // allows, so a sort that is not stable shows up here.
        QStringList texts = kSamples + kSamples;
        std::reverse(texts.begin(), texts.end());
        std::rotate(texts.begin(), texts.begin() + 7, texts.end());
        // Holds positions, not texts: for {"b", "a"} it would end as {1, 0}.
        QList<qsizetype> expected(texts.size());
        std::iota(expected.begin(), expected.end(), qsizetype(0));
        std::stable_sort(expected.begin(), expected.end(),
                         [&](qsizetype i, qsizetype j) { return gridsort::lessThan(texts.at(i), texts.at(j)); });
        QCOMPARE(gridsort::ascendingOrder(texts), expected);
        QVERIFY(gridsort::ascendingOrder({}).isEmpty());
    }

    void classListsAndClassGridOrders()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        // Stored in neither of the two orders, so a list that came back as inserted would fail.
        const QStringList stored{"b", "10", "é", "B", "ب", "9", "a", "أ"};
        for (const QString &name : stored)
            test::storeClass(db, name);

        QStringList byCodePoint = stored;
        // By code point "10" comes before "9", since '1' is below '9'; the grid order below swaps
        // just these two.
        std::sort(byCodePoint.begin(), byCodePoint.end(),
                  [](const QString &x, const QString &y) { return gridsort::codePointOrder(x, y) < 0; });
        QCOMPARE(byCodePoint, QStringList({"10", "9", "B", "a", "b", "é", "أ", "ب"}));
        QCOMPARE(names(classes::allClasses(db)), byCodePoint);
        QCOMPARE(classes::activeClassNames(db), byCodePoint);
        QCOMPARE(names(classes::inGridOrder(classes::allClasses(db))),
                 QStringList({"9", "10", "B", "a", "b", "é", "أ", "ب"}));
    }
};

QALVOR_TEST(GridSortTest)
#include "gridsort_test.moc"
