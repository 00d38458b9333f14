#pragma once

#include <QDate>

namespace qalvor {
class AppContext;
}

namespace qalvor::bench {

struct PreviewTimes {
    double listed = 0;    // the period's lines listed, as the tab shows them before the click, ms
    double staged = 0;    // the listed lines staged for the print, ms
    double firstPage = 0; // the report read and its first page painted in the preview, ms
    double rest = 0;      // the other pages laid out, as the preview does while it waits, ms
    int pages = 0;
};

// Printing the cash-box movement of a period as its tab does, from the click to the preview's first
// page on screen (the lines were listed before, untimed there); then the rest of the report laid out.
PreviewTimes movementPreview(AppContext &context, const QDate &from, const QDate &to);

} // namespace qalvor::bench
