#pragma once
// The level's panels on the sample data: an 800 by 600 screen, the panels'
// pictures and sounds, a player profile that never touches the save file, and
// a stand-in for the in-level state that notes which follow-up ran and
// whether the logic was paused when it did.
#include "engine/resources/cResourceInterface.h"
#include "engine/scene/cLogicManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "game/cPlayerProfile.h"
#include "platform/gpu/cDevice.h"
#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "ui/controlsFixture.h"
#include "ui/goldenImage.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace paneltest {

class cTestLevel : public cObject, public cLevelPanelOwner {
public:
    cTestLevel()
    {
        show();
        enable();
    }
    ~cTestLevel() override
    {
        hide();
        disable();
    }

    cStatusPanel* getStatusPanel() override { return m_status; }
    void advanceLevel() override { note("advance"); }
    void leaveLevel() override { end("leave"); }
    void quitToMenu() override { end("menu"); }

    // Leaving ends the level: the bar takes no clicks any more.
    void end(const std::string& what)
    {
        note(what);
        if (m_status)
            m_status->deactivate();
    }
    void note(const std::string& what)
    {
        const cLogicManager* logic = getLogicManager();
        calls.push_back(what + (logic && logic->isPaused() ? " (paused)" : " (running)"));
    }

    cStatusPanel* m_status = nullptr;
    std::vector<std::string> calls;
};

class PanelsTest : public controlstest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        copySampleFolders({"Game/Interface", "sounds/game_interface"});
    }
    void TearDown() override
    {
        m_level.reset();
        m_profile.reset();
        ControlsTest::TearDown();
    }
    void startLevel()
    {
        startEngine(800, 600);
        m_resources->registerExtension("dds", resourceTexture);
        m_resources->loadList("Game/Interface", true, 1);
        for (const char* name : {"panel_appear", "panel_disappear", "clock", "level_good", "level_bad"})
            m_sound->loadSample(std::string("sounds/game_interface/") + name + ".ogg", 4, 100);
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        m_level = std::make_unique<cTestLevel>();
        // The pointer rests in a corner where no control is.
        moveTo(2, 598);
        takeSounds();
    }
    cStatusPanel& makeStatusPanel()
    {
        m_level->m_status = new cStatusPanel(m_level.get(), *m_level);
        return *m_level->m_status;
    }
    // One frame of that many milliseconds.
    void frameOf(uint32_t milliseconds)
    {
        m_now += milliseconds;
        m_logic->tick();
    }
    void pressEscape()
    {
        inputtest::pushKey(SDL_SCANCODE_ESCAPE, true);
        inputtest::pushKey(SDL_SCANCODE_ESCAPE, false);
        frame();
    }
    bool paused() const { return m_logic->isPaused(); }
    std::vector<std::string> panelSounds()
    {
        std::vector<std::string> out;
        for (const std::string& played : takeSounds())
            if (played.find("game_interface") != std::string::npos)
                out.push_back(played.substr(played.rfind('/') + 1));
        return out;
    }

    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cTestLevel> m_level;
};

} // namespace paneltest
