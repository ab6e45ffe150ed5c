#pragma once
// The minigame as the game object's screen of its two minigame states.
#include "game/cGameScreen.h"
#include "minigame/cMgSceneUi.h"

class cMgLoop;

class cMgStateScreen : public cGameScreen {
public:
    cMgStateScreen(cGame& owner, int32_t mode, int32_t level, const cMgSceneUiFactory& makeUi = {});
    ~cMgStateScreen() override;

    bool isFinished() const override;
    int32_t getResult() const override;
    void onFocusLost() override;
    // "N" lets both tables take new orders, "M" ends the game with 1000 more.
    bool onDeveloperCode(const std::string& code) override;
    cMgLoop& getScene() const { return *m_scene; }

private:
    std::unique_ptr<cMgLoop> m_scene;
};

// The factories of the game's two minigame states.
void registerMiniGameScreens(cGame& game);
