#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

namespace qalvor::installation {

// Why an installation was refused; the text, in Arabic, can be shown to the user as it stands.
class InstallationError : public std::runtime_error {
public:
    explicit InstallationError(const QString &what)
        : std::runtime_error(what.toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};

struct Request {
    QString institution;
    QString userName;
    QString password;
    QDate today;
};

// A folder holds an installation once its year list is there.
bool isInstalled(const QString &folder);

// Creates what an installation ships into an empty or new folder: the year list with the school year
// of `today` in use, that year's two databases, the four templates, the tips file and the skin.
// All or nothing: on any failure no file is left behind. The first user gets every right. What an
// interrupted installation left is cleaned up first; a folder holding anything else is refused and
// left as it is. The lock of the program running on the folder is no file of the folder's.
void install(const QString &folder, const Request &request);

// Removes what interrupted work left in the folder: an installation's staging folders and temporary
// spreadsheet files. A folder without its year list that still holds a staging folder is an
// installation stopped before its year list moved in: the files it had moved in go too, so that the
// folder can be installed again. Run at start, before the folder is judged installed or not.
void tidyUp(const QString &folder);

} // namespace qalvor::installation
