#pragma once

#include "platform/reportregistry.h"

// The printed expense list: the report "Tdepenses" drawn from the print table of that name.
namespace qalvor::expenses {

inline const QString kExpenseReport = QStringLiteral("Tdepenses");

reports::Definition expenseReport();

// The period, the expenses in the order staged, then their total.
reports::Document expenseLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::expenses
