#pragma once

#include "platform/widgets/controls.h"

#include <QString>

#include <exception>

class QLabel;
class QWidget;

namespace qalvor {
class DatabaseError;
class Prompter;
} // namespace qalvor

// Small pieces the administration page's tabs share.
namespace qalvor::administration {

// Screen pixels for a length given in twips (15 twips to a pixel at 96 dots per inch).
constexpr int twips(int length)
{
    return length / 15;
}

// The shared date picker and name box, under the names the tabs have always used.
using qalvor::datePicker;
using qalvor::nameBox;

// Tells the office that a write was refused and rolled back whole: in the database layer's own words
// when it has them (a busy file, a text it cannot store, a refused commit), else the page's; the
// details go to the log.
void reportWriteFailure(Prompter &prompter, const std::exception &error);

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

} // namespace qalvor::administration
