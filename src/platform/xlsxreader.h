#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace qalvor {

// What one cell of a saved sheet holds. `text` is the value as text: a number in its shortest form
// ("12", "12.5", "0.25"; the sheet stores numbers as "12.0" or "1.25E1" too), a boolean as "TRUE" or
// "FALSE", an error as the spreadsheet shows it ("#N/A"). A formula gives its last computed value as
// the file stores it; nothing is ever evaluated. Dates are numbers (day counts), since the reader does
// not look at cell formats.
struct XlsxCell {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    QString text;
};

// Bounds that keep a hostile or broken file from exhausting memory or time.
struct XlsxLimits {
    qint64 maxUncompressedBytes = 50LL * 1024 * 1024; // all parts of the file that are read, together
    int maxRow = 100000;                              // a value in a later row refuses the file
    qint64 maxCells = 1000000;                        // cells holding a value, and shared strings
    int maxCellText = 32767;                          // the spreadsheet's own limit
};

// The values of the first sheet (in the workbook's tab order) of an .xlsx file, read with libzip and
// QXmlStreamReader. Rows and columns are numbered as the spreadsheet program numbers them: row 1 is
// the first row, column 1 is column "A".
//
// readFirstSheet() throws SpreadsheetError when the file is missing, unreadable, damaged, not a
// workbook, or beyond the limits; it never gives a partial sheet.
class XlsxSheet {
public:
    static XlsxSheet readFirstSheet(const QString &path, const XlsxLimits &limits = {});

    // A position outside the sheet, or a cell without a value, gives an empty cell.
    XlsxCell cell(int row, int column) const;
    // By cell name ("L3"); a malformed name throws SpreadsheetError.
    XlsxCell cell(QStringView name) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    QString text(QStringView name) const { return cell(name).text; }

    // The last row and column that hold a value (0 for an empty sheet).
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }

private:
    friend class XlsxSheetBuilder;
    static quint64 key(int row, int column) { return (quint64(row) << 20) | quint64(column); }

    QHash<quint64, XlsxCell> m_cells;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

} // namespace qalvor
