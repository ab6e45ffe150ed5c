#pragma once
// An engine on a small offscreen screen over a copy of the sample data: files,
// resources, graphics, timer on an injected clock, input, logic and a sound
// manager that notes every sample it is asked to play. A visible, enabled
// screen object carries the controls, so the frame updates them.
#include "engine/core/cLogicManager.h"
#include "engine/core/cObject.h"
#include "engine/core/cTimer.h"
#include "engine/devices/cInputManager.h"
#include "engine/devices/cSoundManager.h"
#include "engine/devices/graphicsFixture.h"
#include "platform/clock/clock.h"
#include "platform/input/inputEvents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace controlstest {

class cSoundLog : public cSoundManager {
public:
    cSoundLog() : cSoundManager(nullptr) {}
    void playSample(const cNarrowString& path, int32_t) override { played.push_back(path.str()); }
    // The samples played since the last call.
    std::vector<std::string> take() { return std::exchange(played, {}); }
    std::vector<std::string> played;
};

class ControlsTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        namespace fs = std::filesystem;
        const fs::path sample = OVENRUSH_BINARY_DIR "/app/Data";
        for (const char* folder : {"Fonts", "Menu", "Config"})
            for (const auto& entry : fs::recursive_directory_iterator(sample / folder))
                if (entry.is_regular_file() && entry.path().filename() != "config.ini")
                    filetest::writeBytes(data(fs::relative(entry.path(), sample).string()),
                                         filetest::readBytes(entry.path().string()));
        inputtest::drainQueue();
        platform::setMillisecondSource([this] { return m_now; });
    }
    void TearDown() override
    {
        m_screen.reset();
        m_logic.reset();
        m_input.reset();
        m_sound.reset();
        m_timer.reset();
        inputtest::drainQueue();
        platform::setMillisecondSource({});
        GraphicsTest::TearDown();
    }
    void startEngine(int width = 400, int height = 200)
    {
        start("width=" + std::to_string(width) + "\nheight=" + std::to_string(height) + "\n");
        m_resources->registerExtension("png", resourceTexture);
        m_resources->registerExtension("ini", resourceIni);
        m_resources->registerExtension("vnf", resourceFont);
        m_resources->loadList("Config", false, 1);
        m_resources->loadList("Fonts", false, 1);
        m_resources->loadList("Menu", true, 1);
        m_timer = std::make_unique<cTimer>();
        m_sound = std::make_unique<cSoundLog>();
        m_input = std::make_unique<cInputManager>();
        m_input->acquire();
        m_logic = std::make_unique<cLogicManager>();
        m_screen = std::make_unique<cObject>();
        m_screen->show();
        m_screen->enable();
    }
    cIniReader& ini(const char* name) { return *m_resources->getIniFile(cNarrowString(name)); }
    // Frames of 50 ms each.
    void frames(int count = 1, uint32_t step = 50)
    {
        for (int i = 0; i < count; ++i) {
            m_now += step;
            m_logic->tick();
        }
    }
    void moveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
        inputtest::pushMotion(x, y, 0, 0);
        frames();
    }
    // The left button, where the cursor is (button events carry a position too).
    void press()
    {
        inputtest::pushButton(SDL_BUTTON_LEFT, true, m_x, m_y);
        frames();
    }
    void release()
    {
        inputtest::pushButton(SDL_BUTTON_LEFT, false, m_x, m_y);
        frames();
    }

    uint32_t m_now = 10000;
    int m_x = 0;
    int m_y = 0;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cSoundLog> m_sound;
    std::unique_ptr<cInputManager> m_input;
    std::unique_ptr<cLogicManager> m_logic;
    std::unique_ptr<cObject> m_screen;
};

} // namespace controlstest
