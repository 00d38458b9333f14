#pragma once

#include "cashfixture.h"

#include <QWidget>

#include <memory>

namespace qalvor::test {

// The cash desk page of the fixture's year, shown and active, for the logged-in "admin" of
// "مدرسة النجاح" with the cash desk right and the given accounting right.
std::unique_ptr<QWidget> openCashDesk(CashFixture &f, const QString &accountingRight = QStringLiteral("1"));
// The page of that name, shown and active, for the logged-in "admin" with the rights the session holds.
std::unique_ptr<QWidget> openNamedPage(CashFixture &f, const QString &name);

} // namespace qalvor::test
