#pragma once

namespace qalvor::students {

// How a spreadsheet export of the students page ended.
enum class SheetOutcome {
    Done,
    NoData,  // nothing to export: no file is written
    Refused,    // the file is held open by the spreadsheet program; an earlier file stays as it was
    NotWritten, // the file cannot be written (a full disk, a link or a folder at its path); an earlier
                // file stays as it was
};

} // namespace qalvor::students
