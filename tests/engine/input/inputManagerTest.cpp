/*
 * Tests the input manager: its single instance, its logged start and end steps, and how each poll
 * turns queued SDL events into calls of key bindings, mouse handlers and the typed-character
 * receiver. Probes write every call into one shared log, so each test compares that log with the
 * calls expected in order. The fixture writes the config files, then creates the file, resource
 * and settings managers, and destroys them in reverse order. The input manager is created last by
 * start(), and some tests first create a window-less graphics manager for its screen size and
 * full-screen flag.
 */
#include "engine/base/errors.h"
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/directXError.h"
#include "engine/input/cInputManager.h"
#include "engine/log/cLogManager.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "platform/input/inputEvents.h"
#include "platform/input/scanCodes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace filetest;
using namespace inputtest;

namespace {

// A handler's context: calls are written to a log shared by every probe of a test.
struct cProbe {
    // Points to the fixture's log, so probes can be copied and still all write to one vector.
    std::vector<std::string>* log;
    std::string name;
    // Runs after the call is logged, so a handler can change bindings from inside its own call.
    std::function<void()> action = {};
};

// Form of a key-binding handler. It logs only the probe's name.
void keyCall(void* context)
{
    auto* probe = static_cast<cProbe*>(context);
    probe->log->push_back(probe->name);
    if (probe->action)
        probe->action();
}

// Form of a mouse handler. It logs name, code and value; for example, motion with dx 2 logs "mouse
// 528=2", since 528, 529 and 530 carry x, y and wheel in these tests.
void mouseCall(int32_t code, int32_t value, void* context)
{
    auto* probe = static_cast<cProbe*>(context);
    probe->log->push_back(probe->name + " " + std::to_string(code) + "=" + std::to_string(value));
    if (probe->action)
        probe->action();
}

// Form of a character receiver. It logs the UTF-16 unit in decimal, e.g. 104 for 'h'.
void charCall(char16_t unit, void* context)
{
    auto* probe = static_cast<cProbe*>(context);
    probe->log->push_back(probe->name + " " + std::to_string(static_cast<int>(unit)));
    if (probe->action)
        probe->action();
}

constexpr int32_t keyA = platform::key::a;
// Set-1 codes of the B, C and D keys.
constexpr int32_t keyB = 0x30, keyC = 0x2E, keyD = 0x20;
// Binding code for a key's press, and up() gives its release code. Both come from cInputManager,
// so they follow its code layout.
constexpr int32_t down(int32_t scanCode)
{
    return cInputManager::keyPressedCode(scanCode);
}
constexpr int32_t up(int32_t scanCode)
{
    return cInputManager::keyReleasedCode(scanCode);
}

class InputManagerTest : public FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        // mouse_mul=2.0 doubles relative motion in the old-system tests. 640x480 gives the
        // full-screen centre (320, 240) and the clamp edges.
        writeBytes(data("Config/Config.ini"),
                   iniBytes("[Game]\napp_folder=\"Oven Rush\"\n[Graphics]\nmouse_mul=2.0\nwidth=640\nheight=480\n"));
        writeBytes(data("Config/language.ini"), iniBytes("[Localization]\nCodePage=1252\nLanguage=\"00000409\"\n"));
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        m_settings = std::make_unique<cSettingsManager>();
        drainQueue();
    }
    void TearDown() override
    {
        // Input is destroyed first and files last, the reverse of creation, so each manager goes
        // before those made ahead of it.
        m_input.reset();
        m_graphics.reset();
        m_settings.reset();
        m_resources.reset();
        m_files.reset();
        drainQueue();
    }
    // T lets a test start a subclass such as cOldSystemInput. acquire() runs before the test
    // pushes any event.
    template <class T = cInputManager>
    cInputManager& start()
    {
        m_input = std::make_unique<T>();
        m_input->acquire();
        return *m_input;
    }
    // The display the input manager reads; the window itself is not needed for it.
    void startGraphics(bool fullscreen)
    {
        // The flag is set before cGraphics is constructed, because construction reads the
        // settings.
        m_settings->setBool(L"Graphics", L"fullscreen", fullscreen);
        m_graphics = std::make_unique<cGraphics>(nullptr);
    }
    cProbe probe(const std::string& name) { return cProbe{&m_log, name}; }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
    std::unique_ptr<cGraphics> m_graphics;
    std::unique_ptr<cInputManager> m_input;
    std::vector<std::string> m_log;
};

// A system whose pointer is hidden in full screen: the cursor moves by relative motion.
class cOldSystemInput : public cInputManager {
public:
    // Clearing m_systemCursor makes full screen move the cursor by scaled relative motion, clamped
    // to the screen.
    cOldSystemInput() { m_systemCursor = false; }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(InputManagerTest, OneInstanceReachedThroughItsAccessor)
{
    EXPECT_EQ(getInputManager(), nullptr);
    cInputManager& input = start();
    EXPECT_EQ(getInputManager(), &input);
    // The second instance throws in its constructor and leaves the first registered. Resetting the
    // first clears the accessor.
    EXPECT_EQ(thrownText([] { cInputManager second; }), "Object already exist.");
    EXPECT_EQ(getInputManager(), &input);
    m_input.reset();
    EXPECT_EQ(getInputManager(), nullptr);
}

TEST_F(InputManagerTest, StartAndEndAreLoggedStepByStep)
{
    {
        cLogManager logs;
        start();
        m_input.reset();
    }
    const std::string log = readBytes(m_folder / "common/game.log");
    size_t at = 0;
    for (const char* step :
         {"  prepare key names", "  unbind controls", "  create DirectInput device", "  init keyboard", "  init mouse",
          "  set mouse params", "  release DirectInput device", "  release keyboard", "  release mouse"}) {
        // Each search resumes after the previous match, so the steps must appear in this order.
        at = log.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << " in order in:\n" << log;
    }
}

TEST_F(InputManagerTest, KeyAndButtonEdgesRunTheirBindingsInEventOrder)
{
    cInputManager& input = start();
    const struct {
        int32_t code;
        const char* name;
    } bindings[] = {
        {down(keyA), "A down"},
        {up(keyA), "A up"},
        {down(platform::key::numpadEnter), "pad enter down"},
        // The routes' own codes take no binding: the pointer route has the left
        // button, the Escape route Escape's press.
        {cInputManager::kMousePressed, "left down"},
        {cInputManager::kMouseReleased, "left up"},
        {kEscapePressedCode, "escape down"},
        {cInputManager::mousePressedCode(1), "right down"},
        {cInputManager::mouseReleasedCode(2), "middle up"},
    };
    std::vector<cProbe> probes;
    probes.reserve(std::size(bindings));
    for (const auto& b : bindings) {
        probes.push_back(probe(b.name));
        // &probes.back() stays valid because reserve() made room for every binding, so push_back
        // never reallocates.
        input.bindKey(b.code, keyCall, &probes.back());
    }

    // Buttons come before keys here, but keyboard events run first.
    pushButton(SDL_BUTTON_LEFT, true);
    pushButton(SDL_BUTTON_RIGHT, true);
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_KP_ENTER, true);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushButton(SDL_BUTTON_LEFT, false);
    pushButton(SDL_BUTTON_MIDDLE, true);
    pushButton(SDL_BUTTON_MIDDLE, false);
    input.poll();
    // Left press, left release and Escape's press belong to their routes and run no binding. The
    // middle press has no binding either, so only five calls appear.
    EXPECT_EQ(m_log, (Log{"A down", "A up", "pad enter down", "right down", "middle up"}));

    m_log.clear();
    input.poll();
    EXPECT_TRUE(m_log.empty()) << "each event runs its bindings once";
}

TEST_F(InputManagerTest, BindingsRunOnceEachInTheOrderTheyWereBound)
{
    cInputManager& input = start();
    cProbe pair[2] = {probe("first"), probe("second")};
    cProbe* low = &pair[0];
    cProbe* high = &pair[1];
    low->name = "low";
    high->name = "high";

    // high is bound first, then low twice and once with a null handler. Neither the duplicate nor
    // the null handler adds a call.
    input.bindKey(down(keyA), keyCall, high);
    input.bindKey(down(keyA), keyCall, low);
    input.bindKey(down(keyA), keyCall, low);
    input.bindKey(down(keyA), nullptr, low);
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"high", "low"})) << "stored once, run in the order of binding, not of address";

    m_log.clear();
    input.unbindKey(down(keyA), keyCall, low);
    // The release puts the key up again, so the following press is a fresh press edge for this
    // poll.
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"high"})) << "one unbind removes a twice-bound handler";

    m_log.clear();
    input.clearKeyBindings(down(keyA));
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(InputManagerTest, CodesOutsideTheTablesAreIgnored)
{
    cInputManager& input = start();
    cProbe p = probe("p");
    // Negative, one-past-the-end and huge codes are passed to bind, unbind and clear, and must all
    // be ignored.
    for (int32_t code : {-1, -256, cInputManager::kEventCodeCount, 100000}) {
        input.bindKey(code, keyCall, &p);
        input.unbindKey(code, keyCall, &p);
        input.clearKeyBindings(code);
    }
    for (int32_t scanCode : {-1, 256, 1 << 20})
        EXPECT_FALSE(input.isKeyDown(scanCode)) << scanCode;
    // kMouseWheel is the last valid code, so this binding is stored, yet wheel input still calls
    // no key binding.
    input.bindKey(cInputManager::kMouseWheel, keyCall, &p); // the last code is a code
    pushWheel(1);
    input.poll();
    EXPECT_TRUE(m_log.empty()) << "motion and wheel reach mouse handlers only";
}

TEST_F(InputManagerTest, HandlersMayUnbindWhileCallsAreQueued)
{
    cInputManager& input = start();
    cProbe self = probe("self");
    // self unbinds itself during its own call, so the second A press queued in the same poll finds
    // no binding.
    self.action = [&] { input.unbindKey(down(keyA), keyCall, &self); };
    cProbe clearer = probe("clearer");
    // clearer removes A's release bindings while that release is still queued.
    clearer.action = [&] { input.clearKeyBindings(up(keyA)); };
    cProbe release = probe("release");
    input.bindKey(down(keyA), keyCall, &self);
    input.bindKey(down(keyB), keyCall, &clearer);
    input.bindKey(up(keyA), keyCall, &release);

    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_B, true);
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"self", "clearer"})) << "neither the second press nor the cleared release runs";

    m_log.clear();
    cProbe wiper = probe("wiper");
    // wiper clears every key binding while D's press is still queued, so release is not called for
    // D.
    wiper.action = [&] { input.clearAllBindings(); };
    cProbe mouse = probe("mouse");
    input.bindKey(down(keyC), keyCall, &wiper);
    input.bindKey(down(keyD), keyCall, &release);
    input.bindMouse(mouseCall, &mouse);
    pushKey(SDL_SCANCODE_C, true);
    pushKey(SDL_SCANCODE_D, true);
    input.poll();
    // Each poll calls the mouse handlers with codes 528, 529 and 530 before any key binding runs.
    // clearAllBindings leaves those handlers in place.
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0", "wiper"}));
    m_log.clear();
    input.poll();
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0"})) << "the mouse handlers stay";
}

TEST_F(InputManagerTest, TypedCharactersGoFirstToTheLastReceiver)
{
    cInputManager& input = start();
    cProbe old = probe("old"), edit = probe("edit"), mouse = probe("mouse"), key = probe("key");
    // Two receivers are captured, and only the one captured last gets the units.
    input.captureInput(charCall, &old);
    input.captureInput(charCall, &edit);
    input.bindMouse(mouseCall, &mouse);
    input.bindKey(down(keyA), keyCall, &key);

    pushKey(SDL_SCANCODE_A, true);
    input.addTypedChar('h');
    input.addTypedChar(0x1E8); // only the low byte is the character
    // 0x80 comes out as 8364: bytes are converted through code page 1252, set in language.ini,
    // where 0x80 is the euro sign.
    input.addTypedChar(0x80);
    pushMotion(5, 5, 2, -3);
    input.poll();
    // Within a poll, typed units go first, then the mouse handlers, then key bindings, whatever
    // order they were queued in.
    EXPECT_EQ(m_log, (Log{"edit 104", "edit 232", "edit 8364", "mouse 528=2", "mouse 529=-3", "mouse 530=0", "key"}));

    m_log.clear();
    // 'x' is dropped by the first poll with no receiver. Capturing again before the next poll
    // delivers nothing from it.
    input.releaseInputCapture();
    input.unbindMouse(mouseCall, &mouse);
    input.addTypedChar('x');
    input.poll();
    input.captureInput(charCall, &edit);
    input.poll();
    EXPECT_TRUE(m_log.empty()) << "the buffer is emptied every frame, also with no receiver";
}

TEST_F(InputManagerTest, TheTypedBufferHolds1024UnitsAFrame)
{
    cInputManager& input = start();
    size_t received = 0;
    input.captureInput([](char16_t, void* count) { ++*static_cast<size_t*>(count); }, &received);
    // 1025 units are added; the last one exceeds the 1024-unit buffer and is lost.
    for (int i = 0; i < 1025; ++i)
        input.addTypedChar('a');
    input.poll();
    EXPECT_EQ(received, 1024u);

    // A receiver that lets go in its own call gets no more units.
    cProbe edit = probe("edit");
    // The receiver releases capture during its first unit, so 'b' is never delivered.
    edit.action = [&] { input.releaseInputCapture(); };
    input.captureInput(charCall, &edit);
    input.addTypedChar('a');
    input.addTypedChar('b');
    input.poll();
    EXPECT_EQ(m_log, (Log{"edit 97"}));
}

TEST_F(InputManagerTest, EveryMouseHandlerGetsMotionAndWheelEachFrame)
{
    cInputManager& input = start();
    cProbe one = probe("one"), two = probe("two");
    two.action = [&] { input.unbindMouse(mouseCall, &two); };
    input.bindMouse(mouseCall, &one);
    input.bindMouse(mouseCall, &two);
    // A null handler is not added, so only one and two are called.
    input.bindMouse(nullptr, &one);

    pushMotion(10, 10, 4, 1);
    pushMotion(12, 8, -1, -2);
    pushWheel(-1);
    input.poll();
    // Motion events of a frame add up: dx 4 + (-1) = 3 and dy 1 + (-2) = -1. A wheel step of -1
    // arrives as -120.
    EXPECT_EQ(m_log, (Log{"one 528=3", "one 529=-1", "one 530=-120", "two 528=3", "two 529=-1", "two 530=-120"}))
        << "in the order of binding; the set is copied before the calls, so unbinding inside one is safe";

    m_log.clear();
    input.poll();
    // With no events the deltas are 0. two unbound itself during the first poll and gets no more
    // calls.
    EXPECT_EQ(m_log, (Log{"one 528=0", "one 529=0", "one 530=0"}));
}

TEST_F(InputManagerTest, WindowedCursorFollowsThePointer)
{
    cInputManager& input = start();
    // In a window the cursor takes the pointer's absolute position (120, 45), not the relative
    // motion (3, 3).
    pushMotion(120, 45, 3, 3);
    input.poll();
    EXPECT_FLOAT_EQ(input.getCursorPos().x, 120.0f);
    EXPECT_FLOAT_EQ(input.getCursorPos().y, 45.0f);
}

TEST_F(InputManagerTest, FullScreenStartsWithTheCursorInTheMiddleAndAnExclusiveMouse)
{
    startGraphics(true);
    cInputManager& input = start();
    // Full screen starts the cursor at half of the 640x480 set in Config.ini.
    EXPECT_FLOAT_EQ(input.getCursorPos().x, 320.0f);
    EXPECT_FLOAT_EQ(input.getCursorPos().y, 240.0f);
    EXPECT_TRUE(input.isMouseExclusive());

    pushMotion(17, 33, 1, 1);
    input.poll();
    EXPECT_FLOAT_EQ(input.getCursorPos().x, 17.0f) << "this system reports its pointer in full screen too";
    EXPECT_FLOAT_EQ(input.getCursorPos().y, 33.0f);
}

TEST_F(InputManagerTest, FullScreenCursorMovedByMotionStopsAtTheScreenEdges)
{
    startGraphics(true);
    cInputManager& input = start<cOldSystemInput>();
    // Traced from (320, 240): 50*2 and -20*2 give (420, 200). +220 and +40 reach (640, 240). +2
    // and +1000 clamp to (640, 480). -2000 clamps both to 0. Then -2 stays at 0 while y goes 0 + 6
    // = 6.
    const struct {
        int dx, dy;
        float x, y;
    } steps[] = {
        {50, -20, 420.0f, 200.0f}, // mouse_mul 2 doubles the motion
        {110, 20, 640.0f, 240.0f}, // the width itself is allowed
        {1, 500, 640.0f, 480.0f},  {-1000, -1000, 0.0f, 0.0f}, {-1, 3, 0.0f, 6.0f},
    };
    for (const auto& step : steps) {
        pushMotion(0, 0, step.dx, step.dy);
        input.poll();
        EXPECT_FLOAT_EQ(input.getCursorPos().x, step.x) << step.dx;
        EXPECT_FLOAT_EQ(input.getCursorPos().y, step.y) << step.dy;
    }
}

TEST_F(InputManagerTest, WindowedOnAnOldSystemTheCursorStillFollowsThePointer)
{
    startGraphics(false);
    cInputManager& input = start<cOldSystemInput>();
    EXPECT_FALSE(input.isMouseExclusive());
    // The relative motion of 400 is not used in a window. The absolute (700, 500) is taken even
    // though it lies beyond 640x480.
    pushMotion(700, 500, 400, 400);
    input.poll();
    EXPECT_FLOAT_EQ(input.getCursorPos().x, 700.0f) << "only full screen clamps";
    EXPECT_FLOAT_EQ(input.getCursorPos().y, 500.0f);
}

TEST_F(InputManagerTest, KeyStateIsReadOncePerFrame)
{
    cInputManager& input = start();
    // isKeyDown reads a snapshot taken by poll. Events queued but not yet polled leave it
    // unchanged.
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_TRUE(input.isKeyDown(keyA));
    pushKey(SDL_SCANCODE_A, false);
    EXPECT_TRUE(input.isKeyDown(keyA)) << "the frame's snapshot holds";
    EXPECT_FALSE(input.isKeyDown(keyB));
    input.poll();
    EXPECT_FALSE(input.isKeyDown(keyA));
}

TEST_F(InputManagerTest, ALostDeviceIsTakenBackAndTheFrameGoesOn)
{
    cInputManager& input = start();
    cProbe key = probe("key"), button = probe("button"), mouse = probe("mouse");
    input.bindKey(down(keyA), keyCall, &key);
    input.bindKey(cInputManager::mousePressedCode(1), keyCall, &button);
    input.bindMouse(mouseCall, &mouse);

    pushKey(SDL_SCANCODE_A, true);
    // Losing focus in the same poll discards the A press, while the mouse handlers still run with
    // zero deltas.
    pushFocusLost();
    EXPECT_NO_THROW(input.poll());
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0"})) << "nothing from the lost devices";

    m_log.clear();
    pushKey(SDL_SCANCODE_A, false);
    // On the next poll the devices are back, so a release and a press are read normally.
    pushKey(SDL_SCANCODE_A, true);
    pushButton(SDL_BUTTON_RIGHT, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0", "key", "button"}));

    // Released devices come back by themselves too.
    m_log.clear();
    // unacquire returns true. The next poll takes the devices back but reads no events, and the
    // poll after that reads them again.
    EXPECT_TRUE(input.unacquire());
    input.poll();
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0"}))
        << "the frame that finds them released reads no events";
    m_log.clear();
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_A, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"mouse 528=0", "mouse 529=0", "mouse 530=0", "key"}));
}

TEST_F(InputManagerTest, FlushDropsWhatWasTypedAndBuffered)
{
    cInputManager& input = start();
    cProbe key = probe("key"), edit = probe("edit");
    input.bindKey(down(keyA), keyCall, &key);
    input.captureInput(charCall, &edit);
    pushKey(SDL_SCANCODE_A, true);
    input.addTypedChar('a');
    // flush drops both the queued key press and the typed 'a' before the poll sees them.
    input.flush();
    input.poll();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(InputManagerTest, KeyNames)
{
    cInputManager& input = start();
    // Some codes share a name (83 and 179 both give "NumPad ."). Codes without a name give an
    // empty string, including codes outside 0..255.
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {
        {1, "Esc"},
        {14, "Back"},
        {29, "L Ctr"},
        {43, "\\"},
        {41, "`"},
        {40, "'"},
        {70, "Scrol"},
        {83, "NumPad ."},
        {179, "NumPad ."},
        {86, "OEM_102"},
        {156, "NumPad Enter"},
        {184, "R Alt"},
        {237, "MediaSelect"},
        {0, ""},
        {84, ""},
        {238, ""},
        {255, ""},
        {-7, ""},
        {100000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(input.getKeyName(c.code).str(), c.name) << c.code;

    // 144 of the 256 codes have names. An unnamed code's empty name is one stored entry, so the
    // same reference comes back each time.
    int named = 0;
    for (int32_t code = 0; code < 256; ++code)
        named += input.getKeyName(code).empty() ? 0 : 1;
    EXPECT_EQ(named, 144);
    EXPECT_EQ(&input.getKeyName(84), &input.getKeyName(84)) << "an unnamed code is added once";
}

TEST_F(InputManagerTest, MouseExclusiveFlagFollowsItsSetter)
{
    cInputManager& input = start();
    EXPECT_FALSE(input.isMouseExclusive()) << "a window starts with a shared mouse";
    cProbe button = probe("button");
    input.bindKey(cInputManager::mousePressedCode(1), keyCall, &button);
    // Making the mouse exclusive acquires it again, so the right press queued afterwards is still
    // delivered.
    input.setMouseExclusive(true);
    EXPECT_TRUE(input.isMouseExclusive());
    pushButton(SDL_BUTTON_RIGHT, true);
    input.poll();
    EXPECT_EQ(m_log, (Log{"button"})) << "the mouse is acquired again";
    input.setMouseExclusive(false);
    EXPECT_FALSE(input.isMouseExclusive());
}

TEST(DirectXError, TheTextIsStoredAndThrown)
{
    // The thrown text joins a fixed first line, the step and the reason with newlines.
    const std::string expected = "OpenGL call failed\nMaking a vertex shader\nThere is no device.";
    try {
        throwDirectXError("Making a vertex shader", "There is no device.");
        FAIL() << "nothing thrown";
    } catch (const cNarrowString& text) {
        EXPECT_EQ(text.str(), expected);
    }
    EXPECT_EQ(getErrorCallStack().str(), expected);
}

// Alt is followed through the frame's events in order: a key pressed while it
// is held is the combination's, its press and its release, however the events
// share the frame; a key pressed before Alt, or after it is let go, is plain.
TEST_F(InputManagerTest, AKeyPressedWithAltHeldReachesNoBinding)
{
    cInputManager& input = start();
    cProbe enterDown = probe("enter down"), enterUp = probe("enter up");
    input.bindKey(down(platform::key::enter), keyCall, &enterDown);
    input.bindKey(up(platform::key::enter), keyCall, &enterUp);
    // Each call clears the log, queues the given key events, polls once and returns what the
    // bindings logged.
    const auto frame = [&](std::initializer_list<std::pair<SDL_Scancode, bool>> events) {
        m_log.clear();
        for (const auto& [key, pressed] : events)
            pushKey(key, pressed);
        input.poll();
        return m_log;
    };
    using E = std::pair<SDL_Scancode, bool>;
    const E altDown{SDL_SCANCODE_LALT, true}, altUp{SDL_SCANCODE_LALT, false};
    const E enterPress{SDL_SCANCODE_RETURN, true}, enterRelease{SDL_SCANCODE_RETURN, false};
    EXPECT_EQ(frame({altDown, enterPress, enterRelease, altUp}), Log{}) << "all four in one frame";
    EXPECT_EQ(frame({altDown, enterPress, altUp, enterRelease}), Log{}) << "let go after Alt";
    EXPECT_EQ(frame({enterPress, altDown, altUp, enterRelease}), (Log{"enter down", "enter up"})) << "Enter came first";
    // Right Alt pressed alone in one frame stays held into the following frames, so Enter pressed
    // in the next frame reaches no binding.
    EXPECT_EQ(frame({{SDL_SCANCODE_RALT, true}}), Log{});
    EXPECT_EQ(frame({enterPress}), Log{}) << "Alt held since an earlier frame";
    // Right Alt is let go before Enter's release, yet that release stays silent because its press
    // belonged to the combination.
    EXPECT_EQ(frame({{SDL_SCANCODE_RALT, false}, enterRelease}), Log{});
    // With no Alt held, a plain press and release reach their bindings again.
    EXPECT_EQ(frame({enterPress, enterRelease}), (Log{"enter down", "enter up"}));
}
