#pragma once

#include <QString>

#include <optional>

namespace qalvor::shell {

// What is wrong with the first user as typed, checked in the order of the fields.
struct FirstRunProblem {
    enum class Field { Name, Password, Repeat };
    Field field;
    QString message;
};

// The checks of the first run, shared by the dialog and the scripted installation: a name without
// blanks around it, a password that is not blank, typed the same twice.
std::optional<FirstRunProblem> checkFirstUser(const QString &name, const QString &password, const QString &repeat);

// The installation could not be made in the folder; what was refused goes to the log. The folder
// stands on a line of its own: a sign of the sentence beside it would read as part of the path.
QString installationFailedMessage(const QString &folder);

} // namespace qalvor::shell
