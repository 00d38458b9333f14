/*
 * Builds the printed pages of the fee tab from rows already read. feesReports pairs each report
 * name with a table, a filter where one is needed and a layout function; the layout receives the
 * rows in a ReportInput, fills a DocumentBuilder and returns the finished document. Both receipt
 * layouts share addReceipt, so a change there alters the receipt and its archive copy alike.
 */
#include "fees/feesreports.h"

#include "core/displaytext.h"
#include "fees/feesaccount.h"
#include "fees/feestexts.h"

namespace qalvor::fees {
namespace {

using reports::TableColumn;

// Words of the printed receipt that the screens do not show.
const QString kReceiptTitle = QStringLiteral("وصل دفع");
const QString kArchiveCopy = QStringLiteral("نسخة الأرشيف");
const QString kMonthsPaid = QStringLiteral("الشهور المدفوعة");
// Captions the field tel of the print row.
const QString kCashier = QStringLiteral("أمين الصندوق");
const QString kRemark = QStringLiteral("ملاحظات");

// The page's heading already names the institution, the year and the receipt: the receipt itself
// starts with its lines, and the archive copy with its own title.
void addReceipt(reports::DocumentBuilder &builder, const reports::Rows &rows)
{
    // Without a row there is nothing to read at index 0, so no table is added; with several, only
    // the first is printed.
    if (rows.count() == 0)
        return;
    const auto at = [&rows](const char *field) { return rows.at(0, QLatin1String(field)); };
    reports::Table table;
    // Two captions with their values on each line, so that a receipt and its copy share one page.
    const TableColumn caption{QString(), 1.0, Qt::AlignRight | Qt::AlignAbsolute};
    const TableColumn value{QString(), 2.0, Qt::AlignRight | Qt::AlignAbsolute};
    // The widths 1, 2, 1, 2 give each value twice the room of its caption. AlignAbsolute keeps the
    // text on the right, where Qt would otherwise swap left and right in a right-to-left layout.
    table.columns = {caption, value, caption, value};
    // The order is the print order, read in twos: receipt number and date share the first line,
    // name and serial the second.
    const QList<std::pair<QString, QString>> lines = {
        {texts::kReceiptHeader, leftToRight(at("rec"))},
        {texts::kDateHeader, leftToRight(shownDate(at("dat")))},
        {texts::kNameHeader, at("nom")},
        {texts::kSerialHeader, leftToRight(at("ser"))},
        {texts::kClassHeader, at("cla")},
        {texts::kNumberHeader, leftToRight(at("num"))},
        {kMonthsPaid, at("mois")},
        {texts::kAmountHeader, leftToRight(at("mon"))},
        {texts::kRemainingHeader, leftToRight(at("res"))},
        {texts::kStateCaption, at("cas")},
        {kCashier, at("tel")},
        {kRemark, at("obs")},
    };
    // Twelve entries give six table rows. This bound would drop a last entry without a partner, so
    // the list has to keep an even length.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        table.rows.push_back({lines[i].first, lines[i].second, lines[i + 1].first, lines[i + 1].second});
    builder.addTable(table);
}

reports::Document receiptLayout(const QString &name, const reports::ReportInput &input)
{
    reports::DocumentBuilder builder(name, input.heading);
    addReceipt(builder, input.rows);
    return builder.finish();
}

reports::Document receiptWithCopyLayout(const QString &name, const reports::ReportInput &input)
{
    reports::DocumentBuilder builder(name, input.heading);
    addReceipt(builder, input.rows);
    builder.addText(QString());
    builder.addText(QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"),
                    reports::DocumentBuilder::kBodySize, false, Qt::AlignHCenter);
    builder.addText(QString());
    builder.addText(kArchiveCopy, reports::DocumentBuilder::kBodySize * 1.4, true, Qt::AlignHCenter);
    addReceipt(builder, input.rows);
    return builder.finish();
}

reports::Document owingLayout(const QString &name, const reports::ReportInput &input)
{
    const reports::Rows &rows = input.rows;
    reports::DocumentBuilder builder(name, input.heading);
    // Class and month are taken from the first row; stageOwingPrint writes the same two values in
    // each row it stores.
    builder.addText(texts::kClassStudents + u' ' + rows.at(0, QStringLiteral("cla")) + QStringLiteral("   ")
                        + texts::kOwingMonth + u' ' + rows.at(0, QStringLiteral("moi")),
                    reports::DocumentBuilder::kBodySize * 1.1, true);
    reports::Table table;
    table.columns = {{texts::kNumberHeader, 0.7, Qt::AlignCenter},
                     {texts::kNameHeader, 3.0, Qt::AlignRight | Qt::AlignAbsolute},
                     {texts::kSerialHeader, 1.3, Qt::AlignCenter},
                     {texts::kPhone, 1.3, Qt::AlignCenter},
                     {QStringLiteral("العنوان"), 2.5, Qt::AlignRight | Qt::AlignAbsolute}};
    for (int row = 0; row < rows.count(); ++row) {
        QStringList cells;
        // The order of the fields must match the columns above, as cells are placed by position.
        for (const char *field : {"num", "nom", "ser", "tel", "adr"})
            cells << rows.at(row, QLatin1String(field));
        table.rows.push_back(cells);
    }
    builder.addTable(table);
    return builder.finish();
}

} // namespace

// The receipt reports take the receipt number as filter and kNoData as the message for an empty
// result; the owing report has no filter, since its table holds a single class and month at a
// time.
QList<reports::Definition> feesReports()
{
    // A receipt without its print row (none chosen, or its row removed) has nothing to print.
    return {{kReceiptReport, QStringLiteral("Trecus"), kReceiptTitle, {reports::FilterField::Rec}, &receiptLayout,
             reports::Reading::Whole, texts::kNoData},
            {kReceiptWithCopyReport, QStringLiteral("Trecus"), kReceiptTitle, {reports::FilterField::Rec},
             &receiptWithCopyLayout, reports::Reading::Whole, texts::kNoData},
            {kOwingReport, QStringLiteral("Tetudpaspaye"), texts::kTabOwing, {}, &owingLayout}};
}

} // namespace qalvor::fees
