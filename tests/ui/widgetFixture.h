/*
 * Sets up a widget test fixture: SetUp copies sample files into the test data folder, points the
 * platform clock at m_now and empties the input queue, then each test calls startEngine to load
 * resources and build the managers. Tests then drive the engine one frame at a time through
 * moveTo, press and click, and read back results through takeSounds and shoot. Every helper after
 * startEngine dereferences the managers that startEngine creates, so it has to run first. TearDown
 * releases those managers before the clock source that reads this fixture is cleared.
 */
#pragma once
// The engine as the widgets meet it: the sample data's widget pictures, fonts
// and style files in a temporary data folder, a screen, the input manager fed
// with injected mouse events, a sound manager that notes what it is asked to
// play, and the frame on a clock that moves 50 ms a frame.
#include "engine/graphics/graphicsFixture.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/timer/cTimer.h"
#include "goldenImage.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cDevice.h"
#include "platform/input/inputEvents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

// Records each sample path asked for, in call order, then passes the call to the base so playback
// still goes ahead; tests read and empty the list through takeSounds.
class cNotingSoundManager : public cSoundManager {
public:
    cNotingSoundManager() : cSoundManager(nullptr) {}
    void playSample(const cNarrowString& path, int32_t volume) override
    {
        played.push_back(path.str());
        cSoundManager::playSample(path, volume);
    }
    std::vector<std::string> played;
};

class WidgetTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // TearDown still runs after a skip in SetUp, and resetting the still-empty pointers does
        // nothing there.
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        namespace fs = std::filesystem;
        const fs::path sample = OVENRUSH_BINARY_DIR "/app/Data";
        // directory_iterator does not recurse, so only the files directly in each folder are
        // copied, under the same relative name.
        for (const char* folder : {"Menu/Widgets", "Fonts"})
            for (const auto& entry : fs::directory_iterator(sample / folder))
                filetest::writeBytes(data(std::string(folder) + "/" + entry.path().filename().string()),
                                     filetest::readBytes(entry.path().string()));
        for (const char* name :
             {"Config/button.ini", "Config/check_button.ini", "Config/track_bar.ini", "Config/widgets.ini",
              "Config/language.ini", "sounds/menu/click.ogg", "sounds/menu/hover.ogg"})
            filetest::writeBytes(data(name), filetest::readBytes((sample / name).string()));
        // Time moves only when frame adds to m_now. The lambda captures this, so TearDown must
        // clear the source before the fixture is destroyed.
        platform::setMillisecondSource([this] { return m_now; });
        // Drops events left in the queue so that a new test starts with none.
        inputtest::drainQueue();
    }
    void TearDown() override
    {
        // Released in the reverse of their creation order in startEngine.
        m_logic.reset();
        m_timer.reset();
        m_input.reset();
        m_sound.reset();
        platform::setMillisecondSource({});
        inputtest::drainQueue();
        GraphicsTest::TearDown();
    }
    void startEngine(uint32_t width = 240, uint32_t height = 160)
    {
        start("width=" + std::to_string(width) + "\nheight=" + std::to_string(height) + "\n");
        m_resources->registerExtension("png", resourceTexture);
        m_resources->registerExtension("vnf", resourceFont);
        m_resources->registerExtension("ini", resourceIni);
        m_resources->loadList("Menu/Widgets", false, 1);
        m_resources->loadList("Fonts", false, 1);
        for (const char* name :
             {"Config/button.ini", "Config/check_button.ini", "Config/track_bar.ini", "Config/widgets.ini"})
            m_resources->load(name, 1);
        m_sound = std::make_unique<cNotingSoundManager>();
        for (const char* name : {"sounds/menu/click.ogg", "sounds/menu/hover.ogg"})
            m_sound->loadSample(name, 4, 100);
        m_input = std::make_unique<cInputManager>();
        m_input->acquire();
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogicManager>();
    }
    cIniReader& widgets() { return *m_resources->getIniFile("Config/widgets.ini"); }

    void frame()
    {
        // Starting from 10000, the first frame's tick sees 10050, and the third sees 10150.
        m_now += 50;
        m_logic->tick();
    }
    // The pointer moves there; the frame after sees it.
    void moveTo(int x, int y)
    {
        inputtest::pushMotion(x, y, 1, 1);
        frame();
    }
    void press(bool down)
    {
        // Uses the cursor position the input manager took in from the last ticked frame, so a
        // press follows a moveTo.
        const cPoint at = m_input->getCursorPos();
        inputtest::pushButton(SDL_BUTTON_LEFT, down, static_cast<int>(at.x), static_cast<int>(at.y));
        frame();
    }
    void click()
    {
        // A click takes two frames: one for the button going down and one for it coming up.
        press(true);
        press(false);
    }
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> out;
        // The swap leaves the list empty, so the next call returns only sounds played after this
        // one.
        out.swap(m_sound->played);
        return out;
    }
    // The screen as drawn last, opaque as a picture file keeps it.
    cScreenShot shoot()
    {
        cScreenShot shot;
        shot.width = m_graphics->getWidth();
        shot.height = m_graphics->getHeight();
        shot.pixels = m_graphics->readPicture(0, 0, shot.width, shot.height);
        // Sets the top byte of each pixel, so 0x00336699 becomes 0xFF336699.
        for (uint32_t& p : shot.pixels)
            p |= 0xFF000000u;
        return shot;
    }

    uint32_t m_now = 10000;
    std::unique_ptr<cNotingSoundManager> m_sound;
    std::unique_ptr<cInputManager> m_input;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogicManager> m_logic;
};

} // namespace uitest
