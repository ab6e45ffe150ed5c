/*
 * Tests cKeyboard against SDL events pushed into the queue, plus the mapping from SDL scancodes to
 * one-byte codes. Each pushed event reaches every acquired keyboard as it is pushed, with no
 * pumping, so a test pushes and then reads at once. A keyboard buffers press and release records
 * for read() and keeps a 256-byte held-key state for readState(); acquisition, focus loss,
 * overflow and flush decide what those calls return.
 */
#include "inputEvents.h"
#include "platform/input/cKeyboard.h"
#include "platform/input/scanCodes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace inputtest;

namespace {

struct KeyboardTest : ::testing::Test {
    cKeyboard keyboard;
    KeyboardTest() { keyboard.setBufferSize(1024); }
    // Nothing pumps the SDL queue, so pushed events stay there until drained here.
    ~KeyboardTest() override { drainQueue(); }

    std::vector<InputRecord> readAll(InputResult expected = InputResult::ok)
    {
        std::vector<InputRecord> records(1024);
        uint32_t count = 1024;
        // count goes in as the room in records and comes back as the number written; the vector is
        // then shrunk to it.
        EXPECT_EQ(keyboard.read(records.data(), count), expected);
        records.resize(count);
        return records;
    }
};

} // namespace

TEST(ScanCodes, SdlKeysMapToSetOneCodes)
{
    // Keypad Enter, right Ctrl and right Alt differ from their main keys only by 0x80: 0x1C and
    // 0x9C, 0x1D and 0x9D, 0x38 and 0xB8.
    const struct {
        SDL_Scancode sdl;
        uint8_t code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_1, 0x02},
        {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_M, 0x32},
        {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F10, 0x44},
        {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_7, 0x47},
        {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_PERIOD, 0x53},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37},
        {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_PAUSE, 0xC5},
        {SDL_SCANCODE_HOME, 0xC7},
        {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_APPLICATION, 0xDD},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_GRAVE, 0x29},
        // keys the game's keyboard has no code for
        {SDL_SCANCODE_F24, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanCodeFromSdl(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    // Values outside SDL's scancode range give 0, as unknown keys do.
    EXPECT_EQ(scanCodeFromSdl(-1), 0);
    EXPECT_EQ(scanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

TEST_F(KeyboardTest, EventsArriveInOrderWithScanCodesAndPressBit)
{
    keyboard.acquire();
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_A, true, /*repeat*/ true);
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_KP_ENTER, true);
    pushKey(SDL_SCANCODE_F24, true); // no code: not buffered

    const auto records = readAll();
    // The auto-repeat press adds no record: the three are A's press, A's release and keypad
    // Enter's press.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].offset, 0x1Eu);
    EXPECT_EQ(records[0].data, kInputPressed);
    EXPECT_EQ(records[1].offset, 0x1Eu);
    EXPECT_EQ(records[1].data, 0u);
    EXPECT_EQ(records[2].offset, 0x9Cu);
    EXPECT_EQ(records[2].data, kInputPressed);
    EXPECT_TRUE(readAll().empty());

    uint8_t keys[256];
    ASSERT_EQ(keyboard.readState(keys), InputResult::ok);
    EXPECT_EQ(keys[0x1E], 0);
    EXPECT_EQ(keys[0x9C], 0x80);
    int down = 0;
    // Only keypad Enter is still held: A was released, and F24 has no code to hold.
    for (uint8_t k : keys)
        down += k != 0;
    EXPECT_EQ(down, 1);
}

TEST_F(KeyboardTest, NothingIsBufferedOrReadWhileNotAcquired)
{
    uint8_t keys[256] = {7};
    uint32_t count = 1024;
    InputRecord record;
    // A refused read sets count to 0.
    EXPECT_EQ(keyboard.read(&record, count), InputResult::notAcquired);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(keyboard.readState(keys), InputResult::notAcquired);
    EXPECT_EQ(keys[0], 7) << "a failed state read leaves the bytes alone";

    pushKey(SDL_SCANCODE_SPACE, true);
    keyboard.acquire();
    // read() buffers only what arrives while acquired, but readState() follows held keys all
    // along.
    EXPECT_TRUE(readAll().empty()) << "events from before the acquisition";
    ASSERT_EQ(keyboard.readState(keys), InputResult::ok);
    EXPECT_EQ(keys[0x39], 0x80) << "the state still knows the key is held";

    keyboard.unacquire();
    EXPECT_EQ(keyboard.read(&record, count), InputResult::notAcquired);
    pushKey(SDL_SCANCODE_SPACE, false);
}

TEST_F(KeyboardTest, OverflowKeepsTheFirstRecordsAndIsReportedOnce)
{
    keyboard.acquire();
    for (int i = 0; i < 600; ++i) {
        pushKey(SDL_SCANCODE_B, true);
        pushKey(SDL_SCANCODE_B, false);
    }
    // 600 press-release pairs make 1200 records; the first 1024 stay, so index 1023 is a release
    // and the 176 after it are gone. Only this read reports the overflow, and the next finds
    // nothing.
    const auto records = readAll(InputResult::bufferOverflow);
    ASSERT_EQ(records.size(), 1024u);
    EXPECT_EQ(records[0].data, kInputPressed);
    EXPECT_EQ(records[1023].data, 0u);
    EXPECT_TRUE(readAll(InputResult::ok).empty());
}

TEST_F(KeyboardTest, PartialReadsAndFlush)
{
    keyboard.acquire();
    for (SDL_Scancode s : {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3})
        pushKey(s, true);
    InputRecord two[2];
    uint32_t count = 2;
    // Reads take the oldest records first and leave the rest: keys 1, 2 and 3 give codes 0x02,
    // 0x03 and 0x04.
    ASSERT_EQ(keyboard.read(two, count), InputResult::ok);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(two[1].offset, 0x03u);
    const auto rest = readAll();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].offset, 0x04u);

    pushKey(SDL_SCANCODE_1, false);
    pushKey(SDL_SCANCODE_2, false);
    // flush() drops the two release records still buffered.
    EXPECT_EQ(keyboard.flush(), InputResult::ok);
    EXPECT_TRUE(readAll().empty());
    pushKey(SDL_SCANCODE_3, false);
}

TEST_F(KeyboardTest, LosingTheFocusReportsLostOnceThenNotAcquired)
{
    keyboard.acquire();
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushFocusLost();
    // Losing the focus drops the acquisition at once; the loss shows as inputLost on the next
    // call, here readState(), and later calls see only notAcquired.
    EXPECT_FALSE(keyboard.isAcquired());
    uint8_t keys[256];
    EXPECT_EQ(keyboard.readState(keys), InputResult::inputLost);
    std::vector<InputRecord> records(4);
    uint32_t count = 4;
    EXPECT_EQ(keyboard.read(records.data(), count), InputResult::notAcquired);

    // Unacquiring (as a deactivated window does) clears the loss as well.
    keyboard.acquire();
    pushFocusLost();
    // Unacquiring after the loss clears it, so this read gives notAcquired rather than inputLost.
    keyboard.unacquire();
    count = 4;
    EXPECT_EQ(keyboard.read(records.data(), count), InputResult::notAcquired);

    keyboard.acquire();
    EXPECT_TRUE(readAll().empty());
    ASSERT_EQ(keyboard.readState(keys), InputResult::ok);
    // Escape's release never arrived, yet the state shows it released once the keyboard is
    // acquired again.
    EXPECT_EQ(keys[0x01], 0) << "keys held when the focus went are released";
}

TEST_F(KeyboardTest, EveryKeyboardSeesEveryEvent)
{
    cKeyboard second;
    second.setBufferSize(8);
    keyboard.acquire();
    second.acquire();
    pushKey(SDL_SCANCODE_TAB, true);
    InputRecord r;
    uint32_t count = 1;
    // Reading from the second keyboard does not take the record from the first; each keeps its own
    // buffer.
    ASSERT_EQ(second.read(&r, count), InputResult::ok);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(r.offset, 0x0Fu);
    EXPECT_EQ(readAll().size(), 1u);
    pushKey(SDL_SCANCODE_TAB, false);
}
