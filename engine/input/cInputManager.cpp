#include "engine/input/cInputManager.h"

#include "engine/graphics/cGraphics.h"
#include "engine/input/keyNames.h"
#include "engine/log/gameLog.h"
#include "engine/settings/cSettingsManager.h"
#include "platform/input/cKeyboard.h"
#include "platform/input/cMouse.h"
#include "platform/input/cursorPosition.h"

#include <algorithm>
#include <vector>

using platform::InputRecord;
using platform::InputResult;

// Bindings in configuration and saved controls hold these numbers.
static_assert(cInputManager::kKeyPressed == 256 && cInputManager::kMouseReleased == 512 &&
              cInputManager::kMousePressed == 520 && cInputManager::kMouseWheel == 530);

namespace {

// Keeps the bind order; binding the same triple again changes nothing.
template <class B>
void addOnce(std::vector<B>& list, const B& binding)
{
    if (std::ranges::find(list, binding) == list.end())
        list.push_back(binding);
}

bool validCode(int32_t code)
{
    return code >= 0 && code < cInputManager::kEventCodeCount;
}

// What the input manager needs of the display; a windowed screen of no size without one.
struct cScreen {
    bool fullscreen = kDefaultFullscreen;
    uint32_t width = 0;
    uint32_t height = 0;
};

cScreen screen()
{
    const cGraphics* graphics = getGraphics();
    if (!graphics)
        return {};
    return {graphics->isFullscreen(), graphics->getWidth(), graphics->getHeight()};
}

// Without the scene's routes those presses go nowhere.
constexpr cPressRoutes noRoutes{[](const cPoint&) {}, [](const cPoint&) {}, [](const cPoint&) {},
                                [] { return false; }, [] { return false; }, [] {}};

// Process-wide, as the routes' own state is: whichever is made first, the
// input manager or the logic manager, they meet.
const cPressRoutes*& installedRoutes()
{
    static const cPressRoutes* routes = &noRoutes;
    return routes;
}

// The left button's one binding: its press and release take the pointer's route.
void routePress(void* input)
{
    installedRoutes()->press(static_cast<cInputManager*>(input)->getCursorPos());
}

void routeRelease(void* input)
{
    installedRoutes()->release(static_cast<cInputManager*>(input)->getCursorPos());
}

// The Escape key's one binding: its press takes the Escape route.
void routeEscape(void*)
{
    installedRoutes()->escape();
}

void routeEnter(void*)
{
    installedRoutes()->enter();
}

} // namespace

cInputManager* getInputManager()
{
    return cInputManager::instance();
}

void cInputManager::setPressRoutes(const cPressRoutes* routes)
{
    installedRoutes() = routes ? routes : &noRoutes;
    installedRoutes()->reset();
}

cInputManager::cInputManager()
{
    installedRoutes()->reset();
    gameLog("  prepare key names");
    prepareKeyNames();
    gameLog("  unbind controls");
    clearAllBindings();
    gameLog("  create DirectInput device");
    gameLog("  init keyboard");
    initKeyboard();
    gameLog("  init mouse");
    initMouse();
    gameLog("  set mouse params");
    const cScreen display = screen();
    m_cursor = cPoint(static_cast<float>(display.width / 2), static_cast<float>(display.height / 2));
    if (cSettingsManager* settings = getSettingsManager())
        settings->getFloat(L"Graphics", L"mouse_mul", m_mouseMul);
    gameLog("  release DirectInput device");
}

cInputManager::~cInputManager()
{
    gameLog("  release keyboard");
    m_keyboard.reset();
    gameLog("  release mouse");
    m_mouse.reset();
}

void cInputManager::prepareKeyNames()
{
    for (const cKeyName& key : kKeyNames)
        m_keyNames.emplace(key.code, cNarrowString(key.name));
}

void cInputManager::initKeyboard()
{
    m_keyboard = std::make_unique<platform::cKeyboard>();
    m_keyboard->setBufferSize(kBufferSize);
}

void cInputManager::initMouse()
{
    m_mouse = std::make_unique<platform::cMouse>();
    m_mouseExclusive = screen().fullscreen;
    m_mouse->setExclusive(m_mouseExclusive);
    m_mouse->setBufferSize(kBufferSize);
}

namespace {

// The left button's press and release go the pointer route, Escape's press the
// Escape route: a binding beside them would act on what their receiver took.
// Enter's press also goes the Escape route, to its receiver's default button;
// the player-setup page's small panels bind it themselves.
bool ownedByARoute(int32_t code)
{
    return code == cInputManager::kMousePressed || code == cInputManager::kMouseReleased || code == kEscapePressedCode;
}

} // namespace

void cInputManager::bindKey(int32_t code, cKeyHandler handler, void* context)
{
    if (handler && validCode(code) && !ownedByARoute(code))
        addOnce(m_bindings[static_cast<size_t>(code)], {code, handler, context});
}

void cInputManager::unbindKey(int32_t code, cKeyHandler handler, void* context)
{
    if (!validCode(code))
        return;
    const cKeyBinding binding{code, handler, context};
    if (handler)
        std::erase(m_bindings[static_cast<size_t>(code)], binding);
    m_queue.remove(binding);
}

void cInputManager::clearKeyBindings(int32_t code)
{
    if (!validCode(code))
        return;
    m_bindings[static_cast<size_t>(code)].clear();
    m_queue.remove_if([code](const cKeyBinding& b) { return b.code == code; });
}

void cInputManager::clearAllBindings()
{
    for (auto& set : m_bindings)
        set.clear();
    m_queue.clear();
}

void cInputManager::resetMouseMode()
{
    m_mouse->unacquire();
    m_mouse->setExclusive(screen().fullscreen);
    m_mouse->setBufferSize(kBufferSize);
    m_mouse->acquire();
}

void cInputManager::captureInput(cCharHandler handler, void* context)
{
    m_receiver = handler;
    m_receiverContext = context;
}

void cInputManager::releaseInputCapture()
{
    m_receiver = nullptr;
    m_receiverContext = nullptr;
}

void cInputManager::bindMouse(cMouseHandler handler, void* context)
{
    // Every frame calls each mouse handler, so a null one is never stored.
    if (handler)
        addOnce(m_mouseHandlers, {0, handler, context});
}

void cInputManager::unbindMouse(cMouseHandler handler, void* context)
{
    std::erase(m_mouseHandlers, cMouseBinding{0, handler, context});
}

void cInputManager::addTypedChar(uint32_t character)
{
    ::activateKeyboardLayout();
    const char16_t unit = toWideChar(static_cast<uint8_t>(character & 0xFF));
    if (m_typedCount < kBufferSize)
        m_typed[m_typedCount++] = unit;
}

void cInputManager::poll()
{
    m_queue.clear();
    dispatchTypedChars();
    readKeyboard();
    readMouse();
    readMouseState();
    while (!m_queue.empty()) {
        const cKeyBinding call = m_queue.front();
        call.handler(call.context);
        // A handler that unbound itself has already taken its entries out.
        if (!m_queue.empty() && m_queue.front() == call)
            m_queue.pop_front();
    }
    m_queue.clear();
    installedRoutes()->refreshHover(m_cursor);
    m_keyStateTaken = false;
}

void cInputManager::flush()
{
    m_typedCount = 0;
    m_altCombined.fill(false);
    m_keyboard->flush();
    m_mouse->flush();
}

bool cInputManager::isKeyDown(int32_t scanCode)
{
    if (scanCode < 0 || scanCode >= kScanCodeCount)
        return false;
    if (!m_keyStateTaken) {
        std::fill(std::begin(m_keyState), std::end(m_keyState), uint8_t(0));
        m_keyboard->readState(m_keyState);
        m_keyStateTaken = true;
    }
    return (m_keyState[scanCode] & 0x80) != 0;
}

const cNarrowString& cInputManager::getKeyName(int32_t code)
{
    return m_keyNames[code];
}

bool cInputManager::isMouseExclusive() const
{
    return m_mouseExclusive;
}

void cInputManager::setMouseExclusive(bool exclusive)
{
    if (exclusive == m_mouseExclusive)
        return;
    m_mouseExclusive = exclusive;
    m_mouse->unacquire();
    m_mouse->setExclusive(exclusive);
    m_mouse->acquire();
}

cPoint cInputManager::getCursorPos() const
{
    return m_cursor;
}

bool cInputManager::acquire()
{
    const bool keyboard = m_keyboard->acquire();
    const bool mouse = m_mouse->acquire();
    return keyboard && mouse;
}

bool cInputManager::unacquire()
{
    const bool keyboard = m_keyboard->unacquire();
    const bool mouse = m_mouse->unacquire();
    return keyboard && mouse;
}

void cInputManager::dispatchTypedChars()
{
    ::activateKeyboardLayout();
    // The receiver may release the capture from inside its own call.
    for (uint32_t i = 0; i < m_typedCount && m_receiver; ++i)
        m_receiver(m_typed[i], m_receiverContext);
    m_typedCount = 0;
}

// A device that lost its acquisition (the window went to the background) is taken back,
// as one that was never acquired is; the frame has no events from it.
void cInputManager::recover(platform::cInputDevice& device, InputResult result)
{
    if (result == InputResult::notAcquired || result == InputResult::inputLost)
        device.acquire();
}

uint32_t cInputManager::readDevice(platform::cInputDevice& device, InputRecord* records)
{
    uint32_t count = kBufferSize;
    const InputResult result = device.read(records, count);
    if (platform::succeeded(result))
        return std::min(count, kBufferSize);
    recover(device, result);
    return 0;
}

void cInputManager::queueBindings(int32_t code)
{
    for (const cKeyBinding& binding : m_bindings[static_cast<size_t>(code)])
        m_queue.push_back(binding);
}

namespace {

bool isAlt(int32_t scanCode)
{
    return scanCode == platform::key::leftAlt || scanCode == platform::key::rightAlt;
}

} // namespace

void cInputManager::takeAltBefore(uint32_t count)
{
    // The state read now already holds the whole buffer: an Alt key that
    // changes in it was, before its first event, the other way round.
    bool held[2] = {isKeyDown(platform::key::leftAlt), isKeyDown(platform::key::rightAlt)};
    bool seen[2] = {false, false};
    for (uint32_t i = 0; i < count; ++i) {
        const InputRecord& record = m_keyboard_buffer[i];
        const int32_t scanCode = static_cast<int32_t>(record.offset);
        if (record.offset >= static_cast<uint32_t>(kScanCodeCount) || !isAlt(scanCode))
            continue;
        const size_t side = scanCode == platform::key::leftAlt ? 0 : 1;
        if (!seen[side])
            held[side] = (record.data & platform::kInputPressed) == 0;
        seen[side] = true;
    }
    m_altDown[0] = held[0];
    m_altDown[1] = held[1];
}

void cInputManager::readKeyboard()
{
    const uint32_t count = readDevice(*m_keyboard, m_keyboard_buffer.data());
    // Alt is followed through the buffer in order: a key that comes while it
    // is held belongs to the Alt combination (Alt+Enter switches the display),
    // never to the game as the plain key, however the events share a frame.
    takeAltBefore(count);
    for (uint32_t i = 0; i < count; ++i) {
        const InputRecord& record = m_keyboard_buffer[i];
        if (record.offset >= static_cast<uint32_t>(kScanCodeCount))
            continue;
        const int32_t scanCode = static_cast<int32_t>(record.offset);
        const bool pressed = (record.data & platform::kInputPressed) != 0;
        const int32_t code = pressed ? keyPressedCode(scanCode) : keyReleasedCode(scanCode);
        if (isAlt(scanCode)) {
            m_altDown[scanCode == platform::key::leftAlt ? 0 : 1] = pressed;
        } else {
            // A key pressed with Alt lets go as part of the combination too.
            bool& combined = m_altCombined[static_cast<size_t>(scanCode)];
            if (pressed)
                combined = m_altDown[0] || m_altDown[1] || (record.data & platform::kInputWithAlt) != 0;
            const bool skip = combined;
            if (!pressed)
                combined = false;
            if (skip)
                continue;
        }
        if (code == kEscapePressedCode)
            m_queue.push_back({code, &routeEscape, this});
        else if (code == kEnterPressedCode || code == kPadEnterPressedCode)
            m_queue.push_back({code, &routeEnter, this});
        queueBindings(code);
    }
}

void cInputManager::readMouse()
{
    const uint32_t count = readDevice(*m_mouse, m_mouse_buffer.data());
    for (uint32_t i = 0; i < count; ++i) {
        const InputRecord& record = m_mouse_buffer[i];
        const uint32_t first = platform::kMouseButtonOffset;
        if (record.offset < first || record.offset >= first + platform::kMouseButtonCount)
            continue;
        const int32_t button = static_cast<int32_t>(record.offset - first);
        const bool pressed = (record.data & platform::kInputPressed) != 0;
        const int32_t code = pressed ? mousePressedCode(button) : mouseReleasedCode(button);
        if (code == kMousePressed || code == kMouseReleased)
            m_queue.push_back({code, pressed ? &routePress : &routeRelease, this});
        queueBindings(code);
    }
}

void cInputManager::readMouseState()
{
    platform::MouseState state;
    const InputResult result = m_mouse->readState(state);
    if (!platform::succeeded(result)) {
        recover(*m_mouse, result);
        return;
    }

    const cScreen display = screen();
    if (!display.fullscreen || m_systemCursor) {
        // The system's pointer comes in window points; full screen scales the picture.
        int32_t x = 0, y = 0;
        if (platform::cursorPosition(x, y)) {
            if (const cGraphics* graphics = getGraphics())
                graphics->getDisplay().windowToClient(x, y);
            m_cursor = cPoint(static_cast<float>(x), static_cast<float>(y));
        }
    } else {
        m_cursor.x =
            std::clamp(m_cursor.x + static_cast<float>(state.x) * m_mouseMul, 0.0f, static_cast<float>(display.width));
        m_cursor.y =
            std::clamp(m_cursor.y + static_cast<float>(state.y) * m_mouseMul, 0.0f, static_cast<float>(display.height));
    }

    // Handlers may unbind themselves while they run: the calls go to a copy,
    // whose storage is kept between frames (a nested poll takes fresh storage).
    std::vector<cMouseBinding> calls;
    calls.swap(m_mouseCalls);
    calls.assign(m_mouseHandlers.begin(), m_mouseHandlers.end());
    for (const cMouseBinding& h : calls) {
        h.handler(kMouseMoveX, state.x, h.context);
        h.handler(kMouseMoveY, state.y, h.context);
        h.handler(kMouseWheel, state.wheel, h.context);
    }
    calls.clear();
    calls.swap(m_mouseCalls);
}
