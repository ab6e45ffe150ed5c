#pragma once
// The engine root: creates the managers in order, owns the game window, runs
// a frame whenever the message queue is empty and releases everything in the
// reverse order.
#include "engine/base/cString.h"

#include <cstdint>
#include <memory>

namespace platform {
class cWindow;
struct Message;
} // namespace platform
class cFileManager;
class cGraphics;
class cInputManager;
class cLogManager;
class cLogicManager;
class cResourceManager;
class cSettingsManager;
class cSoundManager;
class cTimer;

class cRerode {
public:
    // The game's hook sees every window message first; clearing passOn ends
    // the engine's own handling of that message with the hook's result.
    using MessageHook = int64_t (*)(uint32_t message, uint64_t wParam, int64_t lParam, bool& passOn);

    // Errors are shown and end the run; the managers made so far stay.
    cRerode(const cNarrowString& dataFolder, platform::cWindow* window);
    virtual ~cRerode();

    cRerode(const cRerode&) = delete;
    cRerode& operator=(const cRerode&) = delete;

    virtual MessageHook getMessageHook() const { return m_messageHook; }
    virtual void setMessageHook(MessageHook hook) { m_messageHook = hook; }

    // Returns when the quit message arrives.
    void process();
    int64_t wndProc(const platform::Message& message);
    // True when every manager was made.
    bool isStarted() const;

private:
    void createManagers(const cNarrowString& dataFolder, platform::cWindow* window);
    platform::cWindow* createWindow();
    void handleMessage(const platform::Message& message);

    std::unique_ptr<cGraphics> m_graphics;
    std::unique_ptr<cInputManager> m_input;
    std::unique_ptr<cSoundManager> m_sound;
    std::unique_ptr<cLogManager> m_log;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cSettingsManager> m_settings;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogicManager> m_logic;
    MessageHook m_messageHook = nullptr;
    std::unique_ptr<platform::cWindow> m_ownWindow;
    bool m_applicationActive = false;
};

// Null before the engine root is made and after it is gone.
cRerode* getEngine();

// Throws when no graphics device can be opened.
void checkDirectX();

// Logs the text on the channel "call_stack", shows it in a message box with
// the caption as its title (the player reads what went wrong and what to do:
// the text without the top levels' signatures, which the log keeps), and
// posts the quit message.
void showErrorCallStack(const cNarrowString& text, const cNarrowString& caption);
// True once an error call stack has been shown in this process: the program then ends as failed.
bool errorCallStackShown();

// The top levels' handling of a caught error: the thrown text (or, for
// anything else, the current call-stack text) followed by the signature.
void reportError(const cNarrowString& signature);
