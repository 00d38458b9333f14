#pragma once

#include "platform/reportregistry.h"

// The printed partner account: the report "Trecpaypartenaires" drawn from the print table of that
// name.
namespace qalvor::partnercash {

inline const QString kPartnerReport = QStringLiteral("Trecpaypartenaires");

reports::Definition partnerReport();

// The partner and the period, the sums he received, the sums he paid in, then both totals and the
// balance.
reports::Document partnerLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::partnercash
