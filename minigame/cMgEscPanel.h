#pragma once
// The minigame's pause panel: back to the game (result 1) or to the main menu
// (result 2). Escape on the resting panel means back to the game. It may be
// opened any number of times; each opening replays the whole drop.
#include "minigame/cMgPanel.h"

#include <memory>

class cExpandingButton;
class cPicture;

class cMgEscPanel : public cMgPanel {
public:
    enum eResult : int32_t { resultContinue = 1, resultMenu = 2 };

    explicit cMgEscPanel(cWidget* parent);
    ~cMgEscPanel() override;

    void onShow() override;
    // Escape is bound while the panel is enabled.
    void onEnable() override;
    void onDisable() override;

    cPicture* getTitle() const { return m_title.get(); }
    cExpandingButton* getContinueButton() const { return m_continue.get(); }
    cExpandingButton* getMenuButton() const { return m_menu.get(); }

    static void onButton(cExpandingButton* button);
    static void onEscapeKey(void* panel);

private:
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_continue;
    std::unique_ptr<cExpandingButton> m_menu;
    bool m_keyBound = false;
};
