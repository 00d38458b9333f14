#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qalvor {

class ExactNumber;

// How a written cell looks. The default is the spreadsheet's plain cell.
struct CellFormat {
    enum class Horizontal { General, Left, Centre, Right };
    enum class Vertical { Bottom, Centre, Top };

    bool bold = false;
    double fontSize = 0;                    // points; 0 keeps the workbook's default size
    QString fontName = {};                  // empty keeps the workbook's default font
    std::optional<QColor> fontColour = {};
    std::optional<QColor> fill = {};        // solid background, e.g. QColor(255, 0, 0) for a red cell
    bool border = false;                    // thin line on all four sides
    Horizontal horizontal = Horizontal::General;
    Vertical vertical = Vertical::Bottom;
    bool wrap = false;
    bool typedAsText = false;               // what is typed later stays text ("0000123" keeps its zeros)

    friend bool operator==(const CellFormat &, const CellFormat &) = default;
};

// A new .xlsx workbook with one sheet, written with libxlsxwriter.
//
// Rows and columns are numbered as the spreadsheet program numbers them: row 1 is the first row and
// column 1 is column "A" (see platform/celladdress.h).
//
// The file appears at its path only when close() succeeds: until then the workbook is written to a
// temporary file beside it, which close() renames over the path, so a failed or abandoned export never
// leaves a half-written file. A workbook destroyed without close() leaves no file behind.
// Every failure throws SpreadsheetError.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // Always a text cell, never a formula, whatever the text begins with ("=", "+", "-", "@").
    void writeText(int row, int column, const QString &text, const CellFormat &format = {});
    void writeNumber(int row, int column, double value, const CellFormat &format = {});
    void writeNumber(int row, int column, const ExactNumber &value, const CellFormat &format = {});
    // A figure users add up (a mark, an average, an amount, hours): a number cell when the text reads
    // as a number, so that a sum works in the spreadsheet; a text cell otherwise (an empty mark).
    void writeFigure(int row, int column, const QString &text, const CellFormat &format = {});
    // An empty cell that still shows its format (a border, a fill).
    void formatCell(int row, int column, const CellFormat &format);
    // Merges the range into one cell that shows the text.
    void mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text,
                   const CellFormat &format = {});

    // Width in the spreadsheet's own unit (characters of the default font).
    void setColumnWidth(int firstColumn, int lastColumn, double width);
    // Width and the format that cells typed later in those columns take.
    void setColumnWidth(int firstColumn, int lastColumn, double width, const CellFormat &format);
    // Keeps the rows above `row` and the columns left of `column` in place while the rest scrolls:
    // freezePanes(4, 3) fixes rows 1 to 3 and columns A and B.
    void freezePanes(int row, int column);
    // The sheet reads from right to left, column A at the right.
    void setRightToLeft();

    // Writes the file. The workbook cannot be used afterwards.
    void close();

private:
    lxw_format *formatFor(const CellFormat &format);
    void check(int status, int row, int column) const;
    void requireOpen() const;
    void discard();

    QString m_path;
    QString m_temporaryPath;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    std::vector<std::pair<CellFormat, lxw_format *>> m_formats;
};

} // namespace qalvor
