#pragma once

class QString;

namespace qalvor {
class GuardedApplication;
} // namespace qalvor

namespace qalvor::app {

// The command line without windows: `--help`, and `qalvor --folder DIR --install --first-user NAME
// [--institution TEXT]` with the password on standard input, which creates the installation and exits
// 0, and refuses an installed folder or a first user the first run would refuse.
int runCommand(int argc, char **argv);
// True when the arguments ask for a command that needs no display.
bool isCommand(int argc, char **argv);
// The program with its windows: makes the application and reads the command line.
int runProgram(int argc, char **argv);
// The program's windows on the data folder, under an application made already: holds the folder,
// asks for the first run when nothing is installed there, then shows the start panel and runs until
// the program ends. Returns the program's exit status.
int runWindows(GuardedApplication &app, const QString &folder, bool maintenance);

} // namespace qalvor::app
