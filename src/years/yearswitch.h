#pragma once

#include <QString>

namespace qalvor {
class AppContext;
class Database;
class Session;
} // namespace qalvor

namespace qalvor::years {

// The checks a show of two years' data makes before it reads, and the source year's working copy made
// afresh from its archived database. Refused, with its message: while an archived year is viewed, with
// no source year, and when the source year has no archived database. A copy that fails leaves the
// working copy there as it was, and the show reads it.
bool readyToShow(AppContext &context, const QString &source);

// Makes a year the working year (the start label and panel 9) for as long as it lives; the working
// year it found comes back when it ends, however the handler ends. The shared connection follows the
// working year at its next use.
class WorkingYearSwitch {
public:
    WorkingYearSwitch(AppContext &context, const QString &year);
    ~WorkingYearSwitch();
    WorkingYearSwitch(const WorkingYearSwitch &) = delete;
    WorkingYearSwitch &operator=(const WorkingYearSwitch &) = delete;

    // The shared connection, open on the switched year.
    const Database &db();

private:
    AppContext &m_context;
    QString m_label;
    QString m_panel;
};

} // namespace qalvor::years
