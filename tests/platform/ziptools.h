#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Building and opening zip archives by hand, to make workbooks no spreadsheet program would write.
namespace qalvor::test {

using ZipEntries = QList<QPair<QString, QByteArray>>;

// Writes the entries, deflated, to a new archive at path.
void writeZip(const QString &path, const ZipEntries &entries);
// The same archive, as bytes.
QByteArray zipBytes(const ZipEntries &entries);
// One entry of an archive, inflated; std::nullopt when missing.
std::optional<QByteArray> zipEntry(const QString &path, const QString &name);

// The parts of a one-sheet workbook around the given sheet XML (<sheetData> content) and, when given,
// shared strings (<si> elements).
ZipEntries workbookParts(const QByteArray &sheetData, const std::optional<QByteArray> &sharedStrings = {});

// A workbook whose first sheet in tab order ("two") is its second relationship, in a part outside
// the usual folders, with prefixed element names.
ZipEntries twoSheetsInReverseOrder();
ZipEntries workbookWithoutSheet();
// A sheet whose XML declares a document type with an entity.
ZipEntries sheetWithDocumentType();

} // namespace qalvor::test
