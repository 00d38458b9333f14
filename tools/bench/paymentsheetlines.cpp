/*
 * Drives two accounting tabs through their real controls, without showing them, and times the
 * clicks against plain SQLite reads. The controls are looked up by object name, and a missing one
 * or an empty result throws. The sheet and its export share one tab, so the order matters: the
 * export works on the sheet already in the table and fills it first if there is none. The receipt
 * lists use a tab of their own, with its dates set to the whole school year.
 */
#include "paymentsheetlines.h"

#include "benchstorage.h"
#include "plainsqlite.h"
#include "schoolgenerator.h"

#include "accounting/paymentsheetexport.h"
#include "accounting/widgets/annualpaymentstab.h"
#include "accounting/widgets/receiptcheckstab.h"
#include "core/appcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>

#include <stdexcept>

namespace qalvor::bench {
namespace {

// Both the object name and the widget type must match. The pointer belongs to the tab and is good
// only while the tab lives.
template <typename Control>
Control *control(const QWidget &tab, const char *name)
{
    auto *found = tab.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("payment sheet: no control ") + name);
    return found;
}

// Throws with the "payment sheet: " prefix when a check fails.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("payment sheet: ") + what);
}

// What the sheet reads of the class: its monthly fee, its students and every account line in order.
void readSheet(const plain::Connection &db, const QString &cla)
{
    // The highest aut is the class's latest account line, from which the monthly fee is taken.
    db.readAll(QStringLiteral("SELECT man FROM Tcompteetudiants WHERE cla = ? ORDER BY aut DESC LIMIT 1"), {cla});
    db.readAll(QStringLiteral("SELECT num, nom FROM Tetudiants WHERE cla = ? ORDER BY rowid"), {cla});
    db.readAll(QStringLiteral("SELECT num, cas, moi, pay FROM Tcompteetudiants WHERE cla = ? ORDER BY aut"), {cla});
}

} // namespace

void measurePaymentSheet(AppContext &context, floor::PlainConnection &plain, Lines &lines,
                         const std::function<void()> &beforeCold)
{
    const QString sheetLine = QStringLiteral("payment sheet: one class shown");
    const QString exportLine = QStringLiteral("payment sheet: its export");
    const QString receiptsLine = QStringLiteral("receipt checks: the lists of the whole year");
    // The tabs are built when at least one of the three lines is wanted; the lines share this
    // setup.
    if (!lines.wanted(sheetLine) && !lines.wanted(exportLine) && !lines.wanted(receiptsLine))
        return;
    const QString cla = QStringLiteral("قسم 1");
    AnnualPaymentsTab sheetTab(context, {cla, QStringLiteral("قسم 2")});
    // Choosing the class fills its monthly fee, as the office sees it before the click.
    control<QComboBox>(sheetTab, "Combo2")->setCurrentIndex(0);
    auto *sheet = control<QTableWidget>(sheetTab, "grd13");
    // click() runs the connected slots before it returns, so the table can be checked at once. A
    // single row does not count as a filled sheet.
    const auto show = [&] {
        control<QPushButton>(sheetTab, "Command5")->click();
        require(sheet->rowCount() > 1, "the sheet is empty");
    };
    // The same floor serves the sheet and its export.
    const auto sheetFloor = [&] { return timedMs([&] { readSheet(plain.connection(), cla); }); };
    lines.measure(sheetLine, [&] { return timedMs(show); }, sheetFloor, Goal{100, 0}, beforeCold);
    // The export writes the sheet shown, with its month columns; its floor is the reads that sheet needs.
    control<QCheckBox>(sheetTab, "Check2")->setChecked(true);
    // The path where the export is expected, in the school's folder under the name for the full
    // sheet. If the tab wrote elsewhere, the check after the click would fail.
    const QString exported = QDir(context.folder()).filePath(accounting::sheetFileName(accounting::SheetKind::Full));
    lines.measure(
        exportLine,
        [&] {
            // Needed when no earlier run has filled the table, for example if the sheet line was
            // not measured. It stays outside the timed part, so the export's figure does not
            // include the filling.
            if (sheet->rowCount() == 0)
                show();
            // Removing the former workbook makes the check below prove that this very click wrote
            // one.
            QFile::remove(exported);
            // Only the click is timed; looking for the file comes after.
            const double ms = timedMs([&] { control<QPushButton>(sheetTab, "Command2")->click(); });
            require(QFile::exists(exported), "the workbook was not written");
            return ms;
        },
        sheetFloor, Goal{300, 0}, beforeCold);

    ReceiptChecksTab checksTab(context);
    const QDate from = yearStart();
    const QDate to = from.addYears(1).addDays(-1);
    // The dates are set once before measuring, so every run lists the same period.
    control<QDateEdit>(checksTab, "DT21")->setDate(from);
    control<QDateEdit>(checksTab, "DT22")->setDate(to);
    lines.measure(
        receiptsLine,
        [&] {
            return timedMs([&] {
                control<QPushButton>(checksTab, "Command1")->click();
                // An empty list would be quick and mean nothing, so it stops the measurement.
                require(control<QTableWidget>(checksTab, "grd10")->rowCount() > 0, "no receipt listed");
            });
        },
        [&] {
            return timedMs([&] {
                // Shared by both queries, which take the first and last day in the same order;
                // both days are included.
                const QList<plain::Value> period{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
                plain.connection().readAll(
                    QStringLiteral("SELECT rec, mon FROM Trecus WHERE dat >= ? AND dat <= ? ORDER BY aut, rowid"), period);
                plain.connection().readAll(
                    QStringLiteral("SELECT aut, rec, act FROM Tcontrolerecu WHERE dat >= ? AND dat <= ? ORDER BY aut"), period);
            });
        },
        Goal{200, 0}, beforeCold);
}

} // namespace qalvor::bench
