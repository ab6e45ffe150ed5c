// The program entry: one running copy, the engine, the game, the message loop.
#include "engine/core/cRerode.h"
#include "engine/core/textHelpers.h"
#include "game/cGame.h"
#include "game/gameMessageHook.h"
#include "platform/fs/folders.h"
#include "platform/window/cSingleInstance.h"
#include "registerScreens.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

const char* const entrySignature = "Ovenrush";

// "Quenmoor-" and the program's file name in small letters; empty when the
// name cannot be read, and the copy then runs without the check.
std::string makeWindowClassName()
{
    const std::string file = platform::programFileName();
    if (file.empty())
        return {};
    return "Quenmoor-" + toLowerAscii(cNarrowString(file)).str();
}

std::string firstWord(int argc, char** argv)
{
    std::ostringstream line;
    for (int i = 1; i < argc; ++i)
        line << argv[i] << ' ';
    std::istringstream words(line.str());
    std::string word;
    words >> word;
    return word;
}

} // namespace

int main(int argc, char** argv)
{
    // The sound library reads its log level once, at its first call; unless the
    // user asked for its messages, they stay out of the terminal.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    const std::string className = makeWindowClassName();
    std::unique_ptr<platform::cSingleInstance> instance;
    if (!className.empty()) {
        instance = std::make_unique<platform::cSingleInstance>(className);
        if (!instance->claim()) {
            // Not a failure: the player asked for the game and has it in front.
            std::fputs("Ovenrush is already running: its window was brought to the front.\n", stderr);
            return 0;
        }
    }
    // SIGTERM and SIGINT: the video library's own handlers turn them into its
    // quit event, which platform/window/messages.cpp hands on as the window's
    // destroy message, so they shut down in order as closing the window does.
    // The data folder lies beside the program, wherever it is started from.
    auto engine = std::make_unique<cRerode>(cNarrowString(platform::programFolder() + "Data"), nullptr);
    if (engine->isStarted()) {
        try {
            registerDocumentKinds();
            auto game = std::make_unique<cGame>(cNarrowString(firstWord(argc, argv)));
            registerScreens(*game);
            engine->setMessageHook(&gameMessageHook);
            engine->process();
        } catch (...) {
            reportError(entrySignature);
        }
    }
    engine.reset();
    // A launcher or script tells a failed start or a fatal error from a quit.
    return errorCallStackShown() ? EXIT_FAILURE : EXIT_SUCCESS;
}
