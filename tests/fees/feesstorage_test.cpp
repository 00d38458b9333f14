/*
 * Exercises the storage side of the fees on test databases and real files: finding students by
 * serial or phone, reading accounts and receipts, listing who owes a month, and writing or reading
 * the list, history and import files. Most tests build a FeesData, whose constructor stores a
 * fixed set of classes and students, and then add the account lines and receipts they need. One
 * test also counts the work SQLite does, to show that a lookup does not grow with the class.
 * Serials are mixed on purpose between 123 and 0000123, since both spellings mean the same
 * student.
 */
#include "core/database.h"
#include "core/sqlitehandle.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/batchimport.h"
#include "fees/feeshistory.h"
#include "fees/feestexts.h"
#include "fees/owingstorage.h"
#include "fees/receiptlist.h"
#include "platform/xlsxreader.h"
#include "platform/xlsxworkbook.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace qalvor;
using namespace qalvor::fees;

namespace {

const QString kOctober = QStringLiteral("اكتوبر");
const QString kClass = QStringLiteral("الأولى");

// A year with a few students, their account lines and receipts, written as the save writes them.
struct FeesData {
    // Declared before the context, which is created from it; members are destroyed in reverse, so
    // the context is gone before its folder.
    test::TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    // Goes through withCards() so that statements can also name tables of the cards schema.
    const Database &db() { return context->year().withCards(); }

    FeesData()
    {
        // The second class has act '0' and serves as the disabled class of the lookups.
        db().run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1'), ('الثانية', 2, '0')"), {kClass});
        // serial, class, number, name, phone, active
        const QList<QStringList> students = {
            {"0000123", kClass, "1000001", "محذوف", "0611", "1"}, {"0000123", kClass, "2", "أحمد", "0611", "1"},
            {"0000124", kClass, "10", "سعيد", "0611", "1"},      {"0000125", "الثانية", "1", "علي", "0622", "0"},
            {"12abc", kClass, "1", "نص", "0633", "1"},
        };
        // Two rows share serial 0000123 and are both active; the one numbered 1000001 stands for a
        // deleted student, so only its number and name tell it from the live one.
        for (const QStringList &s : students)
            db().run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act, adr) VALUES (?, ?, ?, ?, ?, ?, 'x')"),
                     {s[0], s[1], s[2], s[3], s[4], s[5]});
    }

    // Adds an account line, always in kClass and with the same date, so lines can be told apart in
    // time only by the order in which they are inserted. The defaults describe student number 2
    // with class fees of 1000 and 500; a line for another student should pass its own number.
    void line(const QString &ser, const QString &rec, const QString &moi, const QString &mon, const QString &pay,
              const QString &res, const QString &cas = texts::kComplete, const QString &num = QStringLiteral("2"),
              const QString &fra = QStringLiteral("1000"), const QString &man = QStringLiteral("500"))
    {
        db().run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, "
                                "mois, dat) VALUES (?, ?, ?, 'n', ?, ?, ?, ?, ?, ?, ?, ?, 10, '2012-10-01')"),
                 {ser, kClass, num, fra, man, cas, rec, moi, mon, pay, res});
    }
    // Adds a receipt to Trecus under a key the caller chooses, so the order of the rows is fixed
    // by the test and not by the receipt number.
    void receipt(qint64 aut, const QString &rec, const QString &ser, const QString &mon, const QString &dat,
                 const QString &cas = texts::kComplete)
    {
        db().run(QStringLiteral("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                                "VALUES (?, ?, ?, ?, '2', 'n', ?, 'm', ?, ?)"),
                 {aut, rec, ser, kClass, mon, dat, cas});
    }
};

// The steps of SQLite's machine over every statement run on the connection while the count lives: a
// statement that reads more rows takes more steps.
class StepCount {
public:
    explicit StepCount(const Database &db)
        : m_handle(sqliteHandle(db))
    {
        // The profile event comes when a statement finishes, so a query still open when steps() is
        // read is not in the sum. A connection holds one trace callback at a time, so two counts
        // on the same connection would replace each other.
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_PROFILE, &StepCount::onEnd, this);
    }
    // An empty mask removes the callback; without this SQLite would go on calling onEnd with a
    // pointer to a destroyed object.
    ~StepCount() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    // SQLite holds the address of this very object, and a copy's destructor would end the trace of
    // the original.
    StepCount(const StepCount &) = delete;
    StepCount &operator=(const StepCount &) = delete;
    long long steps() const { return m_steps; }

private:
    // Static because SQLite takes a plain C function; the object comes back through the context
    // pointer given at registration.
    static int onEnd(unsigned, void *self, void *statement, void *)
    {
        // The last argument, 1, sets the statement's counter back to zero after reading, so a
        // prepared statement that runs again adds only its new steps.
        static_cast<StepCount *>(self)->m_steps +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    sqlite3 *m_handle;
    long long m_steps = 0;
};

} // namespace

class FeesStorageTest : public QObject {
    Q_OBJECT
private slots:
    void serialMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("leading zeros") << "0000123" << "123" << true;
        QTest::newRow("typed zeros") << "1234" << "0001234" << true;
        QTest::newRow("same text") << "12abc" << "12abc" << true;
        // SQLite's own cast would read "12abc" as 12, so a match on cast values alone would
        // wrongly pair these two.
        QTest::newRow("text begins with the number") << "12abc" << "12" << false;
        QTest::newRow("other number") << "0000124" << "123" << false;
        // An empty stored serial counts as the number 0 and not as a missing value.
        QTest::newRow("empty reads 0") << "" << "0" << true;
    }
    void serialMatch()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(fees::serialMatches(stored, typed), matches);
    }

    void lookupBySerial_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // empty: not stored
        // Both rows of serial 0000123 match the typed number, and the deleted one was inserted
        // first, so taking the first match would return the wrong name.
        QTest::newRow("deleted first, live second") << "123" << "أحمد";
        QTest::newRow("as stored") << "0000124" << "سعيد";
        // The student exists, but his class has act '0', and so has he; the phone search does list
        // him.
        QTest::newRow("disabled class") << "125" << "";
        QTest::newRow("text serial") << "12abc" << "نص";
        QTest::newRow("number of a text serial") << "12" << "";
        QTest::newRow("nobody") << "999" << "";
    }
    void lookupBySerial()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        FeesData data;
        const auto found = fees::studentBySerial(data.context->year(), typed);
        // "Not found" and an empty name compare equal here, which works because every student in
        // FeesData has a name.
        QCOMPARE(found ? found->nom : QString(), name);
    }

    void phoneSearch()
    {
        FeesData data;
        // Two lines for one student under both spellings of his serial, with different states, so
        // the search has to join them and pick the later state.
        data.line("123", "1", kOctober, "500", "500", "0", texts::kComplete);
        data.line("0000123", "2", kOctober, "0", "0", "0", texts::kExempt);
        const QList<PhoneHit> hits = fees::studentsByPhone(data.context->year(), QStringLiteral("0611"));
        QCOMPARE(hits.size(), 2); // the deleted student is not listed
        QCOMPARE(hits[0].nom, QStringLiteral("أحمد"));
        // The later line says exempt and wins over the earlier complete one.
        QCOMPARE(hits[0].state, texts::kExempt);
        // The second hit, number 10, has no account line, so its state is empty.
        QCOMPARE(hits[1].state, QString());
        QCOMPARE(fees::studentsByPhone(data.context->year(), QStringLiteral("0622")).size(), 1); // a disabled class is listed
        // Every stored phone starts with 06, so an empty result shows that the beginning of a
        // number is not enough.
        QVERIFY(fees::studentsByPhone(data.context->year(), QStringLiteral("06")).isEmpty());
    }

    void accountAndReceipts()
    {
        FeesData data;
        data.line("0000123", "12", texts::kRegistration, "1000", "1000", "0");
        // The lines and receipts of one student alternate between 123 and 0000123, and student
        // 0000124 sits between them to show that his rows are left out.
        data.line("123", "7", kOctober, "500", "300", "200");
        data.line("0000124", "8", kOctober, "500", "500", "0", texts::kComplete, "10", "800", "400");
        data.line("123", "30", kOctober, "0", "200", "-200", texts::kExempt);
        data.receipt(1, "12", "0000123", "1000", "2012-10-01");
        data.receipt(2, "7", "123", "300", "2012-10-01");
        data.receipt(3, "30", "123", "200", "2012-10-02");
        data.receipt(4, "8", "0000124", "500", "2012-10-02");
        const Account account = fees::accountOf(data.db(), QStringLiteral("123"), kClass);
        QCOMPARE(account.lines.size(), 3);
        QCOMPARE(account.lines.last().cas, texts::kExempt);
        QVERIFY(account.classFees);
        QCOMPARE(account.classFees->first, QStringLiteral("1000")); // the class's last line, another student's fees earlier
        const StudentReceipts receipts = fees::receiptsOf(data.db(), QStringLiteral("0123"));
        // In the order of the receipts' keys 1, 2 and 3, not sorted by number.
        QCOMPARE(receipts.numbers, QStringList({"12", "7", "30"}));
        // Largest as a number: compared as text, "7" would come out on top.
        QCOMPARE(receipts.largest, QStringLiteral("30"));
        QCOMPARE(fees::receiptsOf(data.db(), QStringLiteral("999")).largest, QString());
        QCOMPARE(fees::receiptLinesOf(data.db(), QStringLiteral("123"), QStringLiteral("7")).size(), 1);
        const PendingTotals labels = fees::receiptLabels(account.lines);
        // A month paid in two parts is named twice; the labels follow the lines one for one.
        QCOMPARE(labels.months, texts::kRegistration + QStringLiteral(" + ") + kOctober + QStringLiteral(" + ") + kOctober);
        // 1000 + 300 + 200, the paid amounts and not the amounts due.
        QCOMPARE(labels.paid, QStringLiteral("1500"));

        data.db().run(QStringLiteral("INSERT INTO cards.Trecus (rec, ser, obs) VALUES ('7', '123', 'أول'), ('30', '0000123', 'ثاني'), "
                                     "('8', '0000124', 'غيره')"));
        // Receipt 30 is stored as 0000123 and still found from 123; the remark on receipt 8 is
        // inserted last but belongs to another student.
        QCOMPARE(fees::lastRemark(data.db(), QStringLiteral("123")), QStringLiteral("ثاني"));
        QCOMPARE(fees::lastRemark(data.db(), QStringLiteral("555")), QString());
    }

    // Finding a student by serial with his account reads his own rows through indexes: the class's
    // other account lines, however many, cost nothing, and the class fees are still its latest line's.
    void findBySerialReadsNoMoreInALargerClass()
    {
        // Holds the step count for a class without the extra lines and for one with 300 more;
        // equal counts mean the extra lines were not read.
        QList<long long> steps;
        for (const int others : {0, 300}) {
            FeesData data;
            data.line("0000123", "12", texts::kRegistration, "1000", "1000", "0");
            data.line("123", "7", kOctober, "500", "300", "200");
            data.receipt(1, "12", "0000123", "1000", "2012-10-01");
            for (int n = 0; n < others; ++n)
                data.line("0000124", QString::number(100 + n), kOctober, "500", "500", "0", texts::kComplete, "10");
            // Inserted last in both rounds. Its number 99 is below the extra lines' 100 to 399, so
            // its fees of 900 and 450 are found only if "latest" goes by order of storing and not
            // by receipt number.
            data.line("0000124", "99", kOctober, "500", "500", "0", texts::kComplete, "10", "900", "450");
            // Starts after the inserts, so only the four lookups below are counted.
            const StepCount count(data.db());
            const auto found = fees::studentBySerial(data.context->year(), QStringLiteral("123"));
            QVERIFY(found);
            const Account account = fees::accountOf(data.db(), QStringLiteral("123"), found->cla);
            fees::receiptsOf(data.db(), QStringLiteral("123"));
            fees::lastRemark(data.db(), QStringLiteral("123"));
            QCOMPARE(account.lines.size(), 2);
            QCOMPARE(account.classFees, std::make_optional(std::make_pair(QStringLiteral("900"), QStringLiteral("450"))));
            steps << count.steps();
        }
        // Exact equality is possible because the student's own rows are the same in both rounds; a
        // scan of the class would add steps for each of the 300 lines.
        QCOMPARE(steps.last(), steps.first());
    }

    void receiptsOfPeriodAndListFile()
    {
        FeesData data;
        data.receipt(1, "100", "0000123", "1000", "2012-10-01");
        data.receipt(2, "9", "0000124", "250.5", "2012-10-03");
        data.receipt(3, "10", "0000123", "500", "2012-10-02", texts::kExempt);
        data.receipt(4, "11", "0000123", "70", "2012-10-02", QStringLiteral("غير ذلك"));
        // Receipts 12 and 13 lie one day outside the period on either side, while 100 and 9 lie on
        // its first and last day and must be included.
        data.receipt(5, "12", "0000123", "5", "2012-10-04");
        data.receipt(6, "13", "0000123", "6", "2012-09-30", texts::kWithdrawn);
        const PeriodReceipts period = fees::receiptsOfPeriod(data.context->year(), QDate(2012, 10, 1), QDate(2012, 10, 3));
        QStringList complete;
        for (const ListedReceipt &r : period.complete)
            complete << r.rec;
        // Sorting the numbers as text would put 100 before 9.
        QCOMPARE(complete, QStringList({"9", "100"}));
        QCOMPARE(period.exempt.size(), 1);
        // The only withdrawn receipt is dated 30 September, before the period.
        QCOMPARE(period.withdrawn.size(), 0);
        // 1000 + 250.5 + 500 + 70.
        QCOMPARE(period.total, QStringLiteral("1820.5")); // the other state counts in the total only
        // With the ends swapped the period is empty; the dates are not put in order.
        QVERIFY(fees::receiptsOfPeriod(data.context->year(), QDate(2012, 10, 3), QDate(2012, 10, 1)).complete.isEmpty());

        const QString path = fees::writeReceiptList(data.folder.path(), period.complete);
        QCOMPARE(path, data.folder.file(QStringLiteral("Recus/Recus.txt")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared as bytes, with the file opened without text mode, so the CRLF line ends and the
        // UTF-8 form of the header are checked too.
        QCOMPARE(file.readAll(), QStringLiteral("Reçu |  |  Montant |  |     Code       |  |   Date\r\n"
                                                "9 |  |     250.5    |  |     0000124  |  |     03/10/2012\r\n"
                                                "100 |  |     1000    |  |     0000123  |  |     01/10/2012\r\n")
                                     .toUtf8());
        // Closed before the next write so that the same QFile can be opened again. An empty list
        // must replace the old content and leave only the header line.
        file.close();
        fees::writeReceiptList(data.folder.path(), {});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), (texts::kListHeader + QStringLiteral("\r\n")).toUtf8());
    }

    // The receipt list and its folder are readable by their owner only, like every other output, also
    // where an earlier list or folder was readable by all.
    void receiptListIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("earlierOpenToAll");
        QTest::newRow("first list") << false;
        QTest::newRow("earlier list readable by all") << true;
    }
    void receiptListIsOwnerOnly()
    {
        QFETCH(bool, earlierOpenToAll);
        const QTemporaryDir data;
        const QString folder = data.filePath(QStringLiteral("Recus"));
        const QString list = data.filePath(QStringLiteral("Recus/Recus.txt"));
        const QFileDevice::Permissions openToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther;
        // Permissions are set explicitly, since those of a newly created file depend on the
        // process's umask.
        if (earlierOpenToAll) {
            QVERIFY(QDir(data.path()).mkdir(QStringLiteral("Recus")));
            // The folder also gets the execute bits, without which it could not be entered and the
            // list inside not created.
            QVERIFY(QFile::setPermissions(folder, openToAll | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
            QFile earlier(list);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.close();
            QVERIFY(QFile::setPermissions(list, openToAll));
        }
        QCOMPARE(fees::writeReceiptList(data.path(), {}), list);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Only these bits are compared, because Qt may also report the separate User flags for
        // whoever runs the test.
        QCOMPARE(QFile::permissions(list) & (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // For the folder it is enough that group and others have no bits; the owner's own are not
        // compared.
        QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    }

    void owingList()
    {
        FeesData data;
        // A second student numbered 1 next to serial 12abc, so equal numbers in one class must
        // both stay in the lists.
        data.db().run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, act) VALUES ('0000200', ?, '1', 'أول', '1')"), {kClass});
        data.line("0000124", "1", kOctober, "500", "100", "400", texts::kComplete, "10"); // part paid counts
        data.line("0000999", "2", kOctober, "500", "500", "0", texts::kComplete, "1");   // another student's number 1
        // line() always writes kClass, so the class is changed afterwards. If the class were
        // ignored, this paid October line for number 1 would take the students numbered 1 off the
        // owing list.
        data.db().run(QStringLiteral("UPDATE Tcompteetudiants SET cla = 'الثانية' WHERE rec = '2'"));
        const OwingLists lists = fees::owingOf(data.context->year(), kClass, kOctober);
        QStringList numbers;
        for (const ClassStudent &s : lists.students)
            numbers << s.num;
        // Numeric order, as text would put 10 before 2; the deleted student 1000001 is missing.
        QCOMPARE(numbers, QStringList({"1", "1", "2", "10"}));
        numbers.clear();
        for (const ClassStudent &s : lists.owing)
            numbers << s.num;
        QCOMPARE(numbers, QStringList({"1", "1", "2"})); // the line of another class does not count

        // Stages four rows for another month first; the second call must replace them, so the
        // table ends with the three October rows and not seven.
        fees::stageOwingPrint(data.context->year(), kClass, QStringLiteral("نوفمبر"), lists.students);
        fees::stageOwingPrint(data.context->year(), kClass, kOctober, lists.owing);
        QSqlQuery staged = data.db().run(QStringLiteral("SELECT cla, moi, num FROM cards.Tetudpaspaye ORDER BY rowid"));
        int rows = 0;
        while (staged.next()) {
            QCOMPARE(staged.value(1).toString(), kOctober);
            ++rows;
        }
        QCOMPARE(rows, 3);
    }

    void historySheet()
    {
        test::TestFolder folder;
        // Builds a line with just the values this test compares; the date is the same for all.
        const auto saved = [](const QString &moi, const QString &mon, const QString &pay, const QString &res, const QString &rec) {
            AccountLine line;
            line.moi = moi;
            line.mon = mon;
            line.pay = pay;
            line.res = res;
            line.rec = rec;
            line.dat = QStringLiteral("2012-10-01");
            return line;
        };
        const QString path = folder.file(fees::kHistoryFile);
        fees::writeHistory(path, {QStringLiteral("مدرسة"), QStringLiteral("2012-2013"), QStringLiteral("أحمد"), kClass},
                           {saved(kOctober, "500", "300", "200", "7"), saved(kOctober, "0", "150.5", "-150.5", "9")});
        // Reads the file back with the project's own reader, so the checks cover what was really
        // written and not the values passed in.
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(QStringLiteral("D3")), QStringLiteral("مدرسة"));
        QCOMPARE(sheet.text(QStringLiteral("A3")), QStringLiteral("2012-2013"));
        QCOMPARE(sheet.text(QStringLiteral("D5")), QStringLiteral("أحمد"));
        QCOMPARE(sheet.text(QStringLiteral("A5")), kClass);
        QCOMPARE(sheet.text(QStringLiteral("F7")), texts::kMonthHeader);
        QCOMPARE(sheet.text(QStringLiteral("A7")), texts::kDateHeader);
        QCOMPARE(sheet.text(QStringLiteral("F9")), kOctober);
        // The second payment has nothing newly due, so its rest is negative: it lowers the debt
        // left by the first line.
        QCOMPARE(sheet.text(QStringLiteral("C9")), QStringLiteral("-150.5"));
        QCOMPARE(sheet.text(QStringLiteral("A8")), QStringLiteral("01/10/2012"));
        // The amounts of the lines are numbers, so that the spreadsheet adds them up.
        for (const QString cell : {"E8", "D8", "C8", "E9", "D9", "C9"})
            QVERIFY2(sheet.cell(cell).kind == XlsxCell::Kind::Number, qPrintable(cell));
        QCOMPARE(sheet.text(QStringLiteral("D9")), QStringLiteral("150.5"));
        // Column B is not an amount and stays text, so it is not added up with the others.
        QCOMPARE(sheet.cell(QStringLiteral("B8")).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(QStringLiteral("F10")), texts::kTotalCaption);
        QCOMPARE(sheet.cell(QStringLiteral("E10")).kind, XlsxCell::Kind::Number);
        // Totals of the two lines: 500 + 0 due, 300 + 150.5 paid and 200 - 150.5 left, which
        // agrees with 500 - 450.5.
        QCOMPARE(sheet.text(QStringLiteral("E10")), QStringLiteral("500"));
        QCOMPARE(sheet.text(QStringLiteral("D10")), QStringLiteral("450.5"));
        QCOMPARE(sheet.text(QStringLiteral("C10")), QStringLiteral("49.5"));
    }

    // The payments import table: October, then the registration, then November to June; amounts not
    // above 0 pay nothing; rows of other serials are passed over.
    void importTable()
    {
        test::TestFolder folder;
        const QString path = folder.file(QStringLiteral("import.xlsx"));
        {
            // The inner scope ends the workbook's life before the table is read from the same
            // path.
            XlsxWorkbook book(path);
            const QStringList header = {"ser", "fra", "Oct", "nov", "dec", "jan", "fev", "mar", "avr", "mai", "jun"};
            const QList<QStringList> rows = {header,
                                             {"190", "1000", "500", "", "", "", "", "0", "", "", ""},
                                             {"191", "1000", "600", "600", "", "", "", "", "", "", ""}};
            // Cells count from 1 and the lists from 0. Everything is written as text, amounts too,
            // so the import has to read numbers from text cells.
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    book.writeText(r + 1, c + 1, rows[r][c]);
            book.close();
        }
        const QList<ImportRow> rows = fees::readImportTable(path);
        // The header row is not counted as data.
        QCOMPARE(rows.size(), 2);
        // 0190 must match the 190 in the table. The row's blanks and its 0 for March give no line,
        // which leaves October and the registration.
        const QList<PendingLine> lines = fees::importedLines(rows, QStringLiteral("0190"), "1000", "600", QDate(2012, 11, 5));
        QCOMPARE(lines.size(), 2);
        // 600 is due for a month and 500 was paid, so 100 is left.
        QCOMPARE(lines[0], (PendingLine{kOctober, "600", "500", "100", 10}));
        // The registration's 11 agrees with the November date passed in, while October's line
        // keeps its own 10.
        QCOMPARE(lines[1], (PendingLine{texts::kRegistration, "1000", "1000", "0", 11}));
        QVERIFY(fees::importedLines(rows, QStringLiteral("192"), "1000", "600", QDate(2012, 11, 5)).isEmpty());
    }

    void walkEnds_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("tried");
        QTest::newRow("up to the last") << "190" << "195" << QStringList{"190", "191", "192", "193", "194"};
        // The first serial is tried as typed, but the step to the next one drops the zeros; the
        // last is read as 195 despite its blank and zero.
        QTest::newRow("zeros") << "0193" << " 0195" << QStringList{"0193", "194"};
        // The last serial is where the walk stops and is not tried itself.
        QTest::newRow("at the last") << "195" << "195" << QStringList{};
        QTest::newRow("above the last") << "200" << "195" << QStringList{};
    }
    void walkEnds()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, tried);
        QStringList serials;
        // The check comes before each try, so a start at or above the last yields no serial at
        // all.
        for (QString serial = first; fees::walkTries(serial, last); serial = fees::nextSerial(serial))
            serials << serial;
        QCOMPARE(serials, tried);
        // An empty serial counts as 0, so the walk goes on with 1.
        QCOMPARE(fees::nextSerial(QString()), QStringLiteral("1"));
    }
};

QALVOR_TEST(FeesStorageTest)
#include "feesstorage_test.moc"
