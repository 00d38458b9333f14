#pragma once

#include "platform/reportregistry.h"

// The printed documents of the fee tab: the receipt alone ("recu"), the receipt with its archive copy
// on one page ("recu2"), both filtered on the receipt number, and the list of the students owing a
// month ("Tetudpaspaye").
namespace qalvor::fees {

inline const QString kReceiptReport = QStringLiteral("recu");
inline const QString kReceiptWithCopyReport = QStringLiteral("recu2");
inline const QString kOwingReport = QStringLiteral("Tetudpaspaye");

QList<reports::Definition> feesReports();

} // namespace qalvor::fees
