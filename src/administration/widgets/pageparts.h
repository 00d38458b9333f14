#pragma once

#include "platform/widgets/controls.h"

#include <QString>

class QDate;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace qalvor {
class DatabaseError;
class Prompter;
} // namespace qalvor

// Small pieces the administration page's tabs share.
namespace qalvor::administration {

// A date picker that shows day/month/year left to right, with a calendar to pick from.
QDateEdit *datePicker(const QString &objectName, const QDate &initial, QWidget *parent);

// A name box of several lines with a vertical scroll bar. Tab moves on to the next field, as the office
// expects, instead of typing a tab into the name.
QPlainTextEdit *nameBox(const QString &objectName, QWidget *parent);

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
