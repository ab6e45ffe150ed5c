// The game's message box as a program of its own: the game starts it with its process id,
// the title and the text, and waits for it.
#include "platform/window/displayMessageBox.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return EXIT_FAILURE;
    char* end = nullptr;
    const long game = std::strtol(argv[1], &end, 10);
    // Ends with the game; a game that ended before that was asked for is not shown a box.
    if (!end || *end || ::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != game)
        return EXIT_FAILURE;
    return platform::showMessageBoxOnDisplay(argv[2], argv[3]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
