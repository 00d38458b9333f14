#include "app/startup.h"

int main(int argc, char **argv)
{
    // Scripted commands and help need no display.
    if (qalvor::app::isCommand(argc, argv))
        return qalvor::app::runCommand(argc, argv);
    return qalvor::app::runProgram(argc, argv);
}
