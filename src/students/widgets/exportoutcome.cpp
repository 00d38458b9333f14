/*
 * Maps each way a spreadsheet export can end to one reaction on screen: a written workbook opens
 * at its path, while the three failures show a prompt, Refused as a warning and the other two as
 * errors.
 */
#include "students/widgets/exportoutcome.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "platform/outputfile.h"

namespace qalvor::students {

void showExportOutcome(AppContext &context, SheetOutcome outcome, const QString &path)
{
    switch (outcome) {
    case SheetOutcome::Done:
        context.openInDesktop(path);
        return;
    case SheetOutcome::NoData:
        context.prompter().error(sharedtexts::kNoData);
        return;
    case SheetOutcome::Refused:
        context.prompter().message(outputfile::closeSpreadsheetMessage(), Prompter::Icon::Warning);
        return;
    case SheetOutcome::NotWritten:
        context.prompter().error(outputfile::notWrittenMessage(path));
        return;
    }
}

} // namespace qalvor::students
