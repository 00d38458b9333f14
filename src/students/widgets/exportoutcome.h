#pragma once

#include "students/sheetoutcome.h"

class QString;

namespace qalvor {
class AppContext;
}

namespace qalvor::students {

// Tells the office how a spreadsheet export ended; a written workbook is opened with the desktop's
// spreadsheet application.
void showExportOutcome(AppContext &context, SheetOutcome outcome, const QString &path);

} // namespace qalvor::students
