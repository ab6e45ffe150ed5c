#pragma once
// The engine's keyboard and mouse reader: buffered device events become event codes
// whose bound handlers run once per frame, in event order.
//
// Event codes: 0-255 key released (scan code), 256-511 key pressed (256 + scan code),
// 512-519 mouse button released, 520-527 pressed (512 and 520: left button),
// 528/529 horizontal/vertical motion and 530 wheel (these reach the mouse handlers only).
// The left button's press and release first take the pointer's route (pointerRoute.h),
// and the Escape key's press the Escape route (escapeRoute.h); each delivers its event
// to one receiver, and the game binds no handler of its own to them. Enter's press goes
// the Escape route too, to the receiver's default button, and its bindings as well.
// A key pressed while Alt is held is the combination's (Alt+Enter switches the
// display): neither its press nor its release reaches a route or a binding.
#include "engine/base/cPoint.h"
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/input/cKeyboardLayoutUser.h"
#include "engine/input/cPressRoutes.h"
#include "engine/input/inputHandlers.h"
#include "platform/input/inputTypes.h"
#include "platform/input/scanCodes.h"

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class cInputDevice;
class cKeyboard;
class cMouse;
} // namespace platform

// One bound handler: the triple (event code, handler, context).
template <class H>
struct cInputBinding {
    int32_t code = 0;
    H handler = nullptr;
    void* context = nullptr;

    bool operator==(const cInputBinding&) const = default;
};

using cKeyBinding = cInputBinding<cKeyHandler>;
using cMouseBinding = cInputBinding<cMouseHandler>;

class cInputManager : public cSingleton<cInputManager> {
public:
    static constexpr int32_t kScanCodeCount = 256;
    static constexpr int32_t kMouseButtonCount = static_cast<int32_t>(platform::kMouseButtonCount);
    static constexpr int32_t kKeyReleased = 0;
    static constexpr int32_t kKeyPressed = kKeyReleased + kScanCodeCount;
    static constexpr int32_t kMouseReleased = kKeyPressed + kScanCodeCount;
    static constexpr int32_t kMousePressed = kMouseReleased + kMouseButtonCount;
    static constexpr int32_t kMouseMoveX = kMousePressed + kMouseButtonCount;
    static constexpr int32_t kMouseMoveY = kMouseMoveX + 1;
    static constexpr int32_t kMouseWheel = kMouseMoveY + 1;
    static constexpr int32_t kEventCodeCount = kMouseWheel + 1;
    // The codes of one key (by scan code) or mouse button (0 is the left one).
    static constexpr int32_t keyReleasedCode(int32_t scanCode) { return kKeyReleased + scanCode; }
    static constexpr int32_t keyPressedCode(int32_t scanCode) { return kKeyPressed + scanCode; }
    static constexpr int32_t mouseReleasedCode(int32_t button) { return kMouseReleased + button; }
    static constexpr int32_t mousePressedCode(int32_t button) { return kMousePressed + button; }
    static constexpr uint32_t kBufferSize = 1024;

    // The routes of the left button, Escape and Enter (null: those go nowhere);
    // they start reset.
    static void setPressRoutes(const cPressRoutes* routes);

    cInputManager();
    ~cInputManager() override;

    // Codes outside 0 to kEventCodeCount - 1 are ignored; a null handler binds nothing; nor
    // do the codes the pointer and Escape routes take (the left button, Escape's press).
    virtual void bindKey(int32_t code, cKeyHandler handler, void* context);
    // Also drops every queued call of that binding, whatever the handler.
    virtual void unbindKey(int32_t code, cKeyHandler handler, void* context);
    virtual void clearKeyBindings(int32_t code);
    // Every code's bindings and the queue; the mouse handlers stay.
    virtual void clearAllBindings();
    // Takes the mouse's exclusive mode from the display mode again.
    virtual void resetMouseMode();
    // The last capture wins.
    virtual void captureInput(cCharHandler handler, void* context);
    virtual void releaseInputCapture();
    virtual void bindMouse(cMouseHandler handler, void* context);
    virtual void unbindMouse(cMouseHandler handler, void* context);
    // The low byte of a typed character, in the code page of the game's layout.
    virtual void addTypedChar(uint32_t character);
    virtual void poll();
    virtual void flush();
    // Reads the keyboard at most once per frame; codes outside 0-255 are never down.
    virtual bool isKeyDown(int32_t scanCode);
    // A code without a name gets an empty one.
    virtual const cNarrowString& getKeyName(int32_t code);
    virtual bool isMouseExclusive() const;
    virtual void setMouseExclusive(bool exclusive);
    virtual cPoint getCursorPos() const;

    // Both devices are always asked; true only when both succeed.
    bool acquire();
    bool unacquire();

protected:
    // The cursor follows the system's pointer; when false, full screen moves it by the
    // relative motion instead, kept inside the picture.
    bool m_systemCursor = true;

private:
    void prepareKeyNames();
    void initKeyboard();
    void initMouse();
    void readKeyboard();
    // The Alt keys as they were before the first of the count buffered events.
    void takeAltBefore(uint32_t count);
    void readMouse();
    void readMouseState();
    void dispatchTypedChars();
    // Reads the device's buffered records; 0 when it had to be acquired again.
    uint32_t readDevice(platform::cInputDevice& device, platform::InputRecord* records);
    void recover(platform::cInputDevice& device, platform::InputResult result);
    void queueBindings(int32_t code);

    std::unique_ptr<platform::cKeyboard> m_keyboard;
    std::unique_ptr<platform::cMouse> m_mouse;
    // Not the device's buffer (that holds the events until a poll) but where a poll copies
    // them out to go through them; the mouse's likewise.
    std::array<platform::InputRecord, kBufferSize> m_keyboard_buffer{};
    std::array<platform::InputRecord, kBufferSize> m_mouse_buffer{};
    std::array<char16_t, kBufferSize> m_typed{};
    uint32_t m_typedCount = 0;
    // Each list in the order of binding; a binding is listed once.
    std::array<std::vector<cKeyBinding>, kEventCodeCount> m_bindings;
    std::vector<cMouseBinding> m_mouseHandlers;
    std::vector<cMouseBinding> m_mouseCalls; // the frame's copy, kept for its storage
    std::list<cKeyBinding> m_queue;
    cCharHandler m_receiver = nullptr;
    void* m_receiverContext = nullptr;
    uint8_t m_keyState[kScanCodeCount] = {};
    bool m_keyStateTaken = false;
    // Left and right Alt, as the events read so far leave them.
    bool m_altDown[2] = {false, false};
    // Keys whose press came with Alt held, until they are let go.
    std::array<bool, kScanCodeCount> m_altCombined{};
    std::map<int32_t, cNarrowString> m_keyNames;
    bool m_mouseExclusive = false;
    cPoint m_cursor;
    float m_mouseMul = 1.0f;
    cKeyboardLayoutUser m_layoutUser;
};

// Null before the input manager is made and after it is gone.
cInputManager* getInputManager();

// The press of Escape: the Escape route's code.
inline constexpr int32_t kEscapePressedCode = cInputManager::keyPressedCode(platform::key::escape);
// The presses of Enter and the keypad's Enter: they go the Escape route too, to the
// receiver's default button.
inline constexpr int32_t kEnterPressedCode = cInputManager::keyPressedCode(platform::key::enter);
inline constexpr int32_t kPadEnterPressedCode = cInputManager::keyPressedCode(platform::key::numpadEnter);
