/*
 * Writes a one-sheet .xlsx file through libxlsxwriter, under a temporary name beside the target
 * that takes the target's name only in close(). The constructor reserves that file and starts the
 * workbook and its sheet. The writing methods, directly or through one another, check that the
 * workbook is open and the position valid, then turn rows and columns counted from 1 into the
 * library's, counted from 0. An object destroyed without close() removes the temporary file and
 * leaves the target as it was.
 */
#include "platform/xlsxworkbook.h"

#include "core/exactnumber.h"
#include "platform/celladdress.h"
#include "platform/spreadsheeterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace qalvor {
namespace {

// The spreadsheet's own limit on the characters of one cell.
constexpr qsizetype kMaxCellText = 32767;

lxw_color_t colourOf(const QColor &colour)
{
    // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000. Transparency is
    // dropped.
    const lxw_color_t rgb = (lxw_color_t(colour.red()) << 16) | (lxw_color_t(colour.green()) << 8)
        | lxw_color_t(colour.blue());
    // libxlsxwriter reads 0 as "no colour"; black has its own value.
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

uint8_t alignmentOf(CellFormat::Horizontal horizontal)
{
    switch (horizontal) {
    case CellFormat::Horizontal::General:
        return LXW_ALIGN_NONE;
    case CellFormat::Horizontal::Left:
        return LXW_ALIGN_LEFT;
    case CellFormat::Horizontal::Centre:
        return LXW_ALIGN_CENTER;
    case CellFormat::Horizontal::Right:
        return LXW_ALIGN_RIGHT;
    }
    return LXW_ALIGN_NONE;
}

uint8_t alignmentOf(CellFormat::Vertical vertical)
{
    switch (vertical) {
    case CellFormat::Vertical::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    case CellFormat::Vertical::Centre:
        return LXW_ALIGN_VERTICAL_CENTER;
    case CellFormat::Vertical::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

// The bytes libxlsxwriter stores for a text, so that the file reads back as the same text:
// libxlsxwriter escapes control characters as "_xHHHH_" but leaves a typed "_xHHHH_" as it is, which
// the spreadsheet would then read as an escape; its "_" is escaped as "_x005F_", as the spreadsheet
// itself does. U+FFFE and U+FFFF cannot stand in XML at all and become U+FFFD.
QByteArray storedText(const QString &text)
{
    // The lookahead matches the "_" alone and leaves the rest unconsumed, so the closing "_" of
    // one escape can open the next: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_", which
    // reads back as typed.
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString stored = text;
    stored.replace(escapeLike, QStringLiteral("_x005F_"));
    for (QChar &c : stored)
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    return stored.toUtf8();
}

QString errorText(int status)
{
    return QString::fromUtf8(lxw_strerror(lxw_error(status)));
}

// Has to run before a position is reduced by 1 and cast: row 0 would otherwise wrap round to the
// largest unsigned row.
void requirePosition(int row, int column)
{
    if (!xlsx::isValidPosition(row, column))
        throw SpreadsheetError(QStringLiteral("No spreadsheet cell at row %1, column %2").arg(QString::number(row), QString::number(column)));
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
    const QFileInfo target(m_path);
    // Placed in the target's own folder, because rename() works only within one file system.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.qalvor-XXXXXX.xlsx"));
    // The file must outlast this local object; from here on discard() is what removes it, or
    // close() renames it.
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throw SpreadsheetError(QStringLiteral("Cannot create a file in %1: %2")
                                   .arg(QDir::toNativeSeparators(target.absolutePath()), reserve.errorString()));
    m_temporaryPath = reserve.fileName();
    reserve.close();

    m_workbook = workbook_new(QFile::encodeName(m_temporaryPath).constData());
    m_sheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_sheet) {
        // The destructor does not run when a constructor throws, so the cleanup is called by hand.
        discard();
        throw SpreadsheetError(QStringLiteral("Cannot start the workbook %1").arg(target.fileName()));
    }
}

XlsxWorkbook::~XlsxWorkbook()
{
    discard();
}

// Serves the failed constructor, a failed close() and the destructor. It leaves the pointers null
// and the path empty, so a further call does nothing.
void XlsxWorkbook::discard()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
    m_temporaryPath.clear();
}

void XlsxWorkbook::requireOpen() const
{
    if (!m_workbook)
        throw SpreadsheetError(QStringLiteral("The workbook %1 is already closed").arg(QFileInfo(m_path).fileName()));
}

// Row and column count from 1 here, as the callers got them, and serve only to name the cell in
// the message.
void XlsxWorkbook::check(int status, int row, int column) const
{
    if (status != LXW_NO_ERROR)
        throw SpreadsheetError(QStringLiteral("Cannot write cell %1 of %2: %3")
                                   .arg(xlsx::cellName(row, column), QFileInfo(m_path).fileName(), errorText(status)));
}

// Equal formats share one library format, so writing many cells alike does not add a format for
// each. The pointers belong to the workbook and are freed with it; callers run requireOpen()
// first, so none is used after close().
lxw_format *XlsxWorkbook::formatFor(const CellFormat &format)
{
    // A null format is the library's own default, so a plain cell adds nothing to the list.
    if (format == CellFormat{})
        return nullptr;
    for (const auto &[known, made] : m_formats)
        if (known == format)
            return made;
    lxw_format *made = workbook_add_format(m_workbook);
    if (!made)
        throw SpreadsheetError(QStringLiteral("Cannot add a cell format to %1").arg(QFileInfo(m_path).fileName()));
    if (format.bold)
        format_set_bold(made);
    if (format.fontSize > 0)
        format_set_font_size(made, format.fontSize);
    if (!format.fontName.isEmpty())
        format_set_font_name(made, format.fontName.toUtf8().constData());
    if (format.fontColour)
        format_set_font_color(made, colourOf(*format.fontColour));
    if (format.fill) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        format_set_bg_color(made, colourOf(*format.fill));
    }
    if (format.border)
        format_set_border(made, LXW_BORDER_THIN);
    // Both directions go through the same library call, which tells them apart by the value, so
    // setting one keeps the other.
    if (format.horizontal != CellFormat::Horizontal::General)
        format_set_align(made, alignmentOf(format.horizontal));
    if (format.vertical != CellFormat::Vertical::Bottom)
        format_set_align(made, alignmentOf(format.vertical));
    if (format.wrap)
        format_set_text_wrap(made);
    // "@" is the spreadsheet's text format: what is later typed into the cell stays as typed,
    // leading zeros included.
    if (format.typedAsText)
        format_set_num_format(made, "@");
    m_formats.emplace_back(format, made);
    return made;
}

void XlsxWorkbook::writeText(int row, int column, const QString &text, const CellFormat &format)
{
    requireOpen();
    requirePosition(row, column);
    // Counts the text as given, before storedText() lengthens it with escapes.
    if (text.size() > kMaxCellText)
        throw SpreadsheetError(QStringLiteral("Cell %1 of %2 cannot hold more than %3 characters")
                                   .arg(xlsx::cellName(row, column), QFileInfo(m_path).fileName(),
                                        QString::number(kMaxCellText)));
    // worksheet_write_string stores a shared string: the text is never parsed as a formula.
    check(worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), storedText(text).constData(),
                                 formatFor(format)),
          row, column);
}

void XlsxWorkbook::writeNumber(int row, int column, double value, const CellFormat &format)
{
    requireOpen();
    requirePosition(row, column);
    check(worksheet_write_number(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, formatFor(format)), row,
          column);
}

void XlsxWorkbook::writeNumber(int row, int column, const ExactNumber &value, const CellFormat &format)
{
    // The nearest double to the exact value; the sheet stores numbers as doubles.
    writeNumber(row, column, value.toText().toDouble(), format);
}

// Text that reads as an exact number is stored as a number, so the spreadsheet can calculate with
// it; any other text is written as it stands, in the same format.
void XlsxWorkbook::writeFigure(int row, int column, const QString &text, const CellFormat &format)
{
    if (const auto number = ExactNumber::read(text))
        writeNumber(row, column, *number, format);
    else
        writeText(row, column, text, format);
}

// Writes a blank cell, so it replaces a value already written there. With the default format
// formatFor() gives null, and libxlsxwriter ignores a blank cell without a format.
void XlsxWorkbook::formatCell(int row, int column, const CellFormat &format)
{
    requireOpen();
    requirePosition(row, column);
    check(worksheet_write_blank(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), formatFor(format)), row, column);
}

void XlsxWorkbook::mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text,
                             const CellFormat &format)
{
    requireOpen();
    requirePosition(firstRow, firstColumn);
    requirePosition(lastRow, lastColumn);
    if (text.size() > kMaxCellText)
        throw SpreadsheetError(QStringLiteral("Cell %1 of %2 cannot hold more than %3 characters")
                                   .arg(xlsx::cellName(firstRow, firstColumn), QFileInfo(m_path).fileName(),
                                        QString::number(kMaxCellText)));
    // The text goes into the top left cell, which is also the one an error names. libxlsxwriter
    // refuses a range of a single cell, and that refusal is thrown by check().
    check(worksheet_merge_range(m_sheet, lxw_row_t(firstRow - 1), lxw_col_t(firstColumn - 1), lxw_row_t(lastRow - 1),
                                lxw_col_t(lastColumn - 1), storedText(text).constData(), formatFor(format)),
          firstRow, firstColumn);
}

void XlsxWorkbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    setColumnWidth(firstColumn, lastColumn, width, CellFormat{});
}

void XlsxWorkbook::setColumnWidth(int firstColumn, int lastColumn, double width, const CellFormat &format)
{
    requireOpen();
    // Row 1 only fills the row argument; it is the two columns that are being checked.
    requirePosition(1, firstColumn);
    requirePosition(1, lastColumn);
    check(worksheet_set_column(m_sheet, lxw_col_t(firstColumn - 1), lxw_col_t(lastColumn - 1), width,
                               formatFor(format)),
          1, firstColumn);
}

// The position is the first cell that still scrolls: row 2, column 1 keeps row 1 in view and no
// column, while row 1, column 1 freezes nothing.
void XlsxWorkbook::freezePanes(int row, int column)
{
    requireOpen();
    requirePosition(row, column);
    worksheet_freeze_panes(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1));
}

void XlsxWorkbook::setRightToLeft()
{
    requireOpen();
    worksheet_right_to_left(m_sheet);
}

void XlsxWorkbook::close()
{
    requireOpen();
    const QString name = QFileInfo(m_path).fileName();
    const lxw_error status = workbook_close(m_workbook); // frees the workbook whatever the outcome
    // Cleared before the status is looked at: the workbook is already freed, and discard() would
    // otherwise free it a second time. From here on requireOpen() refuses further calls.
    m_workbook = nullptr;
    m_sheet = nullptr;
    if (status != LXW_NO_ERROR) {
        discard();
        throw SpreadsheetError(QStringLiteral("Cannot write %1: %2").arg(name, errorText(status)));
    }
    // rename() replaces the path at once, and replaces a link there rather than writing through it.
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        discard();
        throw SpreadsheetError(QStringLiteral("Cannot put %1 in place").arg(name));
    }
    // The file now bears the target's name. With the path empty, the destructor has nothing left
    // to remove.
    m_temporaryPath.clear();
}

} // namespace qalvor
