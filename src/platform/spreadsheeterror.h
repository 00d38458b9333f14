#pragma once

#include <QString>

#include <stdexcept>

namespace qalvor {

// A spreadsheet that cannot be written or read: the file cannot be created, is damaged, is not a
// workbook or goes beyond the reader's bounds. The text names the file or cell and the cause, for the
// log and a plain error message.
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString &what)
        : std::runtime_error(what.toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};

} // namespace qalvor
