#pragma once

#include "platform/reportregistry.h"

// The report "Tdecision": every report card of the school with its annual decision, class by class in
// name order, each class's students in the order of their report cards.
namespace qalvor::administration {

inline const QString kDecisionReport = QStringLiteral("Tdecision");

reports::Definition decisionReport();

reports::Document decisionLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::administration
