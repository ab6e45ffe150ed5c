#pragma once
// The menu pages on the sample data: an 800 by 600 screen, the widgets'
// engine, a player profile that never touches the save file, and helpers
// that run frames until a page reaches a state.
#include "engine/resources/cResourceInterface.h"
#include "engine/storage/fileManagerFixture.h"
#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "platform/gpu/cDevice.h"
#include "ui/controlsFixture.h"
#include "ui/goldenImage.h"

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace menutest {

class MenuTest : public controlstest::ControlsTest {
protected:
    static constexpr const char* menuSounds[] = {"sounds/menu/switch_screen1.ogg", "sounds/menu/switch_screen2.ogg",
                                                 "sounds/menu/switch_screen3.ogg", "sounds/menu/error.ogg"};

    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* name : menuSounds)
            filetest::writeBytes(data(name), filetest::readBytes(std::string(OVENRUSH_BINARY_DIR "/app/Data/") + name));
        // The two worlds' level documents: fifty levels.
        for (const char* name : {"Packs/1/pack.orp", "Packs/2/pack.orp"})
            filetest::writeBytes(data(name), filetest::readBytes(std::string(OVENRUSH_BINARY_DIR "/app/Data/") + name));
    }
    void TearDown() override
    {
        m_profile.reset();
        ControlsTest::TearDown();
    }
    void startMenus(const std::vector<std::wstring>& players = {})
    {
        startEngine(800, 600);
        for (const char* name : menuSounds)
            m_sound->loadSample(name, 4, 100);
        m_resources->registerExtension("orp", resourceDocument);
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        for (const std::wstring& name : players)
            m_profile->addPlayer(name);
        // The pointer rests in a corner where no control is.
        moveTo(2, 598);
    }
    void pressKey(SDL_Scancode key)
    {
        inputtest::pushKey(key, true);
        inputtest::pushKey(key, false);
    }
    std::vector<std::string> switchSounds()
    {
        std::vector<std::string> out;
        for (const std::string& played : takeSounds())
            if (played.find("switch_screen") != std::string::npos)
                out.push_back(played);
        return out;
    }
    std::vector<std::string> playedSounds() { return takeSounds(); }
    std::wstring playerName(int32_t i) const
    {
        const cPlayerRecord* player = m_profile->getPlayer(i);
        return player ? player->name.toWide().str() : std::wstring();
    }

    std::unique_ptr<cPlayerProfile> m_profile;
};

} // namespace menutest
