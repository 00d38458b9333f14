#pragma once

#include "platform/reportregistry.h"

// The printed bank history: the report "Tbanks" drawn from its staging table.
namespace qalvor::bank {

inline const QString kBankReport = QStringLiteral("Tbanks");

reports::Definition bankReport();

// The period, the deposits (capital included), the withdrawals, then both totals and the balance.
reports::Document bankLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::bank
