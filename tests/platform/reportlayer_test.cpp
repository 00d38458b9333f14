/*
 * Tests reports from the staged rows to the finished PDF. Rows of the cards tables are read
 * through a filter, whole or a run at a time after a key, laid out into pages of items by a
 * DocumentBuilder and a Document, and written by writePdf, whose result is examined with the pdf
 * command line tools. Pages are laid out on demand and their rows read again, so many tests
 * compare two ways to the same page, or change rows between finding the pages and using them. Each
 * test works on its own folder and context.
 */
#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "platform/pdftextmap.h"
#include "platform/reportlayout.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "platform/reportstorage.h"
#include "platform/reporttexts.h"
#include "students/classlistreport.h"
#include "support/reportcapture.h"
#include "support/stagedreport.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <numeric>
#include <optional>

using namespace qalvor;
using namespace qalvor::reports;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

// A report that lists the names of the rows it reads.
Document namesLayout(const QString &name, const ReportInput &input)
{
    // The same function serves for report cards and receipts, since it needs nothing of a row but
    // its nom column; the heading comes from the input.
    DocumentBuilder builder(name, input.heading);
    Table table{{{QStringLiteral("الاسم"), 1.0, Qt::AlignCenter}}, {}};
    for (int row = 0; row < input.rows.count(); ++row)
        table.rows.push_back({input.rows.at(row, QStringLiteral("nom"))});
    builder.addTable(table);
    return builder.finish();
}

// The three reports differ in the filters they take, which the refusal test relies on: the class
// list takes none, bulletins takes Num or Numm, and recu takes Rec alone. A filter on Numm is thus
// good for bulletins and refused for recu.
Registry registryWithFilteredReports()
{
    Registry registry;
    registry.add(students::classListReport());
    registry.add({QStringLiteral("bulletins"), QStringLiteral("Tbulletin"), QStringLiteral("كشف النقاط"),
                  {FilterField::Num, FilterField::Numm}, &namesLayout});
    registry.add({QStringLiteral("recu"), QStringLiteral("Trecus"), QStringLiteral("وصل"), {FilterField::Rec}, &namesLayout});
    return registry;
}

// A negative field, kNone, stands for no filter, and the number is then ignored. Otherwise the
// number goes in as text, so that malformed ones such as "7.0" or "7 OR 1=1" reach the check under
// test instead of being turned into an int here.
Filter filterOf(int field, const QString &number)
{
    return field < 0 ? Filter() : Filter::fromText(FilterField(field), number);
}

// Keeps the order of the rows, so a comparison with the result checks the reading order along with
// the choice of rows.
QStringList names(const Rows &rows)
{
    QStringList found;
    for (int row = 0; row < rows.count(); ++row)
        found << rows.at(row, QStringLiteral("nom"));
    return found;
}

// What a page draws, item by item with where it stands, so that two layouts of a page compare.
QStringList textsOf(const Page &page)
{
    // The text comes first and "@" ends it, followed by top, left, width and height. Tests search
    // with that "@": "سطر 1@" finds row 1 but not row 10 or 100, so changing this form changes
    // what they match.
    const auto at = [](const QRectF &box) {
        return QStringLiteral("@%1,%2 %3x%4").arg(box.top()).arg(box.left()).arg(box.width()).arg(box.height());
    };
    QStringList drawn;
    // Items are listed in the order the page holds them, so two pages that draw the same things in
    // another order compare as different. The last branch takes what is left for an image;
    // std::get throws std::bad_variant_access if it is some other kind, so a new kind of item
    // needs its own branch.
    for (const Item &item : page.items) {
        if (const auto *text = std::get_if<TextItem>(&item))
            drawn << text->text + at(text->box) + QStringLiteral(" %1%2").arg(text->size).arg(text->wrap ? " wrap" : "");
        else if (const auto *rules = std::get_if<RowRulesItem>(&item))
            drawn << QStringLiteral("rules") + at(rules->box);
        else if (const auto *fill = std::get_if<FillItem>(&item))
            drawn << QStringLiteral("fill") + at(fill->box);
        else if (const auto *line = std::get_if<LineItem>(&item))
            drawn << QStringLiteral("line") + at(QRectF(line->line.p1(), line->line.p2()));
        else
            drawn << QStringLiteral("image") + at(std::get<ImageItem>(item).box);
    }
    return drawn;
}

// Covers the pages known so far, and a Document that is still being laid out knows only some of
// them. Callers run layOutAll first, or the list would be short and could end with an empty page.
QList<QStringList> pagesOf(const Document &document)
{
    QList<QStringList> pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << textsOf(document.page(page));
    return pages;
}

// Staged rows held as the cards database holds them, keyed with gaps as rowids may be, read a run at
// a time as the database reads them; counts the rows read.
struct StagedFake {
    // Held without keys: the reader works them out from each row's place, so removing or adding at
    // the end leaves the other keys as they were.
    QList<QStringList> rows;
    // A row that appears before the row at its place once set, with the key between theirs.
    std::optional<std::pair<int, QStringList>> inserted;
    // Adds up over all calls, counting a row again each time it is handed out. Tests set it back
    // to 0 to measure one step alone.
    int read = 0;

    // The reader keeps a pointer to this object, so the fake must outlive every document built on
    // it and stay where it is. In return, a change to rows or inserted shows up in the next read,
    // which is how tests change data under an open document.
    ReadRows reader()
    {
        return [this](qint64 after, int count) {
            // Rows 0, 1 and 2 get the keys 10, 20 and 30, and a row inserted at place 1 gets 15,
            // between its neighbours, whose keys do not move. The list is built anew on each call,
            // so it reflects the present state. An insertion place equal to the number of rows
            // would add nothing, as the loop ends before it.
            QList<std::pair<qint64, QStringList>> keyed;
            for (int row = 0; row < rows.size(); ++row) {
                if (inserted && inserted->first == row)
                    keyed.append({10 * row + 5, inserted->second});
                keyed.append({10 * (row + 1), rows.at(row)});
            }
            RowPiece piece;
            for (const auto &[key, values] : keyed) {
                // The key given is the last one already read, so it is left out itself: with keys
                // 10, 20, 30 and 40, reading 2 after 10 gives 20 and 30. Past the last key the
                // piece comes back empty, which tells the caller that the rows are finished.
                if (key <= after)
                    continue;
                if (int(piece.keys.size()) == count)
                    break;
                piece.keys.push_back(key);
                piece.rows.values.append(values);
            }
            // Counts the rows handed over, not the whole list walked above, since that is what a
            // database read would have cost the caller.
            read += int(piece.keys.size());
            return piece;
        };
    }
};

// Plain ints, because the data tables keep the field in an int column where -1 can mean no filter;
// filterOf turns them back into a FilterField.
constexpr int kNone = -1;
constexpr int kNum = int(FilterField::Num);
constexpr int kNumm = int(FilterField::Numm);
constexpr int kRec = int(FilterField::Rec);

} // namespace

// QTest calls init and cleanup around every data row, not just around every function, so rows
// staged by one case are gone in the next and each test may count on exactly the rows init puts
// in.
class ReportLayerTest : public QObject {
    Q_OBJECT
private slots:
    // Leaves three report cards and two receipts behind. Tests that count rows or expect names
    // start from these, so a row added here changes their expected results.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_context = m_folder->context();
        m_context->session().setPanel(Session::Institution, QStringLiteral("مدرسة النجاح"));
        const Database &db = m_context->year().withCards();
        // Report cards of class 7 (two students) and class 8, receipts 7 and 70.
        for (const auto &[numm, nom] : {std::pair{7, "سليم"}, {8, "أمينة"}, {7, "كريم"}})
            db.run(QStringLiteral("INSERT INTO cards.Tbulletin (numm, cla, nom) VALUES (?, 'x', ?)"), {numm, QString::fromUtf8(nom)});
        // Receipt 70 is staged before receipt 7, so a filter that matched only the beginning of
        // the number would return it too, and first.
        for (const auto &[rec, nom] : {std::pair{"70", "نادية"}, {"7", "سعاد"}})
            db.run(QStringLiteral("INSERT INTO cards.Trecus (rec, nom) VALUES (?, ?)"), {QString::fromUtf8(rec), QString::fromUtf8(nom)});
    }
    // The context goes first because its year database has its files in the folder.
    void cleanup()
    {
        m_context.reset();
        m_folder.reset();
    }

    // An empty refusal means that the report must open. The others fall under three messages: a
    // name not in the registry, a number that is not made of plain digits or is too long, and a
    // field the report does not take.
    void refusedOrOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("class list") << "Tetudiants" << kNone << "" << "";
        QTest::newRow("one report card") << "bulletins" << kNum << "2" << "";
        QTest::newRow("a class's report cards") << "bulletins" << kNumm << "7" << "";
        QTest::newRow("receipt") << "recu" << kRec << "7" << "";
        QTest::newRow("a control's name") << "Label106" << kNone << "" << QStringLiteral("تعذرت الطباعة: التقرير المطلوب غير معروف");
        QTest::newRow("no name") << "" << kNone << "" << QStringLiteral("تعذرت الطباعة: التقرير المطلوب غير معروف");
        // Names are compared letter by letter, so "tetudiants" is as unknown as a name that was
        // never registered.
        QTest::newRow("other letter case") << "tetudiants" << kNone << "" << QStringLiteral("تعذرت الطباعة: التقرير المطلوب غير معروف");
        QTest::newRow("condition pasted in") << "bulletins" << kNumm << "7 OR 1=1" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        QTest::newRow("empty number") << "bulletins" << kNum << "" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        QTest::newRow("negative") << "recu" << kRec << "-7" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        QTest::newRow("decimal") << "recu" << kRec << "7.0" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        QTest::newRow("blank before") << "recu" << kRec << " 7" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        QTest::newRow("Arabic-Indic digit") << "recu" << kRec << "٧" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        // These 19 digits would still fit a signed 64-bit integer, whose largest value is
        // 9223372036854775807, so the refusal comes from the length allowed and not from an
        // overflow.
        QTest::newRow("too long") << "recu" << kRec << "1234567890123456789" << QStringLiteral("تعذرت الطباعة: شرط اختيار البيانات غير صالح, يجب أن يكون رقما صحيحا");
        // The number 7 is valid in this row and the next, which leaves the field as the only
        // ground for the refusal and tells this message apart from the one for bad numbers.
        QTest::newRow("filter on a list") << "Tetudiants" << kNum << "7" << QStringLiteral("تعذرت الطباعة: هذا التقرير لا يقبل شرط اختيار البيانات");
        QTest::newRow("receipt by class") << "recu" << kNumm << "7" << QStringLiteral("تعذرت الطباعة: هذا التقرير لا يقبل شرط اختيار البيانات");
    }
    // A refused report must leave no trace but one message with the error icon, and an opened one
    // must show no message at all. The capture has to exist before open is called, since without
    // anything to show the report open fails with a message of its own.
    void refusedOrOpened()
    {
        QFETCH(QString, name);
        QFETCH(int, field);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        test::CapturedReports shown(*m_context);
        const bool opened = open(*m_context, registryWithFilteredReports(), name, filterOf(field, number));
        QCOMPARE(opened, refusal.isEmpty());
        QCOMPARE(int(shown.documents.size()), opened ? 1 : 0);
        QCOMPARE(prompterOf(*m_context).texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!opened)
            QCOMPARE(prompterOf(*m_context).last().icon, Prompter::Icon::Error);
    }

    void filteredRowsInReadingOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("expected");
        // Without a filter the rows come in the order they were inserted, and a filter only leaves
        // rows out: class 7 gives the first and third card, still in that order.
        QTest::newRow("all report cards") << "Tbulletin" << kNone << "" << QStringList{"سليم", "أمينة", "كريم"};
        QTest::newRow("class 7") << "Tbulletin" << kNumm << "7" << QStringList{"سليم", "كريم"};
        QTest::newRow("report card 2") << "Tbulletin" << kNum << "2" << QStringList{"أمينة"};
        QTest::newRow("no such class") << "Tbulletin" << kNumm << "9" << QStringList{};
        QTest::newRow("receipt 7, not 70") << "Trecus" << kRec << "7" << QStringList{"سعاد"};
    }
    // Calls readRows directly, without the registry, so no check of the report's name or its
    // permitted fields comes before the query. A filter that matches nothing gives no rows and no
    // error.
    void filteredRowsInReadingOrder()
    {
        QFETCH(QString, table);
        QFETCH(int, field);
        QFETCH(QString, number);
        QFETCH(QStringList, expected);
        QCOMPARE(names(readRows(m_context->year().withCards(), table, filterOf(field, number))), expected);
    }

    // A report reads every cell as the Qt driver gives it as text, odd stored values included: nulls,
    // empty texts, older amount texts, negatives, huge figures, reals and words in a number column.
    void rowsReadAsTheDriverGivesThem()
    {
        const Database &db = m_context->year().withCards();
        const QVariant null(QMetaType(QMetaType::QString));
        // The rows mix the types stored in one column on purpose: pou gets text and a real, moi
        // gets null, reals, an integer and a word. The two amounts with the same text "-30.75"
        // stand in different rows so that equal values are compared as well.
        const QList<QVariantList> stored = {
            {null, QStringLiteral("0012.5"), null, QStringLiteral("مئة")},
            {QString(), QStringLiteral("-30.75"), 0.1 + 0.2, QString()},
            {QStringLiteral("سليم"), QStringLiteral("123456789012345678901234567890"), 1e20, QStringLiteral("7")},
            {QStringLiteral("سليم"), QStringLiteral("-30.75"), qlonglong(12), QStringLiteral("7")},
            {QStringLiteral("سليم"), 2.5, QStringLiteral("شهر"), null},
        };
        for (const QVariantList &row : stored)
            db.run(QStringLiteral("INSERT INTO cards.Tprofpourcentage (nom, pou, moi, cla) VALUES (?, ?, ?, ?)"), row);

        const Rows rows = readRows(db, QStringLiteral("Tprofpourcentage"), Filter());
        // The expected rows come from the driver itself, each value taken with toString, rather
        // than from texts written here. Ordering by rowid gives the order of insertion, which is
        // the order readRows has to follow for the comparison to hold.
        QSqlQuery query = db.run(QStringLiteral("SELECT * FROM cards.Tprofpourcentage ORDER BY rowid"));
        QStringList fields;
        for (int column = 0; column < query.record().count(); ++column)
            fields << query.record().fieldName(column);
        QCOMPARE(rows.fields, fields);
        QList<QStringList> expected;
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < fields.size(); ++column)
                row << query.value(column).toString();
            expected << row;
        }
        // Without this count, two reads that both came back empty would pass the comparison that
        // follows.
        QCOMPARE(expected.size(), stored.size());
        QCOMPARE(rows.values, expected);
        // A fixed text is needed here as well, since both sides would agree if both rounded. 0.1 +
        // 0.2 is not exactly 0.3 as a double, and its 17 significant digits must come through.
        QCOMPARE(rows.at(1, QStringLiteral("moi")), QStringLiteral("0.30000000000000004"));
    }

    // Runs read after a key, one after the other, give the rows the whole read gives, filter included.
    void rowsReadAfterAKey_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("count");
        // With the two receipts from init and the four added by the test there are six. Read one
        // at a time they take six runs and an empty one; two at a time, three runs and an empty
        // one; with 100, one run and an empty one.
        QTest::newRow("one at a time") << kNone << "" << 1;
        QTest::newRow("two at a time") << kNone << "" << 2;
        QTest::newRow("all at once") << kNone << "" << 100;
        QTest::newRow("receipt 7, one at a time") << kRec << "7" << 1;
        QTest::newRow("no such receipt") << kRec << "9" << 3;
    }
    void rowsReadAfterAKey()
    {
        QFETCH(int, field);
        QFETCH(QString, number);
        QFETCH(int, count);
        const Database &db = m_context->year().withCards();
        for (const auto &[rec, nom] : {std::pair{"7", "هدى"}, {"8", "ليلى"}, {"7", "سمير"}, {"70", "رشيد"}})
            db.run(QStringLiteral("INSERT INTO cards.Trecus (rec, nom) VALUES (?, ?)"), {QString::fromUtf8(rec), QString::fromUtf8(nom)});
        const Filter filter = filterOf(field, number);
        // The whole read is the measure for the pieces, filter included: for receipt 7 it holds
        // three rows, one from init and two added above, while both receipts 70 stay out.
        const Rows whole = readRows(db, QStringLiteral("Trecus"), filter);
        Rows pieces;
        // Only rows with a key greater than this are read, so 0 starts before the first row
        // inserted.
        qint64 after = 0;
        // The bound keeps a read that never reaches its end from hanging the test. The longest
        // case needs seven rounds.
        for (int guard = 0; guard < 20; ++guard) {
            const RowPiece piece = readRowsAfter(db, QStringLiteral("Trecus"), filter, after, count);
            // Holds for the last, empty run too: the field names come back even when there are no
            // rows, so a caller may look up columns before knowing whether any row follows.
            QCOMPARE(piece.rows.fields, whole.fields);
            QCOMPARE(qsizetype(piece.keys.size()), piece.rows.values.size());
            QVERIFY(piece.rows.count() <= count);
            pieces.values.append(piece.rows.values);
            // The end is an empty run, not a short one. A run with fewer rows than asked for is
            // followed by one more read.
            if (piece.keys.empty())
                break;
            // Each run must begin beyond the last key of the one before, or rows would be read
            // twice. The keys within a run are ascending, so the last one is where the next run
            // goes on.
            QVERIFY(piece.keys.front() > after);
            after = piece.keys.back();
        }
        QCOMPARE(pieces.values, whole.values);
    }

    // Reading on after a key can only match a whole read where the rows are read in key order. For
    // Tnni the request throws a DatabaseError, so a caller that wants its rows has to use
    // readRows.
    void tableReadInAnotherOrderIsNotReadByPage()
    {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 readRowsAfter(m_context->year().withCards(), QStringLiteral("Tnni"), Filter(), 0, 10));
    }

    // A report read a page at a time prints what the same report prints from its rows read whole.
    void reportReadByPagePrintsAsReadWhole()
    {
        test::stageCashLines(m_context->year().withCards(), 240);
        QStringList texts;
        QList<int> pages;
        // The order of the two names decides what front and back mean below: front is the report
        // whose rows were read whole, back the one read by page.
        for (const QString &name : {QStringLiteral("whole"), QStringLiteral("pages")}) {
            const Built built = build(*m_context, test::cashLinesReports(), name);
            QVERIFY(built.document);
            const QString path = m_folder->file(name + QStringLiteral(".pdf"));
            QVERIFY(writePdf(*built.document, path));
            pages << test::pdfPageCount(path);
            texts << test::pdfText(path);
        }
        // On a single page the two ways of reading could hardly differ, so the test insists on
        // several.
        QVERIFY(pages.front() > 3);
        QCOMPARE(pages.back(), pages.front());
        QCOMPARE(texts.back(), texts.front());
        // Shows that the last of the 240 lines really was printed; two texts cut short at the same
        // place would also be equal. The words are searched without blanks because the spacing in
        // text taken from a PDF follows the layout.
        QVERIFY(test::squeezed(texts.front()).contains(QStringLiteral("دفعمبلغ240منطرفتلميذ")));
    }

    // Rows staged again or another working year under an open report: its pages are refused rather
    // than printed from rows it was not opened with.
    void reportOfChangedRowsIsRefused_data()
    {
        // The unchanged row is the control: without it, a document that refused to print every
        // time would pass the other three.
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "";
        QTest::newRow("staged again") << "staged";
        QTest::newRow("a row deleted") << "deleted";
        QTest::newRow("another working year") << "year";
    }
    void reportOfChangedRowsIsRefused()
    {
        QFETCH(QString, change);
        const Database &db = m_context->year().withCards();
        test::stageCashLines(db, 120);
        Built built = build(*m_context, test::cashLinesReports(), QStringLiteral("pages"));
        QVERIFY(built.document);
        Document &document = *built.document;
        // The pages are found from the rows as they are now. writePdf later reads the rows again
        // page by page, and that second reading is what notices the changes made in between.
        document.layOutAll();
        QVERIFY(document.pageCount() > 1);
        if (change == u"staged") {
            db.run(QStringLiteral("UPDATE cards.Tcaisses SET mon = '6'"));
        } else if (change == u"deleted") {
            db.run(QStringLiteral("DELETE FROM cards.Tcaisses WHERE rowid = (SELECT max(rowid) FROM cards.Tcaisses)"));
        } else if (change == u"year") {
            // Nothing in the rows changes here. The document was opened on one year's database,
            // and the session now points to another.
            m_context->session().setStartYear(QStringLiteral("2013-2014"));
        }
        const QString path = m_folder->file(QStringLiteral("changed.pdf"));
        // A change ends in an exception, not in a false return, so that the user text can say what
        // happened. The second check in the block is reached only when the PDF was written, which
        // is right for the unchanged case alone; in the others no file may be left at the path.
        try {
            QVERIFY(writePdf(document, path));
            QVERIFY(change.isEmpty());
        } catch (const DatabaseError &error) {
            QVERIFY(!change.isEmpty());
            QCOMPARE(error.userText(), texts::kRowsChanged);
            QVERIFY(!QFile::exists(path));
        }
    }

    void unreadableCardsDatabaseIsTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no working year") << "year";
        QTest::newRow("cards file missing") << "missing";
        QTest::newRow("not a database") << "garbage";
    }
    void unreadableCardsDatabaseIsTold()
    {
        QFETCH(QString, fault);
        // Closing the year comes before its file is touched, so that the report has to open the
        // database again and meet the fault, instead of going on with the connection init used.
        m_context->year().close();
        const QString cards = yearfiles::cardsDatabase(m_folder->path(), m_folder->year());
        QString year = m_folder->year();
        // The year is emptied in the session and in its panel, and the local copy too, because the
        // expected message is built from the year: here it has to match the text for no year at
        // all.
        if (fault == u"year") {
            m_context->session().setStartYear(QString());
            m_context->session().setPanel(Session::Year, QString());
            year.clear();
        }
        if (fault != u"year")
            QVERIFY(QFile::remove(cards));
        // The real file has just been removed, so this writes a new one of 4096 bytes that does
        // not begin with the SQLite header. The file can be opened but not read as a database,
        // unlike the case where it does not exist.
        if (fault == u"garbage") {
            QFile file(cards);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        test::CapturedReports shown(*m_context);
        QVERIFY(!open(*m_context, QStringLiteral("Tetudiants")));
        QVERIFY(shown.documents.empty());
        QCOMPARE(prompterOf(*m_context).texts(), QStringList{texts::cardsUnavailable(year)});
    }

    // No CapturedReports is set up here, so nothing takes the report. The call must then return
    // false and tell the user, since a silent failure would look like a button that does nothing.
    void withoutViewerNothingIsLost()
    {
        QVERIFY(!open(*m_context, QStringLiteral("Tetudiants")));
        QCOMPARE(prompterOf(*m_context).texts(), QStringList{QStringLiteral("تعذر عرض التقرير")});
    }

    // The expected texts put U+2066 and U+2069 around a number whose parts could change places in
    // right-to-left text: one with a separator inside it or a sign before it. Whole numbers
    // standing alone, as in the page number row, get no marks.
    void numbersKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString lri(QChar(0x2066));
        const QString pdi(QChar(0x2069));
        QTest::newRow("year") << "السنة الدراسية: 2012-2013" << "السنة الدراسية: " + lri + "2012-2013" + pdi;
        QTest::newRow("date") << "16/09/2012" << lri + "16/09/2012" + pdi;
        QTest::newRow("phone in groups") << "هاتف 0555 12 34" << "هاتف " + lri + "0555 12 34" + pdi;
        QTest::newRow("page number, whole numbers keep their order") << "صفحة 1 من 3" << "صفحة 1 من 3";
        QTest::newRow("amount") << "1500.50 دج" << lri + "1500.50" + pdi + " دج";
        QTest::newRow("no number") << "الاسم" << "الاسم";
        // Only separators between digits belong to the number: "12.5-" keeps its hyphen outside
        // the marks, and so does "3/4/" its last slash.
        QTest::newRow("separators after the last digit") << "من 12.5- إلى 3/4/ " << "من " + lri + "12.5" + pdi + "- إلى " + lri + "3/4" + pdi + "/ ";
        // A text may pass through more than once. A number already between marks keeps its single
        // pair, and the unmarked one beside it gets its own.
        QTest::newRow("numbers already kept") << lri + "7-8" + pdi + " و 9-10" << lri + "7-8" + pdi + " و " + lri + "9-10" + pdi;
        QTest::newRow("negative amount keeps its sign before it") << "الرصيد -50" << "الرصيد " + lri + "-50" + pdi;
        QTest::newRow("year in a refusal") << "نهاية السنة الدراسية 2012-2013" << "نهاية السنة الدراسية " + lri + "2012-2013" + pdi;
        // What stands before a hyphen decides its meaning. After a letter it joins words and stays
        // outside; after a blank, a colon or an opening bracket, as in the rows on negative
        // amounts, it is the sign and goes inside with the number.
        QTest::newRow("hyphen after a word is no sign") << "ب-5.5" << "ب-" + lri + "5.5" + pdi;
        QTest::newRow("number inside a class name") << "القسم 2AS-1" << "القسم 2AS-1";
        QTest::newRow("erased year's name") << "السنة المحذوفة 2026-2027_1" << "السنة المحذوفة " + lri + "2026-2027_1" + pdi;
        QTest::newRow("sign after a colon") << "الرصيد:-1000" << "الرصيد:" + lri + "-1000" + pdi;
        QTest::newRow("sign in brackets") << "الرصيد (-1000)" << "الرصيد (" + lri + "-1000" + pdi + ")";
        QTest::newRow("a range is no sign") << "الأشهر 9-10" << "الأشهر " + lri + "9-10" + pdi;
    }
    void numbersKeepTheirOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(isolateNumbers(text), expected);
    }

    // Whatever a cell holds, its text stays inside the cell: shrunk, else wrapped and the row grown.
    void textNeverLeavesItsBox_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("short") << "علي";
        QTest::newRow("long name") << "عبد الرحمن بن محمد الأمين بن عبد القادر بن مصطفى الشريف الإدريسي";
        QTest::newRow("long number") << QString(60, QChar('7'));
        QTest::newRow("long Latin words") << "Bibliothèque nationale Constantinople Mediterranean";
    }
    void textNeverLeavesItsBox()
    {
        QFETCH(QString, cell);
        // Each text of the heading but the year and the date is made from the cell, doubled for
        // the first, so the heading is put under the same strain as the table.
        DocumentBuilder builder(QStringLiteral("x"), Heading{cell + cell, QStringLiteral("2012-2013"), cell, QDate(2012, 10, 1)});
        builder.addText(cell + cell + cell);
        // The weights 0.5, 2.0 and 0.3 put the same text into a wide and two narrow columns, so
        // one row has to cope with both; the last column has barely a seventh of the widest one's
        // width.
        builder.addTable(Table{{{QStringLiteral("الرقم"), 0.5}, {QStringLiteral("الاسم"), 2.0}, {QStringLiteral("م"), 0.3}},
                               {{cell, cell, cell}}});
        Document document = builder.finish();
        document.layOutAll();
        int texts = 0;
        for (int number = 0; number < document.pageCount(); ++number) {
            const Page page = document.page(number);
            for (const Item &item : page.items) {
                const auto *text = std::get_if<TextItem>(&item);
                if (!text)
                    continue;
                ++texts;
                const QFontMetricsF metrics(reportFont(text->size, text->bold));
                // Wrapped text is measured at the width of its box with practically unlimited
                // height, so the height needed comes out in full instead of being cut. Unwrapped
                // text is measured as one line. The half unit allowed below absorbs rounding in
                // the font metrics.
                const QRectF needed = text->wrap
                    ? metrics.boundingRect(QRectF(QPointF(), QSizeF(text->box.width(), 1e7)), Qt::TextWordWrap, text->text)
                    : QRectF(0, 0, metrics.horizontalAdvance(text->text), metrics.height());
                QVERIFY2(needed.width() <= text->box.width() + 0.5 && needed.height() <= text->box.height() + 0.5,
                         qPrintable(text->text));
            }
        }
        // The sum of 12 also shows that nothing was dropped to make the rest fit, and that it all
        // stayed on one page: a second page would bring another page number.
        QCOMPARE(texts, 4 + 1 + 3 + 3 + 1); // heading, line, header row, body row, page number
    }

    void columnsRunFromTheRight()
    {
        DocumentBuilder builder(QStringLiteral("x"), Heading{});
        builder.addTable(Table{{{QStringLiteral("أول"), 1.0}, {QStringLiteral("ثان"), 2.0}, {QStringLiteral("ثالث"), 1.0}}, {}});
        Document document = builder.finish();
        document.layOutAll();
        QList<QRectF> captions;
        const Page page = document.page(0);
        // Captions are picked out by their text, which leaves the page number aside. They are
        // expected in the order of the columns, first column first, since the checks below use
        // their places in the list.
        for (const Item &item : page.items)
            if (const auto *text = std::get_if<TextItem>(&item);
                text && QStringList{"أول", "ثان", "ثالث"}.contains(text->text))
                captions << text->box;
        QCOMPARE(captions.size(), 3);
        // The right edge comes from the default page size less the margin. The first caption must
        // end just inside it, as its box is a little smaller than its cell.
        const double right = Document().pageSize().width() - DocumentBuilder::kMargin;
        QVERIFY(captions[0].right() < right && captions[0].right() > right - 50);
        QVERIFY(captions[0].left() > captions[1].right());
        QVERIFY(captions[1].left() > captions[2].right());
        // The weights are 2 and 1, but a box is narrower than its column. If columns of 2c and c
        // both lose p, the boxes measure 2c - p and c - p, and the difference taken here is p;
        // that is what the 60 leaves room for.
        QVERIFY(qAbs(captions[1].width() - 2 * captions[2].width()) < 60);
    }

    // A table heads each of its pages with its shaded caption row; a table of captions and values,
    // whose columns have none, prints no empty shaded row.
    void headerRowOnlyOverCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("shadedRowsPerPage");
        QTest::newRow("captions") << QStringLiteral("الاسم") << 1;
        QTest::newRow("no captions") << QString() << 0;
    }
    void headerRowOnlyOverCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(int, shadedRowsPerPage);
        // Both columns get the same caption, so the table has either captions throughout or none
        // at all.
        Table table{{{caption, 1.0}, {caption, 1.0}}, {}};
        // With 150 rows the table runs over several pages, which is needed to see that the shaded
        // row is repeated on each, or absent from each, and not just on the first.
        for (int row = 0; row < 150; ++row)
            table.rows.push_back({QString::number(row), QStringLiteral("سطر")});
        DocumentBuilder builder(QStringLiteral("x"), Heading{});
        builder.addTable(table);
        Document document = builder.finish();
        document.layOutAll();
        QVERIFY(document.pageCount() > 1);
        for (int number = 0; number < document.pageCount(); ++number) {
            const Page page = document.page(number);
            const auto shaded = std::count_if(page.items.begin(), page.items.end(),
                                              [](const Item &item) { return std::holds_alternative<FillItem>(item); });
            QCOMPARE(int(shaded), shadedRowsPerPage);
        }
    }

    void pdfIsA4WithFontsEmbedded_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QString>("size");
        // A4 is 210 by 297 mm; at 72 points to the inch that is 595 by 842 when rounded, as
        // pdfinfo prints it.
        QTest::newRow("portrait") << QPageLayout::Portrait << "595 x 842 pts";
        QTest::newRow("landscape") << QPageLayout::Landscape << "842 x 595 pts";
    }
    void pdfIsA4WithFontsEmbedded()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QString, size);
        DocumentBuilder builder(QStringLiteral("x"),
                                Heading{QStringLiteral("مدرسة النجاح"), QStringLiteral("2012-2013"), QStringLiteral("قائمة"), QDate(2012, 10, 1)},
                                orientation);
        // One line with Latin letters, Arabic letters and digits, so that the fonts for all of
        // them have to end up in the file.
        builder.addText(QStringLiteral("Latin and عربي 123"));
        QImage photo(40, 50, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        builder.addImage(photo, QSizeF(400, 500));
        const QString path = m_folder->file(QStringLiteral("x.pdf"));
        QVERIFY(writePdf(builder.finish(), path));

        QProcess info;
        // The tools are separate programs that have to be installed where the tests run. If one
        // cannot be started, waitForFinished returns false and the test fails there.
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Page size: +") + size)));
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {path});
        QVERIFY(fonts.waitForFinished(60000));
        // pdffonts prints a line of column titles and a line of dashes before the fonts, so the
        // first two lines are skipped. The check for an empty list is needed because the loop
        // would pass over no fonts without a word.
        const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line)); // embedded
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QVERIFY(images.waitForFinished(60000));
        // pdfimages also prints two lines of titles, then one line for each image, so three lines
        // mean that the photo is in the file exactly once.
        QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size(), 2 + 1);
        const QString text = test::squeezed(test::pdfText(path));
        QVERIFY(text.contains(QStringLiteral("السنةالدراسية2012-2013")));
        // A year printed without its isolating marks would have its halves swapped by the
        // right-to-left order around it.
        QVERIFY(!text.contains(QStringLiteral("2013-2012")));
        QVERIFY(text.contains(QStringLiteral("01/10/2012")));
    }

    // A long report finds where its pages start as they are asked for: the first page is final after a
    // page or two of work; a page laid out alone, in any order, from a copy taken halfway or not, is the
    // page a full pass lays out.
    void pagesAreLaidOutAsTheyAreAskedFor()
    {
        DocumentBuilder builder(QStringLiteral("long"), Heading{QStringLiteral("مدرسة"), QStringLiteral("2012-2013"),
                                                                QStringLiteral("حركة"), QDate(2012, 10, 1)});
        builder.addText(QStringLiteral("من 01/09/2012 إلى 31/08/2013"));
        Table table{{{QStringLiteral("البيان"), 3.0}, {QStringLiteral("المبلغ"), 1.0}}, {}};
        for (int n = 1; n <= 400; ++n)
            table.rows.push_back({QStringLiteral("سطر %1").arg(n), QString::number(n * 25)});
        builder.addTable(table);
        builder.addText(QStringLiteral("النهاية"));
        // Building only collects the contents. No page is known until layout is asked for, so a
        // count of 0 here means not yet counted and must not be taken for an empty report.
        const Document lazy = builder.finish();
        QVERIFY(!lazy.complete());
        QCOMPARE(lazy.pageCount(), 0);

        Document stepped = lazy;
        // Laying out through page 0 also finds where page 1 starts, so the count is 2 although
        // only page 0 is ready, and page 1 comes back empty. In the same way, laying out through
        // page 3 below gives a count of 5.
        stepped.layOutThrough(0);
        QVERIFY(stepped.ready(0));
        QVERIFY(!stepped.ready(1));
        QCOMPARE(stepped.pageCount(), 2);
        QVERIFY(stepped.page(1).items.empty());
        // Before the count is known, a page carries no number.
        const QStringList firstAlone = textsOf(stepped.page(0));
        QVERIFY(firstAlone.join(u' ').contains(QStringLiteral("سطر 1@")));
        QVERIFY(!firstAlone.join(u' ').contains(QStringLiteral("صفحة")));
        // The copy carries the progress made so far and goes on by itself: it continues from page
        // 1 while the original is already past page 3. Both must arrive at the same pages as a
        // document laid out in one pass.
        Document halfway = stepped;
        stepped.layOutThrough(3);
        QCOMPARE(stepped.pageCount(), 5);
        halfway.layOutAll();
        stepped.layOutAll();
        Document whole = lazy;
        whole.layOutAll();
        QVERIFY(whole.complete() && whole.pageCount() > 5);
        const QList<QStringList> pages = pagesOf(whole);
        QCOMPARE(pagesOf(stepped), pages);
        QCOMPARE(pagesOf(halfway), pages);
        // Page 3 before page 0, then the last and page 1: laying out a page must not depend on
        // which one was asked for before it.
        for (const int page : {3, 0, whole.pageCount() - 1, 1})
            QCOMPARE(textsOf(whole.page(page)), pages.at(page));
        // The page number is added after everything else, so the items drawn before the count was
        // known are the beginning of the finished page. Nothing already shown moves when the
        // number appears.
        QCOMPARE(firstAlone, pages.front().mid(0, firstAlone.size()));
        // Every row once, in order, under the header row each page repeats.
        QList<int> printed;
        for (const QStringList &page : pages) {
            QCOMPARE(page.filter(QRegularExpression(QStringLiteral("^البيان@"))).size(), 1);
            // "سطر " is four characters long, so for "سطر 12@" the sign is at 6 and the two
            // characters from 4 on give 12. The pattern asks for digits right up to "@", which
            // leaves out all other texts.
            for (const QString &text : page.filter(QRegularExpression(QStringLiteral("^سطر \\d+@"))))
                printed << text.mid(4, text.indexOf(u'@') - 4).toInt();
        }
        QList<int> expected(400);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(printed, expected);
        QVERIFY(pages.back().join(u' ').contains(pageNumberText(whole.pageCount(), whole.pageCount())));
        QVERIFY(pages.back().join(u' ').contains(QStringLiteral("النهاية")));
        // A page number one past the end gives an empty page and no error, like a page that is not
        // laid out yet.
        QVERIFY(whole.page(whole.pageCount()).items.empty());
    }

    // A table of staged rows read a run at a time is laid out as the same rows held whole: same pages,
    // same page breaks, header rows repeated, wrapped rows and empty tables included.
    void stagedRowsLaidOutAsTheSameRowsHeld_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("longEvery"); // 0: no statement long enough to wrap
        QTest::newRow("no row") << 0 << 0;
        QTest::newRow("one row") << 1 << 0;
        QTest::newRow("a run and one more") << 65 << 0;
        QTest::newRow("many pages") << 300 << 0;
        // Every seventh row gets the long statement, 42 of the 300, so tall rows fall at different
        // heights on the pages and page breaks have to take the height of each row into account.
        QTest::newRow("wrapped rows") << 300 << 7;
        QTest::newRow("every row wrapped") << 120 << 1;
    }
    void stagedRowsLaidOutAsTheSameRowsHeld()
    {
        QFETCH(int, rows);
        QFETCH(int, longEvery);
        StagedFake staged;
        for (int n = 1; n <= rows; ++n) {
            // Both places marked %1 are filled by the one call to arg, since it replaces every
            // occurrence of the same marker.
            const QString statement = longEvery > 0 && n % longEvery == 0
                ? QStringLiteral("دفع مبلغ %1 من طرف عبد الرحمن بن محمد الأمين بن عبد القادر بن مصطفى الشريف الإدريسي قسم %1").arg(n)
                : QStringLiteral("سطر %1").arg(n);
            staged.rows.push_back({statement, QString::number(n * 25), QStringLiteral("15/09/2012")});
        }
        // Staged values and printed cells need not be the same: the date is read as the third
        // value but never shown. The held table is filled through this same function, so the two
        // documents differ only in where their rows come from.
        const RowCells cells = [](const QStringList &values, QStringList &shown) { shown << values.at(0) << values.at(1); };
        const std::vector<TableColumn> columns{{QStringLiteral("البيان"), 3.0, Qt::AlignRight | Qt::AlignAbsolute},
                                               {QStringLiteral("المبلغ"), 1.0}};
        // The reader points into staged, which is captured by reference and outlives both
        // documents. That is needed for the read one, whose pages are laid out from the rows again
        // when pagesOf asks for them.
        const auto documentOf = [&](bool read) {
            DocumentBuilder builder(QStringLiteral("rows"), Heading{QStringLiteral("مدرسة"), QStringLiteral("2012-2013"),
                                                                    QStringLiteral("حركة"), QDate(2012, 10, 1)});
            builder.addText(QStringLiteral("من 01/09/2012 إلى 31/08/2013"));
            if (read) {
                builder.addTable(columns, staged.reader(), cells);
            } else {
                Table held{columns, {}};
                for (const QStringList &values : staged.rows) {
                    QStringList shown;
                    cells(values, shown);
                    held.rows.push_back(shown);
                }
                builder.addTable(held);
            }
            // A line after the table shows where the table ended: if the two tables differed in
            // height, it would stand at another place or on another page. It matters most for the
            // table without rows.
            builder.addText(QStringLiteral("المجموع"));
            Document document = builder.finish();
            document.layOutAll();
            return document;
        };
        const Document held = documentOf(false);
        const Document read = documentOf(true);
        QCOMPARE(read.pageCount(), held.pageCount());
        QCOMPARE(pagesOf(read), pagesOf(held));
        if (rows >= 120)
            QVERIFY(read.pageCount() > 3);
    }

    // The first page of a long report is found and laid out from its own rows, long before the last
    // row is read; every page after it reads about its own rows.
    void firstPageReadsItsOwnRows()
    {
        StagedFake staged;
        for (int n = 1; n <= 5000; ++n)
            staged.rows.push_back({QStringLiteral("سطر %1").arg(n), QString::number(n)});
        DocumentBuilder builder(QStringLiteral("rows"), Heading{});
        builder.addTable({{QStringLiteral("البيان"), 3.0}, {QStringLiteral("المبلغ"), 1.0}}, staged.reader(),
                         [](const QStringList &values, QStringList &shown) { shown = values; });
        Document document = builder.finish();
        // Only the first page is asked for, as when a viewer opens the report, and the document
        // must not be complete afterwards.
        document.layOutThrough(0);
        QVERIFY(!document.complete());
        QVERIFY(document.ready(0));
        const QString first = textsOf(document.page(0)).join(u' ');
        QVERIFY(first.contains(QStringLiteral("سطر 1@")));
        // Counts the rows on the first page, and the limits below are set from it rather than from
        // a fixed number. With 40 rows on the page, fewer than 160 of the 5000 may have been read
        // to find it and draw it.
        const int onFirst = int(first.count(QStringLiteral("سطر ")));
        QVERIFY(onFirst > 10);
        QVERIFY2(staged.read < 4 * onFirst, qPrintable(QString::number(staged.read)));
        QVERIFY(!first.contains(QStringLiteral("سطر 5000@")));

        // From here the count covers the full pass alone, which may read a row more than once but
        // must stay under 15000 reads for the 5000 rows. A pass that started from the first row
        // for each page would go far beyond that.
        staged.read = 0;
        document.layOutAll();
        QVERIFY(document.pageCount() >= 5000 / onFirst);
        QVERIFY2(staged.read < 5000 * 3, qPrintable(QString::number(staged.read)));
        // Set back again to measure one page by itself. The last page must find its rows from the
        // key kept for it, without reading through those before it.
        staged.read = 0;
        const QString last = textsOf(document.page(document.pageCount() - 1)).join(u' ');
        QVERIFY(last.contains(QStringLiteral("سطر 5000@")));
        QVERIFY(last.contains(pageNumberText(document.pageCount(), document.pageCount())));
        QVERIFY2(staged.read < 3 * onFirst, qPrintable(QString::number(staged.read)));
    }

    // A page laid out again from staged rows changed since its pages were found is refused, whatever
    // the change; the pages whose rows are as they were still lay out.
    void pageOfChangedRowsIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refused"); // "second" or "last": the page refused; "": none
        QTest::newRow("no change") << "none" << "";
        QTest::newRow("a row of the second page changed") << "edit" << "second";
        // The third value is read but not printed, so no page would look different. All pages are
        // refused all the same, because the comparison covers the values read and not just the
        // cells shown.
        QTest::newRow("a total on every row changed") << "total" << "all";
        // The rows already on the last page are as they were, but the table no longer ends there,
        // so the page that holds its end is refused. Removing the last row has the same effect.
        QTest::newRow("a row added after the last") << "append" << "last";
        QTest::newRow("the last row removed") << "remove" << "last";
        QTest::newRow("a row put between two") << "insert" << "second";
    }
    void pageOfChangedRowsIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, refused);
        StagedFake staged;
        for (int n = 1; n <= 200; ++n)
            staged.rows.push_back({QStringLiteral("سطر %1").arg(n), QString::number(n), QStringLiteral("5000")});
        DocumentBuilder builder(QStringLiteral("rows"), Heading{});
        // The cells leave out the third value, the one the "total" change alters.
        builder.addTable({{QStringLiteral("البيان"), 3.0}, {QStringLiteral("المبلغ"), 1.0}}, staged.reader(),
                         [](const QStringList &values, QStringList &shown) { shown = values.mid(0, 2); });
        Document document = builder.finish();
        document.layOutAll();
        const int pages = document.pageCount();
        QVERIFY(pages > 3);
        // The first row of the second page.
        const QString second = textsOf(document.page(1)).filter(QStringLiteral("سطر")).value(0);
        // The row's number is taken out of its own text, then lowered by one for the index: "سطر
        // 45@" gives 44. If no row were found, the empty text would give -1 and the next check
        // would stop the test.
        const int row = second.mid(4, second.indexOf(u'@') - 4).toInt() - 1;
        QVERIFY(row > 10);
        // An edit falls on the first row of the second page, and the insertion comes right after
        // that row. With index 44, whose key is 450, the new row is placed before index 45 and
        // gets the key 455.
        if (change == u"edit")
            staged.rows[row][1] = QStringLiteral("7");
        else if (change == u"total")
            for (QStringList &values : staged.rows)
                values[2] = QStringLiteral("5001");
        else if (change == u"append")
            staged.rows.push_back({QStringLiteral("سطر 201"), QStringLiteral("1"), QStringLiteral("5000")});
        else if (change == u"remove")
            staged.rows.removeLast();
        else if (change == u"insert")
            staged.inserted = {row + 1, {QStringLiteral("سطر جديد"), QStringLiteral("1"), QStringLiteral("5000")}};
        // The number of pages was taken before the change, as the document still goes by the pages
        // it found. Every page is tried, so a refusal that spread to pages with unchanged rows
        // would fail the test as surely as one that did not come.
        for (int page = 0; page < pages; ++page) {
            const bool refusedHere = refused == u"all" || (refused == u"second" && page == 1)
                || (refused == u"last" && page == pages - 1);
            try {
                QVERIFY(!document.page(page).items.empty());
                QVERIFY2(!refusedHere, qPrintable(QString::number(page)));
            } catch (const DatabaseError &error) {
                QVERIFY2(refusedHere, qPrintable(QString::number(page)));
                QCOMPARE(error.userText(), texts::kRowsChanged);
            }
        }
    }

    // Copied or searched, a PDF's text is the letters typed, not the shapes drawn.
    void pdfTextIsTheLettersTyped_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("joined letters") << QStringLiteral("السنة الدراسية");
        QTest::newRow("lam-alef") << QStringLiteral("لا إلا السلام");
        QTest::newRow("hamza and ta marbuta") << QStringLiteral("أحمد فاطمة مؤسسة");
        QTest::newRow("with a year") << QStringLiteral("مدرسة النجاح 2012-2013");
    }
    void pdfTextIsTheLettersTyped()
    {
        QFETCH(QString, line);
        DocumentBuilder builder(QStringLiteral("x"), Heading{});
        builder.addText(line);
        const QString path = m_folder->file(QStringLiteral("letters.pdf"));
        QVERIFY(writePdf(builder.finish(), path));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(60000));
        // As read, without bringing any shape back to its letter.
        QString text = QString::fromUtf8(reader.readAllStandardOutput());
        // Marks that only steer the direction of the text are invisible and may stand between
        // letters, so they are taken out before comparing. The letters themselves are left as they
        // were read.
        static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
        text.remove(marks);
        QVERIFY2(test::squeezed(text).contains(test::squeezed(line)), qPrintable(text));
        // U+FB50 to U+FEFF holds the Arabic presentation forms, the joined shapes and ligatures
        // such as lam-alef. One of them in the text would mean that the PDF maps a glyph to its
        // shape instead of the typed letters.
        for (const QChar ch : text)
            QVERIFY2(ch.unicode() < 0xFB50 || ch.unicode() > 0xFEFF, qPrintable(QString::number(ch.unicode(), 16)));
    }

    void pdfOfAnotherShapeIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a PDF") << QByteArray("%PDF-1.4\nnothing here\n%%EOF\n");
        QTest::newRow("cross-reference out of the file") << QByteArray("%PDF-1.4\nstartxref\n99999\n%%EOF\n");
        // The first line takes nine bytes with its line break, so offset 9 lies inside the file
        // but points to "1 0 obj", where no cross-reference table begins. The row before covers an
        // offset beyond the end.
        QTest::newRow("cross-reference not a table") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\nstartxref\n9\n%%EOF\n");
    }
    void pdfOfAnotherShapeIsLeftAsItIs()
    {
        QFETCH(QByteArray, pdf);
        // The bytes must come back identical, so a PDF that cannot be followed is still usable as
        // it was.
        QCOMPARE(withPlainLetters(pdf), pdf);
    }

    // A PDF holds the school's data: only its owner reads it, whether it is new or replaces a file
    // others could read.
    void pdfIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("replacesReadable");
        QTest::newRow("new file") << false;
        QTest::newRow("replaces a readable file") << true;
    }
    void pdfIsOwnerOnly()
    {
        QFETCH(bool, replacesReadable);
        const QString path = m_folder->file(QStringLiteral("owner.pdf"));
        QFile::remove(path);
        if (replacesReadable) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // Reading by others is switched on explicitly, so the old file's permissions are known
            // whatever the umask, and it would show if the new file took them over.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        }
        DocumentBuilder builder(QStringLiteral("x"), Heading{});
        QVERIFY(writePdf(builder.finish(), path));
        // ReadUser and WriteUser describe what the user running the test may do, and Qt reports
        // them beside the owner's rights. They are masked out so that only owner, group and others
        // are compared.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The folder in this path does not exist. The save must answer false without creating anything
    // at the path.
    void pdfIsReplacedOnlyWhenComplete()
    {
        const QString path = m_folder->file(QStringLiteral("missing folder/x.pdf"));
        DocumentBuilder builder(QStringLiteral("x"), Heading{});
        QVERIFY(!writePdf(builder.finish(), path));
        QVERIFY(!QFile::exists(path));
    }

    // A long save tells its progress page by page; stopped halfway, it leaves the old file whole.
    void pdfSaveReportsProgressAndStops()
    {
        // Made by hand from five blank drawn pages, without a builder, because only the number of
        // pages matters here.
        Document document;
        document.name = QStringLiteral("long");
        document.drawn.resize(5);
        const QString path = m_folder->file(QStringLiteral("long.pdf"));
        QList<int> told;
        // The callback is told how many pages are done and how many there are; returning true lets
        // the save go on. It is called after each page, the last one included, so five pages give
        // 1 to 5.
        QVERIFY(writePdf(document, path, [&told](int done, int total) {
            told << done;
            return total == 5;
        }));
        QCOMPARE(told, QList<int>({1, 2, 3, 4, 5}));
        QCOMPARE(test::pdfPageCount(path), 5);

        document.drawn.resize(8);
        told.clear();
        // The answer becomes false at the third page, so pages four to eight are not reported and
        // writePdf returns false. The file at the path still has the five pages of the first save,
        // so the new one cannot have been written over it directly.
        QVERIFY(!writePdf(document, path, [&told](int done, int) {
            told << done;
            return done < 3;
        }));
        QCOMPARE(told, QList<int>({1, 2, 3}));
        QCOMPARE(test::pdfPageCount(path), 5);
    }

private:
    // Declared before the context so that it is also destroyed after it, the same order cleanup
    // keeps.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
};

QALVOR_TEST(ReportLayerTest)
#include "reportlayer_test.moc"
