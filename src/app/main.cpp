#include "app/startup.h"

#include <cstring>

int main(int argc, char **argv)
{
    // A scripted installation needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--install") == 0)
            return qalvor::app::runInstallCommand(argc, argv);
    }
    return qalvor::app::runProgram(argc, argv);
}
