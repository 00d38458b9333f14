/*
 * Checks the class list workbook below the user interface: identityListOf reads a class's identity
 * rows, and writeClassList puts them into a sheet that is read back cell by cell. The fixture adds
 * rows straight to the cards database, so the tests know what each cell must hold. Outcomes come
 * back as values, and a refused or empty export must leave no file.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/xlsxreader.h"
#include "students/classlistsheet.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
namespace cl = qalvor::students::classlist;

namespace {

// The folder is declared before the context because the context is made from it, and must also
// outlive it.
struct IdentityFixture {
    test::TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db() { return context->year().withCards(); }
    // Most fields are built from num, so a cell shows which row and column it came from: "9" gives
    // N9, L9, 09/01/2005 and 059. The prefix is fixed text, so "02" gives the odd date
    // 002/01/2005.
    void addIdentity(const QString &cla, const QString &num, const QString &nom)
    {
        db().run(QStringLiteral("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla) "
                                "VALUES ('000000' || ?, 'N' || ?, 'L' || ?, '0' || ? || '/01/2005', ?, ?, "
                                "'2012-09-16', ?, 'ذكر', '05' || ?, 1)"),
                 {num, num, num, num, cla, num, nom, num});
    }
};

} // namespace

class ClassListSheetTest : public QObject {
    Q_OBJECT
private slots:
    void identityListKeepsEnrolmentOrderAndTheExactClass()
    {
        IdentityFixture f;
        f.addIdentity(QStringLiteral("1A"), QStringLiteral("9"), QStringLiteral("سعيد"));
        // A trailing space or a lower-case letter makes another class, so neither "1A " nor "1a"
        // may appear in the list of "1A".
        f.addIdentity(QStringLiteral("1A "), QStringLiteral("4"), QStringLiteral("فارغ"));
        f.addIdentity(QStringLiteral("1A"), QStringLiteral("2"), QStringLiteral("أمينة"));
        f.addIdentity(QStringLiteral("1a"), QStringLiteral("5"), QStringLiteral("صغير"));
        QStringList listed;
        for (const auto &row : students::storage::identityListOf(f.context->year(), QStringLiteral("1A")))
            listed << QStringList{row.num, row.nom, row.nni, row.birthDate, row.birthPlace, row.tel}.join(u'|');
        QCOMPARE(listed, QStringList({"9|سعيد|N9|09/01/2005|L9|059", "2|أمينة|N2|02/01/2005|L2|052"}));
    }

    void bothListsWriteSixColumnsFromRowFive_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("phones") << int(cl::ListKind::Phones) << "TEL.xlsx";
        QTest::newRow("national numbers") << int(cl::ListKind::NationalNumbers) << "NNI.xlsx";
    }
    void bothListsWriteSixColumnsFromRowFive()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        IdentityFixture f;
        f.addIdentity(QStringLiteral("1A"), QStringLiteral("9"), QStringLiteral("سعيد"));
        // A name starting with an equals sign could be taken for a formula and "02" for the number
        // 2; both must be stored as text and come back unchanged.
        f.addIdentity(QStringLiteral("1A"), QStringLiteral("02"), QStringLiteral("=أمينة"));
        const auto listKind = cl::ListKind(kind);
        QCOMPARE(cl::fileName(listKind), file);
        const QString path = f.folder.file(file);
        QCOMPARE(cl::writeClassList(path, listKind, QStringLiteral("1A"),
                                    students::storage::identityListOf(f.context->year(), QStringLiteral("1A"))),
                 cl::SheetOutcome::Done);
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(QStringLiteral("E3")), QStringLiteral("1A"));
        const auto rowOf = [&](int row) {
            QStringList cells;
            for (int column = 1; column <= 6; ++column)
                cells << sheet.text(row, column);
            return cells.join(u'|');
        };
        // From column A to F the cells hold phone, birth place, birth date, national number, name
        // and number. Both kinds of list are expected to write the same six.
        QCOMPARE(rowOf(5), QStringLiteral("059|L9|09/01/2005|N9|سعيد|9"));
        QCOMPARE(rowOf(6), QStringLiteral("0502|L02|002/01/2005|N02|=أمينة|02"));
        QCOMPARE(sheet.lastRow(), 6);
        QCOMPARE(sheet.cell(QStringLiteral("F6")).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.cell(QStringLiteral("E6")).kind, XlsxCell::Kind::Text);
    }

    void nothingToExportOrAHeldFileIsRefused()
    {
        IdentityFixture f;
        const QString path = f.folder.file(QStringLiteral("TEL.xlsx"));
        QCOMPARE(cl::writeClassList(path, cl::ListKind::Phones, QStringLiteral("1A"), {}), cl::SheetOutcome::NoData);
        QVERIFY(!QFile::exists(path));
        QFile lock(f.folder.file(QStringLiteral("~$TEL.xlsx")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // The list has a row this time, so it is the lock file beside the target that stops the
        // export, before any workbook is created.
        QCOMPARE(cl::writeClassList(path, cl::ListKind::Phones, QStringLiteral("1A"), {{"1", "n", "", "", "", ""}}),
                 cl::SheetOutcome::Refused);
        QVERIFY(!QFile::exists(path));
    }
};

QALVOR_TEST(ClassListSheetTest)
#include "classlistsheet_test.moc"
