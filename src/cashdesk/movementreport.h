#pragma once

#include "platform/reportregistry.h"

// The printed cash-box movement: the report "caisses" drawn from the staging table Tcaisses.
namespace qalvor::cashdesk {

inline const QString kMovementReport = QStringLiteral("caisses");

reports::Definition movementReport();

// The period, the lines in the order written, then the previous balance, the money in and out, the
// net and the closing balance.
reports::Document movementLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::cashdesk
