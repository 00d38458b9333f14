#pragma once

#include "platform/widgets/controls.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace qalvor {
class DatabaseError;
class Prompter;
} // namespace qalvor

// Small pieces the administration page's tabs share.
namespace qalvor::administration {

// The shared date picker and name box, under the names the tabs have always used.
using qalvor::datePicker;
using qalvor::nameBox;

// Reports that the page could not read what it shows. While held (during the page's load) the failures
// are gathered into one message shown at release, so that a missing database does not stack messages.
class ReadFailures {
public:
    explicit ReadFailures(Prompter &prompter);
    void report(const DatabaseError &error);
    void hold();
    void release();

private:
    Prompter &m_prompter;
    bool m_held = false;
    bool m_pending = false;
};

// Runs `fill` with `grid` hidden, as a list is read afresh; a failure to read is reported.
void refillWhileHidden(QWidget *grid, ReadFailures &failures, const std::function<void()> &fill);

} // namespace qalvor::administration
