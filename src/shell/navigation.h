#pragma once

#include <QList>
#include <QString>

namespace qalvor {

class AppContext;
class Session;
} // namespace qalvor

// The main window's toolbar: which key opens what, for whom.
namespace qalvor::shell::navigation {

struct ToolbarButton {
    QString caption;
    QString key;
    QString toolTip; // empty when the button has none
};

// The 14 buttons, from top to bottom.
const QList<ToolbarButton> &toolbarButtons();

enum class Action {
    ShowLogin, // the login panel
    OpenPage,  // slide in `page`
    Deny,      // the denial banner
    AskLogOut, // the log-out question
    Nothing,   // closing the open page was all
};

struct Decision {
    Action action = Action::Nothing;
    QString page;
};

// What a click on the key does once the open page is closed.
Decision decide(const QString &key, const Session &session);

// Every page but the administration, help and archives pages waits for the school year's start date:
// the archives page stays open to a cleared year, so that a clear made by mistake can be undone from a
// backup.
bool needsStartDate(const QString &page);

// Reopens the working year and tells whether its start date is set; a year that cannot be read counts
// as not set.
bool startDateSet(AppContext &context);

// The main window's load: the panels' starting texts, the working year opened, the institution's name
// in panel 13 (left empty when the year cannot be read).
void loadMainWindowState(AppContext &context);

const QString &startDateMessage();
const QString &denialText();
const QString &logOutQuestion();
const QString &closeQuestion();

} // namespace qalvor::shell::navigation
