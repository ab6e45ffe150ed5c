#include "engine/core/cRerode.h"

#include "engine/base/errors.h"
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/input/cKeyboardLayoutUser.h"
#include "engine/log/cLogManager.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/storage/cFileManager.h"
#include "engine/timer/cTimer.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/imageDecoders.h"
#include "platform/input/codePage.h"
#include "platform/text/textParts.h"
#include "platform/window/cWindow.h"
#include "platform/window/dialogs.h"
#include "platform/window/displayErrors.h"
#include "platform/window/iconResource.h"
#include "platform/window/messages.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <vector>

namespace {

cRerode* g_engine = nullptr;
bool g_errorShown = false;

// The top levels' signatures added to the call stack: the log keeps them, the player's box does not.
std::vector<std::string>& signaturesAdded()
{
    static std::vector<std::string> signatures;
    return signatures;
}

// A name in quotes ('name' or "name"), not an apostrophe within a word ("the system's").
bool quotesAName(const std::string& text)
{
    const auto isWordCharacter = [&text](size_t at) {
        return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
    };
    for (size_t open = 0; open < text.size(); ++open) {
        if ((text[open] != '\'' && text[open] != '"') || (open > 0 && isWordCharacter(open - 1)))
            continue;
        for (size_t close = text.find(text[open], open + 2); close != std::string::npos;
             close = text.find(text[open], close + 1))
            if (!isWordCharacter(close + 1))
                return true;
    }
    return false;
}

// What the player reads: what went wrong, in the thrown text's words, and what to do.
std::string boxText(const std::string& stack)
{
    std::string problem;
    const auto& signatures = signaturesAdded();
    platform::forEachPart(std::string_view(stack), '\n', platform::TrailingPart::none, [&](std::string_view line) {
        if (std::find(signatures.begin(), signatures.end(), line) == signatures.end())
            problem.append(line).append("\n");
    });
    while (!problem.empty() && problem.back() == '\n')
        problem.pop_back();
    // The errors about a file of the game quote its name; a reinstall is no promise for any other.
    const bool namesAFile = quotesAName(problem);
    const std::string advice = namesAFile
                                   ? "Ovenrush has to close. Installing the game again mends the file named above."
                                   : "Ovenrush has to close.";
    return problem.empty() ? advice : problem + "\n\n" + advice;
}

const char* const constructorSignature = "cRerode::cRerode(void *hInstance, void *hwnd)";
const char* const destructorSignature = "cRerode::~cRerode()";
const char* const processSignature = "void cRerode::process()";
const char* const createWindowSignature = "void cRerode::createWindow()";
const char* const wndProcSignature =
    "LRESULT __stdcall cRerode::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)";

// Logged before the manager is made and closed after, as every start-up step is.
template <class T, class... Args>
void createLogged(const char* text, std::unique_ptr<T>& manager, Args&&... args)
{
    gameLog(text);
    manager = std::make_unique<T>(std::forward<Args>(args)...);
    gameLog("  complete.\n");
}

template <class T>
void releaseLogged(const char* text, std::unique_ptr<T>& manager)
{
    gameLog(text);
    manager.reset();
    gameLog("  complete.\n");
}

// The program's icon resource; a program built without one (the tests) keeps the default.
void showProgramIcon(platform::cWindow& window)
{
    constexpr int programIcon = 101;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!platform::findIconResource(programIcon, data, size))
        return;
    const platform::Image image = platform::decodeIcon(data, size, 64);
    window.setIcon(image.width, image.height, image.pixels.data());
}

// A size the display cannot hold would end every start until the file is
// edited: the default is used instead and stored, so the settings mend.
// The size as the settings file writes it, shortened for the log.
std::string writtenSize(cSettingsManager& settings, const wchar_t* key)
{
    cWideString text;
    settings.getWString(L"Graphics", key, text);
    const std::string written = text.toNarrow().str();
    return written.size() > 24 ? written.substr(0, 24) + "..." : written;
}

// A negative size, or one longer than any number of pixels, reads as some
// other number: it is no size at all.
bool unreadableSize(const std::string& written)
{
    return (!written.empty() && written[0] == '-') || written.size() > 10;
}

void fitWindowToDisplay(cSettingsManager& settings, uint32_t& width, uint32_t& height)
{
    constexpr uint32_t defaultWidth = 800;
    constexpr uint32_t defaultHeight = 600;
    const platform::DisplayMode display = platform::currentDisplayMode();
    if (display.width == 0 || display.height == 0)
        return;
    const std::string writtenWidth = writtenSize(settings, L"width");
    const std::string writtenHeight = writtenSize(settings, L"height");
    const bool unreadable = unreadableSize(writtenWidth) || unreadableSize(writtenHeight);
    // Below this the game runs in a window too small to find or to play in.
    constexpr uint32_t smallestWidth = 320;
    constexpr uint32_t smallestHeight = 240;
    const bool tooSmall = width < smallestWidth || height < smallestHeight;
    const bool fits = !unreadable && !tooSmall && width <= display.width && height <= display.height;
    if (fits || (!unreadable && width == defaultWidth && height == defaultHeight))
        return;
    const std::string problem = unreadable ? "is no size in pixels"
                                : tooSmall ? "is too small to see (less than " + std::to_string(smallestWidth) + " x " +
                                                 std::to_string(smallestHeight) + ")"
                                           : "does not fit the display of " + std::to_string(display.width) + " x " +
                                                 std::to_string(display.height);
    // As written: a negative size read back as unsigned would name another window.
    const std::string shown =
        unreadable ? writtenWidth + " x " + writtenHeight : std::to_string(width) + " x " + std::to_string(height);
    gameLog(cNarrowString("  the window of " + shown + " " + problem + "; " + std::to_string(defaultWidth) + " x " +
                          std::to_string(defaultHeight) + " is used"));
    width = defaultWidth;
    height = defaultHeight;
    settings.setUInt(L"Graphics", L"width", width);
    settings.setUInt(L"Graphics", L"height", height);
}

} // namespace

cRerode* getEngine()
{
    return g_engine;
}

void checkDirectX()
{
    if (!platform::gpuAvailable()) {
        gameLog("  no DirectX 8 has been found.\n");
        // What the player reads names this system's drivers, not the log's words.
        throw "The game needs an OpenGL 2.1 driver, and none could be started on this display.\n"
              "Install your system's Mesa drivers (or your graphics card's own driver), and check that the "
              "display the game opens on is running and reachable.\n";
    }
    gameLog("  DirectX 8 or better has been found.\n");
}

bool errorCallStackShown()
{
    return g_errorShown;
}

void showErrorCallStack(const cNarrowString& text, const cNarrowString& caption)
{
    g_errorShown = true;
    if (cLogManager* logs = getLogManager()) {
        try {
            logs->getChannel("call_stack", false)->print(text);
        } catch (...) {
            // The box below still tells the player.
        }
    }
    platform::showMessageBox(caption.str(), boxText(text.str()));
    platform::postQuitMessage(0);
}

void reportError(const cNarrowString& signature)
{
    cNarrowString& stack = getErrorCallStack();
    signaturesAdded().push_back(signature.str());
    try {
        throw;
    } catch (const char* text) {
        stack = cNarrowString(std::string(text ? text : "") + "\n" + signature.str());
    } catch (const cNarrowString& text) {
        stack = cNarrowString(text.str() + "\n" + signature.str());
    } catch (const std::string& text) {
        stack = cNarrowString(text + "\n" + signature.str());
    } catch (const std::exception& error) {
        // The stand-in layers report through standard exceptions.
        stack = cNarrowString(std::string(error.what()) + "\n" + signature.str());
    } catch (...) {
        stack = cNarrowString(stack.str() + "\n" + signature.str());
    }
    showErrorCallStack(stack, "Error call stack:");
}

cRerode::cRerode(const cNarrowString& dataFolder, platform::cWindow* window)
{
    g_engine = this;
    try {
        createManagers(dataFolder, window);
    } catch (...) {
        reportError(constructorSignature);
    }
}

void cRerode::createManagers(const cNarrowString& dataFolder, platform::cWindow* window)
{
    m_files = std::make_unique<cFileManager>(dataFolder, "qrf");
    m_log = std::make_unique<cLogManager>();
    m_log->getChannel("game", true);
    if (!m_files->getStartNote().empty())
        gameLog(m_files->getStartNote());
    gameLog("Check DirectX version...");
    checkDirectX();
    createLogged("Initializing resource manager...", m_resources);
    registerResourceKinds(*m_resources);
    createLogged("Initializing settings manager...", m_settings);

    gameLog("Initializing graphics...");
    if (!window)
        window = createWindow();
    if (!window)
        return;
    m_graphics = std::make_unique<cGraphics>(window);
    gameLog("  complete.\n");

    createLogged("Initializing sound...", m_sound, static_cast<const void*>(m_graphics->getWindow()));
    createLogged("Initializing input...", m_input);
    createLogged("Initializing timer...", m_timer);
    createLogged("Initializing logic...", m_logic);
}

platform::cWindow* cRerode::createWindow()
{
    try {
        cWideString title;
        uint32_t width = 800;
        uint32_t height = 600;
        m_settings->getWString(L"Game", L"window_title", title);
        m_settings->getUInt(L"Graphics", L"width", width);
        m_settings->getUInt(L"Graphics", L"height", height);
        fitWindowToDisplay(*m_settings, width, height);
        platform::setDisplayErrorReport([](const std::string& text) { gameLog(cNarrowString(text)); });
        m_ownWindow = std::make_unique<platform::cWindow>(title.toNarrow().str(), width, height);
        showProgramIcon(*m_ownWindow);
        return m_ownWindow.get();
    } catch (...) {
        reportError(createWindowSignature);
        return nullptr;
    }
}

cRerode::~cRerode()
{
    try {
        releaseLogged("Release logic...", m_logic);
        releaseLogged("Release timer...", m_timer);
        releaseLogged("Release input...", m_input);
        releaseLogged("Release sound...", m_sound);
        releaseLogged("Release graphics...", m_graphics);
        releaseLogged("Release settings manager...", m_settings);
        releaseLogged("Release resource manager...", m_resources);
        releaseLogged("Release file manager...", m_files);
    } catch (...) {
        reportError(destructorSignature);
    }
    platform::setDisplayErrorReport(nullptr);
    m_log.reset();
    m_ownWindow.reset();
    // No pointer to a destroyed engine is left behind.
    if (g_engine == this)
        g_engine = nullptr;
}

bool cRerode::isStarted() const
{
    return m_logic != nullptr;
}

void cRerode::process()
{
    try {
        platform::Message message;
        for (;;) {
            if (platform::peekMessage(message)) {
                // The quit code is not the program's: it ends failed only after an error call stack.
                if (message.message == platform::msgQuit)
                    return;
                handleMessage(message);
            } else if (m_logic) {
                m_logic->tick();
            }
        }
    } catch (...) {
        reportError(processSignature);
    }
}

void cRerode::handleMessage(const platform::Message& message)
{
    try {
        wndProc(message);
    } catch (...) {
        reportError(wndProcSignature);
    }
}

int64_t cRerode::wndProc(const platform::Message& message)
{
    if (m_messageHook) {
        bool passOn = true;
        const int64_t result = m_messageHook(message.message, message.wParam, message.lParam, passOn);
        if (!passOn)
            return result;
    }
    switch (message.message) {
    case platform::msgActivate:
        if (message.wParam == platform::activeActive || message.wParam == platform::activeClick) {
            if (m_input) {
                m_applicationActive = true;
                m_input->acquire();
            }
            if (message.window)
                message.window->restoreOrRaise();
        } else if (message.wParam == platform::activeInactive && m_input) {
            m_applicationActive = false;
            m_input->unacquire();
        }
        return 0;
    case platform::msgActivateApp:
        if (m_input) {
            m_applicationActive = message.wParam == 1;
            m_applicationActive ? m_input->acquire() : m_input->unacquire();
        }
        return 0;
    case platform::msgDestroy: platform::postQuitMessage(0); return 0;
    case platform::msgChar:
        // The game reads typed text as bytes of its keyboard code page.
        if (m_input)
            m_input->addTypedChar(
                platform::codePageFromUtf16(getKeyboardCodePage(), static_cast<char16_t>(message.wParam)));
        return 0;
    case platform::msgSysKeyDown:
    case platform::msgSysKeyUp:
        if (message.wParam == platform::vkAlt)
            return 0;
        return platform::defaultHandling(message);
    case platform::msgSysChar: return 0;
    case platform::msgMouseMove:
        // The game draws its own cursor while it is in front.
        platform::setCursorVisible(!m_applicationActive);
        return 0;
    default: return platform::defaultHandling(message);
    }
}
