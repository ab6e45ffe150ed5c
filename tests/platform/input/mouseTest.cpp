/*
 * Tests cMouse and cursorPosition() with SDL events pushed into the queue; the fixture acquires
 * the mouse first. Button events become press and release records at kMouseButtonOffset plus a
 * button index, while readState() sums motion and wheel since the previous call and keeps held
 * buttons. Focus loss and unacquiring behave as they do for the keyboard.
 */
#include "inputEvents.h"
#include "platform/input/cMouse.h"
#include "platform/input/cursorPosition.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace inputtest;

namespace {

struct MouseTest : ::testing::Test {
    cMouse mouse;
    MouseTest()
    {
        mouse.setBufferSize(1024);
        mouse.acquire();
    }
    ~MouseTest() override { drainQueue(); }

    std::vector<InputRecord> readAll()
    {
        std::vector<InputRecord> records(1024);
        uint32_t count = 1024;
        EXPECT_EQ(mouse.read(records.data(), count), InputResult::ok);
        records.resize(count);
        return records;
    }
};

} // namespace

TEST_F(MouseTest, ButtonsArriveAsOffsetsOfTheGamesButtonNumbers)
{
    const struct {
        uint8_t sdl;
        uint32_t button;
    } cases[] = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2},
        {SDL_BUTTON_X1, 3},   {SDL_BUTTON_X2, 4},    {SDL_BUTTON_X2 + 3, 7},
    };
    // SDL numbers buttons from 1 and the index runs from 0, so SDL_BUTTON_X2 + 3 gives index 7,
    // the last; one more has no index and adds no record.
    for (const auto& c : cases) {
        pushButton(c.sdl, true);
        pushButton(c.sdl, false);
        const auto records = readAll();
        ASSERT_EQ(records.size(), 2u) << int(c.sdl);
        EXPECT_EQ(records[0].offset, kMouseButtonOffset + c.button);
        EXPECT_EQ(records[0].data, kInputPressed);
        EXPECT_EQ(records[1].offset, kMouseButtonOffset + c.button);
        EXPECT_EQ(records[1].data, 0u);
    }
    pushButton(SDL_BUTTON_X2 + 4, true); // a ninth button has no place
    EXPECT_TRUE(readAll().empty());
}

TEST_F(MouseTest, StateSumsMotionAndWheelSinceTheLastRead)
{
    MouseState state;
    // This first read clears whatever was summed before the test's events.
    ASSERT_EQ(mouse.readState(state), InputResult::ok);

    pushMotion(10, 20, 3, 4);
    pushMotion(12, 22, -1, 2);
    pushWheel(1);
    pushWheel(2);
    pushWheel(1, /*flipped*/ true);
    pushButton(SDL_BUTTON_RIGHT, true, 12, 22);
    ASSERT_EQ(mouse.readState(state), InputResult::ok);
    // Relative motion is summed, 3 + (-1) = 2 and 4 + 2 = 6; absolute positions play no part.
    EXPECT_EQ(state.x, 2);
    EXPECT_EQ(state.y, 6);
    // Wheel: 1 + 2 - 1 = 2 notches, the flipped event counted against the others.
    EXPECT_EQ(state.wheel, 2 * kWheelNotch) << "away from the user is positive; flipped devices are turned round";
    EXPECT_EQ(state.buttons[1], 0x80);
    EXPECT_EQ(state.buttons[0], 0);

    ASSERT_EQ(mouse.readState(state), InputResult::ok);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.wheel, 0);
    EXPECT_EQ(state.buttons[1], 0x80) << "held buttons stay in the state";
    pushButton(SDL_BUTTON_RIGHT, false, 12, 22);
}

TEST_F(MouseTest, MotionWhileNotAcquiredIsNotCounted)
{
    mouse.unacquire();
    pushMotion(5, 5, 5, 5);
    MouseState state;
    state.x = 99;
    // A refused state read leaves state untouched, and motion while unacquired is not summed after
    // acquiring again.
    EXPECT_EQ(mouse.readState(state), InputResult::notAcquired);
    EXPECT_EQ(state.x, 99);
    mouse.acquire();
    ASSERT_EQ(mouse.readState(state), InputResult::ok);
    EXPECT_EQ(state.x, 0);
}

TEST_F(MouseTest, CursorPositionFollowsTheWindowPixelsSdlReports)
{
    pushMotion(320, 240, 1, 1);
    int32_t x = -1, y = -1;
    // cursorPosition() takes the latest x and y from motion and button events alike.
    ASSERT_TRUE(cursorPosition(x, y));
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    pushButton(SDL_BUTTON_LEFT, true, 0, 599);
    pushButton(SDL_BUTTON_LEFT, false, 0, 599);
    ASSERT_TRUE(cursorPosition(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);
}

TEST_F(MouseTest, LosingTheFocusReportsLostThenNotAcquired)
{
    pushButton(SDL_BUTTON_LEFT, true);
    pushFocusLost();
    MouseState state;
    // The loss shows once as inputLost; the read after it sees notAcquired.
    EXPECT_EQ(mouse.readState(state), InputResult::inputLost);
    uint32_t count = 4;
    InputRecord records[4];
    EXPECT_EQ(mouse.read(records, count), InputResult::notAcquired);
    mouse.acquire();
    ASSERT_EQ(mouse.readState(state), InputResult::ok);
    // The left button's release never came, yet after acquiring again the state shows it up.
    EXPECT_EQ(state.buttons[0], 0);
}
