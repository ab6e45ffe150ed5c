// The program entry: one running copy, the engine, the game, the message loop.
#include "engine/base/textHelpers.h"
#include "engine/core/cRerode.h"
#include "engine/storage/cFileManager.h"
#include "game/cGame.h"
#include "game/gameMessageHook.h"
#include "platform/audio/boundedCall.h"
#include "platform/fs/folders.h"
#include "platform/memory/heap.h"
#include "platform/window/cSingleInstance.h"
#include "platform/window/displayErrors.h"
#include "platform/window/messages.h"
#include "registerScreens.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

// Where the game keeps its saves and settings: the single-instance lock lives
// there, so copies started with different private folders still exclude each
// other. Empty when the data cannot tell; the lock then stays private.
std::string sharedFolder(const std::string& dataFolder)
{
    try {
        const cFileManager files{cNarrowString(dataFolder), cNarrowString("qrf")};
        return files.isCommonWritable() ? files.getCommonFolder().str() : std::string();
    } catch (...) {
        return {};
    }
}

// The shell has split the command line already: the first argument is the
// level document's path whole, spaces included.
std::string startArgument(int argc, char** argv)
{
    return argc > 1 && argv[1] ? std::string(argv[1]) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    // The sound library reads its log level once, at its first call; unless the
    // user asked for its messages, they stay out of the terminal.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // A file-size limit (ulimit -f) would end the game at the first write past
    // it; ignored, that write fails as on a full disk, and the save keeps the
    // old file and tells the player.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::mapLargeBuffersApart();
    const std::string className = makeWindowClassName();
    // The data folder lies beside the program, wherever it is started from.
    const std::string dataFolder = platform::programFolder() + "Data";
    std::unique_ptr<platform::cSingleInstance> instance;
    if (!className.empty()) {
        instance = std::make_unique<platform::cSingleInstance>(className, sharedFolder(dataFolder));
        if (!instance->claim()) {
            // Not a failure: the player asked for the game and has it in front.
            std::fputs("Ovenrush is already running: its window was brought to the front.\n", stderr);
            return 0;
        }
    }
    // SIGTERM and SIGINT: the window's handlers (platform/window/messages.cpp)
    // hand them on as its destroy message, so they shut down in order as
    // closing the window does.
    auto engine = std::make_unique<cRerode>(cNarrowString(dataFolder), nullptr);
    if (engine->isStarted()) {
        try {
            registerDocumentKinds();
            auto game = std::make_unique<cGame>(cNarrowString(startArgument(argc, argv)));
            registerScreens(*game);
            engine->setMessageHook(&gameMessageHook);
            engine->process();
        } catch (...) {
            reportError(entrySignature);
        }
    }
    engine.reset();
    // The settings and the exit save are written: a signal from here on ends the process as usual.
    platform::forgetQuitSignals();
    // A launcher or script tells a failed start, a fatal error or a lost display from a quit.
    const int status = errorCallStackShown() || platform::displayEndedGame() ? EXIT_FAILURE : EXIT_SUCCESS;
    // The sound library's teardown would free the output its own thread is still closing.
    if (platform::callsLeftRunning() > 0) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
