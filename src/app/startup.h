#pragma once

namespace qalvor::app {

// `qalvor --folder DIR --install --first-user NAME [--institution TEXT]`, the password on standard
// input: creates the installation and exits 0; refuses an installed folder.
int runInstallCommand(int argc, char **argv);
// The program with its windows.
int runProgram(int argc, char **argv);

} // namespace qalvor::app
