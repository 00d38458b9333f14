#pragma once

namespace qalvor::app {

// The command line without windows: `--help`, and `qalvor --folder DIR --install --first-user NAME
// [--institution TEXT]` with the password on standard input, which creates the installation and exits
// 0, and refuses an installed folder or a first user the first run would refuse.
int runCommand(int argc, char **argv);
// True when the arguments ask for a command that needs no display.
bool isCommand(int argc, char **argv);
// The program with its windows.
int runProgram(int argc, char **argv);

} // namespace qalvor::app
