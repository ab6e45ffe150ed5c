/*
 * Checks that cObject's accessors reach the timer, graphics and input managers when they exist,
 * and return zeros and do nothing when they do not. A recording input manager logs each call it
 * receives, so the handlers, key codes and contexts passed on can be compared as text.
 */
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cObject.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "platform/window/cWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class cRecordingInput : public cInputManager {
public:
    void captureInput(cCharHandler, void* context) override { record("capture", 0, context); }
    void bindKey(int32_t code, cKeyHandler, void* context) override { record("bindKey", code, context); }
    void bindMouse(cMouseHandler, void* context) override { record("bindMouse", 0, context); }
    void releaseInputCapture() override { record("release", 0, nullptr); }
    void unbindKey(int32_t code, cKeyHandler, void* context) override { record("unbindKey", code, context); }
    void unbindMouse(cMouseHandler, void* context) override { record("unbindMouse", 0, context); }

private:
    static void record(const char* call, int32_t code, void* context)
    {
        // Logs the call name, the code and whether a context was passed; a null context gives just
        // "unbindMouse 0".
        g_calls.push_back(std::string(call) + " " + std::to_string(code) + (context ? " with context" : ""));
    }
};

void onKey(void*) {}
void onMouse(int32_t, int32_t, void*) {}
void onChar(char16_t, void*) {}

TEST(Object, WithoutManagersEverythingIsZeroAndNothingBreaks)
{
    cObject object;
    EXPECT_EQ(object.getType(), 0);
    EXPECT_FLOAT_EQ(object.getFrameDelta(), 0.0f);
    EXPECT_FLOAT_EQ(object.getCursorPos().x, 0.0f);
    EXPECT_FLOAT_EQ(object.getScreenSize().y, 0.0f);
    // With no input manager, binding and releasing must return quietly.
    object.bindKey(cInputManager::keyReleasedCode(30), onKey, nullptr);
    object.releaseInputCapture();
}

TEST(Object, AccessorsReachTheManagers)
{
    uint32_t now = 5000;
    platform::setMillisecondSource([&] { return now; });
    {
        cTimer timer;
        // At a second speed of 0.5 over a 20 ms step, the frame delta is 0.02 s and the scaled
        // delta 0.01 s.
        timer.setSecondSpeed(0.5f);
        now += 20;
        timer.update();
        platform::cWindow window("object test", 800, 600);
        cGraphics graphics(&window);
        cRecordingInput input;
        int context = 0;

        cObject object;
        EXPECT_FLOAT_EQ(object.getFrameDelta(), 0.02f);
        EXPECT_FLOAT_EQ(object.getScaledFrameDelta(), 0.01f);
        EXPECT_FLOAT_EQ(object.getScreenSize().x, static_cast<float>(graphics.getWidth()));
        EXPECT_FLOAT_EQ(object.getScreenSize().y, static_cast<float>(graphics.getHeight()));
        EXPECT_FLOAT_EQ(object.getCursorPos().x, input.getCursorPos().x);

        g_calls.clear();
        object.captureInput(onChar, &context);
        object.bindKey(cInputManager::keyPressedCode(30), onKey, &context);
        object.bindMouse(onMouse, &context);
        object.unbindKey(cInputManager::keyPressedCode(30), onKey, &context);
        // A null context is passed on as null, so its log entry has no context suffix.
        object.unbindMouse(onMouse, nullptr);
        object.releaseInputCapture();
        // One entry per call, in call order, each with the key code it received.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"capture 0 with context", "bindKey 286 with context",
                                                     "bindMouse 0 with context", "unbindKey 286 with context",
                                                     "unbindMouse 0", "release 0"}));
    }
    // Clears the test's source once the managers in the block are gone.
    platform::setMillisecondSource({});
}

} // namespace
