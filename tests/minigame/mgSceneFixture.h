#pragma once
// The minigame scene on the sample data: an 800 by 600 screen, the minigame's
// pictures, documents and sounds, a saving player profile in the temporary
// user folder, frames of 1/60 s on the injected clock, and panels that close
// as soon as they are shown with the results a test chooses.
#include "engine/base/cRandom.h"
#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceInterface.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveOwner.h"
#include "minigame/cMgBareUi.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgOrderPizza.h"
#include "minigame/cMgPanel.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgTable.h"
#include "platform/gpu/cDevice.h"
#include "ui/controlsFixture.h"
#include "ui/goldenImage.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace mgscenetest {

// Panels that close at once; a test may hold popups alive to keep the scene unsettled.
class cScriptedUi : public cMgBareUi {
public:
    using cMgBareUi::cMgBareUi;
    void setPauseChoice(ePauseChoice choice) { m_pauseChoice = choice; }
    bool isMessageAlive() const override { return popupsHeld; }
    void addScoreText(const cWideString&, const cPoint&, uint32_t) override { ++scoreTexts; }
    void showPanel(ePanel panel) override
    {
        ++shown[index(panel)];
        cMgBareUi::showPanel(panel);
    }
    bool popupsHeld = false;
    int scoreTexts = 0;
    std::array<int, 5> shown{};
};

class MgSceneTest : public controlstest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (IsSkipped())
            return;
        copySampleFolders({"MiniGame", "Packs", "Game/Interface", "sounds/mini_game", "sounds/game_interface"});
    }
    void TearDown() override
    {
        m_scene.reset();
        m_saveOwner.reset();
        m_profile.reset();
        ControlsTest::TearDown();
    }
    // A sample data file with some lines changed, before the scene starts.
    void patch(const std::string& name, const std::string& pattern, const std::string& replacement)
    {
        patchConfig(name, {{pattern, replacement}});
    }
    // The scripted panels, or the drawn ones.
    void startScene(int32_t mode, int32_t level, bool drawnPanels = false)
    {
        startEngine(800, 600);
        m_resources->registerExtension("dds", resourceTexture);
        m_resources->registerExtension("mgp", resourceDocument);
        m_resources->registerExtension("orp", resourceDocument);
        m_resources->loadList("MiniGame", true, 1);
        m_resources->loadList("Packs", true, 1);
        m_resources->loadList("Game/Interface", true, 1);
        for (const char* name : {"panel_appear", "panel_disappear"})
            m_sound->loadSample(std::string("sounds/game_interface/") + name + ".ogg", 4, 100);
        for (const char* name : {"pizza_appear", "pizza_item_put", "pizza_item_throw_out", "pizza_item_throw_out1",
                                 "pizza_completed", "pizza_bonus"})
            m_sound->loadSample(std::string("sounds/mini_game/") + name + ".ogg", 4, 100);
        m_profile = std::make_unique<cPlayerProfile>(true, cNarrowString());
        // The game's save owner writes the file at the minigame's end.
        m_saveOwner = std::make_unique<cSaveOwner>(*m_profile, nullptr);
        m_profile->addPlayer(L"Ann");
        m_profile->setLevel(4);
        moveTo(2, 598);
        // After the timer, which seeds the generator when it starts.
        cRandom::srand(11);
        if (drawnPanels) {
            m_scene = std::make_unique<cMgLoop>(mode, level, m_screen.get());
            return;
        }
        m_scene = std::make_unique<cMgLoop>(mode, level, m_screen.get(), [this](cMgLoop& scene) {
            auto ui = std::make_unique<cScriptedUi>(scene);
            m_ui = ui.get();
            return ui;
        });
    }
    // Frames of 17, 17 and 16 ms: 1/60 s on average.
    void frame60()
    {
        static const uint32_t steps[] = {17, 17, 16};
        m_now += steps[m_frameIndex++ % 3];
        m_logic->tick();
    }
    bool runUntil(const std::function<bool()>& done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame60();
        }
        return done();
    }
    bool playing() const { return !m_scene->isPaused() && m_scene->isActive() && !m_scene->isTimeUp(); }
    void pointerTo(const cPoint& at)
    {
        inputtest::pushMotion(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1);
        frame60();
    }
    void button(bool down)
    {
        const cPoint at = m_input->getCursorPos();
        inputtest::pushButton(SDL_BUTTON_LEFT, down, static_cast<int>(at.x), static_cast<int>(at.y));
        frame60();
    }
    void pressEscape()
    {
        inputtest::pushKey(SDL_SCANCODE_ESCAPE, true);
        inputtest::pushKey(SDL_SCANCODE_ESCAPE, false);
        frame60();
    }
    // Waits for a drawn panel to rest, then clicks its button.
    bool clickWhenResting(cMgSceneUi::ePanel which, const cPoint& at)
    {
        auto& ui = static_cast<cMgPanelUi&>(m_scene->getUi());
        if (!runUntil([&] { return ui.isPanelVisible(which) && ui.getPanel(which)->getStep() == nullptr; }))
            return false;
        pointerTo(at);
        button(true);
        button(false);
        return true;
    }
    // The work pizza and the place on screen of a free slot of the kind, if any.
    bool findFreeSlot(int32_t kind, cPoint& at)
    {
        for (int32_t t = 1; t <= 2; ++t) {
            const cMgOrderPizza* pizza = m_scene->getTable(t).getOrderPizza();
            for (const cMgSlot& slot : pizza->getSlots())
                if (slot.free && static_cast<int32_t>(slot.type) == kind) {
                    at = pizza->getPosition() + slot.position;
                    return true;
                }
        }
        return false;
    }

    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cSaveOwner> m_saveOwner;
    std::unique_ptr<cMgLoop> m_scene;
    cScriptedUi* m_ui = nullptr;
    uint32_t m_frameIndex = 0;
};

} // namespace mgscenetest
