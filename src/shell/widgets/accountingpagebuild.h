#pragma once

class QWidget;

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// The accounting page as the office uses it: its balance sheet's new-year button opens the next
// school year's panel, and the page closes once the new year is open.
QWidget *newAccountingPage(AppContext &context, QWidget *parent);

} // namespace qalvor::shell
