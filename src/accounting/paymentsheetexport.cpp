#include "accounting/paymentsheetexport.h"

#include "accounting/paymentsheet.h"
#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

#include <QDir>

#include <utility>

namespace qalvor::accounting {
namespace {

// Grid column to sheet column.
QList<std::pair<int, int>> columnsOf(SheetKind kind)
{
    QList<std::pair<int, int>> columns;
    if (kind == SheetKind::Full) {
        for (int column = 1; column <= kClaimedColumn; ++column)
            columns.append({column, 20 - column});
        return columns;
    }
    columns.append({1, 6});
    for (int column = kFeeColumn; column <= kClaimedColumn; ++column)
        columns.append({column, 20 - column});
    return columns;
}

} // namespace

QString sheetFileName(SheetKind kind)
{
    const QString name = kind == SheetKind::Full ? QStringLiteral("Totalpayetudiants.xlsx")
                                                 : QStringLiteral("Totalpayetudiantsresumé.xlsx");
    return name.normalized(QString::NormalizationForm_C);
}

void writePaymentSheet(const QString &path, SheetKind kind, const QString &className, const QList<QStringList> &rows)
{
    XlsxWorkbook book(path);
    book.setRightToLeft();
    book.writeText(1, kind == SheetKind::Full ? 11 : 5, className);
    const auto columns = columnsOf(kind);
    for (int r = 0; r < rows.size(); ++r) {
        for (const auto &[gridColumn, sheetColumn] : columns) {
            const QString &text = rows[r].value(gridColumn);
            if (r == 0 || gridColumn == 1)
                book.writeText(r + 3, sheetColumn, text);
            else
                book.writeFigure(r + 3, sheetColumn, text);
        }
    }
    book.close();
}

QString exportPaymentSheet(const QString &dataFolder, SheetKind kind, const QString &className,
                           const QList<QStringList> &rows)
{
    const QString path = QDir(dataFolder).filePath(sheetFileName(kind));
    if (outputfile::prepare(path) != outputfile::Status::Ready)
        return QString();
    try {
        writePaymentSheet(path, kind, className, rows);
    } catch (const SpreadsheetError &error) {
        qWarning("accounting: payment sheet: %s", error.what());
        return QString();
    }
    return path;
}

} // namespace qalvor::accounting
