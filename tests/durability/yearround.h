#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The year operations of the crash test's child, played as one round that gives the school back as
// it found it: a backup of the folder, the next year opened as the balance sheet's panel opens it,
// the past year, now archived, erased and brought back, the new year cleared, and the backup restored.
// Each operation is logged before it begins ("B") and once it is through ("D"), as the child's other
// operations are.
namespace qalvor::crashtest {

using LogWriter = std::function<void(const QStringList &)>;
using StepReport = std::function<void()>;

// Where the rounds' backups go: beside the data folder, never inside it.
QString backupsFolder(const QString &folder);

// Plays a whole round on a folder whose school year is in use. No connection of the caller may be open.
void playYearRound(const QString &folder, const QString &id, const LogWriter &log, const StepReport &step);

// Ends a round: restores its backup (whichever year is in use), which leaves the folder as the backup
// holds it, the files of the round set aside.
void closeYearRound(const QString &folder, const QString &backup, const LogWriter &log, const StepReport &step);

// The year list names exactly the live years' files: the year in use has its two databases, an
// archived year its archived database and no other, and no other year's database or archived database
// is there.
void checkYearFiles(const QString &folder);

} // namespace qalvor::crashtest
