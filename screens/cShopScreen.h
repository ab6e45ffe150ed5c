#pragma once
// The game state between two levels: the upgrades of the current world for
// sale as a list of item buttons scrolled a page at a time, a preview of the
// restaurant that shows the hovered or chosen step, the cash left, and an
// escape panel to leave for the main menu. It fades in from a dark screen
// and out when it ends; the game reads its finished flag and exit code.
#include "engine/scene/cObject.h"
#include "game/cGameScreen.h"
#include "screens/cShopButton.h"
#include "screens/pauseChoice.h"
#include "ui/cKeyButtons.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class cHintCloud;
class cIniReader;
class cPicture;
class cShopCash;
class cShopEscPanel;
class cShopItem;
class cText;
class cTextButton;

class cShopScreen : public cObject, public cResultScreen<eShopResult>, public cShopButton::cList {
public:
    // The first visit of world 1 (before its fifth level) shows the shop hint.
    static constexpr int32_t hintLevel = 5;

    // Reads "Config/shop.ini" and the catalogue of the profile's world; needs
    // the player profile.
    explicit cShopScreen(cWidget* parent);
    ~cShopScreen() override;

    void update() override;
    virtual void loadConfig(const cIniReader& ini, const cWideString& section);
    // The wheel is heard while the screen is enabled.
    void onEnable() override;
    void onDisable() override;
    // While the screen is enabled, no scroll or fade runs and the escape panel
    // is not up (the open panel takes the keys itself): Escape presses Menu,
    // which opens that panel, and Enter presses Play.
    bool takesEscape() const override { return takesKeys() && m_keys.takesEscape(); }
    void onEscape() override;
    bool takesEnter() const override { return takesKeys() && m_keys.takesEnter(); }
    void onEnterKey() override;
    bool isInListArea(const cPoint& point) const override;
    bool isIdle() const override { return !m_scrolling; }

    bool isFinished() const override { return m_finished; }
    eShopResult getResult() const override { return m_result; }
    void setResult(eShopResult result) { m_result = result; }
    int32_t getCash() const;
    // The developer keys' cash step.
    void addDebugCash();
    // "M" gives the visit more cash.
    bool onDeveloperCode(const std::string& code) override;

    // The buttons' handlers.
    void pageForward();
    void pageBackward();
    void buySelected();
    void finish();
    void openMenu();
    void select(cShopButton* button);
    static void onWheel(int32_t code, int32_t value, void* screen);

    void refreshButtons();
    void updateCashText();
    void updateAffordability();
    void updatePageText();
    int32_t getPageCount() const;

    const std::vector<std::unique_ptr<cShopItem>>& getItems() const { return m_items; }
    const std::vector<std::unique_ptr<cShopButton>>& getButtons() const { return m_buttons; }
    cShopButton* getSelected() const { return m_selected; }
    int32_t getCurrentPage() const { return m_page; }
    bool isScrolling() const { return m_scrolling; }
    bool isFading() const { return m_step != nullptr; }
    cTextButton* getBuyButton() const { return m_buy.get(); }
    cTextButton* getFinishButton() const { return m_finish.get(); }
    cTextButton* getMenuButton() const { return m_menu.get(); }
    cTextButton* getForwardButton() const { return m_forward.get(); }
    cTextButton* getBackwardButton() const { return m_backward.get(); }
    cText* getCashText() const { return m_cashText.get(); }
    cText* getPageText() const { return m_pageText.get(); }
    cPicture* getEverythingSold() const { return m_everythingSold.get(); }
    cShopEscPanel* getEscPanel() const { return m_escPanel.get(); }
    cHintCloud* getItemHint() const { return m_itemHint.get(); }
    cHintCloud* getShopHint() const { return m_shopHint.get(); }

private:
    bool takesKeys() const;
    using Step = void (cShopScreen::*)();

    void buildItems(std::string_view object);
    void createButton(const cWideString& top, const cWideString& bottom, cShopItem* item);
    void startScroll(int32_t direction);
    void scrollStep();
    void updateItemHint();
    // The pause panel is out of view: back to the shop, or the fade to the menu.
    void onPauseClosed(ePauseChoice choice);
    void fadeInStep();
    void fadeOutStep();
    void dismissShopHint();

    bool m_finished = false;
    cKeyButtons m_keys;
    eShopResult m_result = eShopResult::none;
    std::unique_ptr<cShopCash> m_cash;
    std::unique_ptr<cPicture> m_background;
    std::unique_ptr<cPicture> m_everythingSold;
    std::unique_ptr<cTextButton> m_buy;
    std::unique_ptr<cTextButton> m_finish;
    std::unique_ptr<cTextButton> m_menu;
    std::unique_ptr<cTextButton> m_forward;
    std::unique_ptr<cTextButton> m_backward;
    std::unique_ptr<cText> m_cashText;
    uint32_t m_digits = 4;
    std::unique_ptr<cText> m_pageText;
    cWideString m_pagesWord;
    cWideString m_ofWord;
    cWideString m_cashPrefix;
    std::vector<std::unique_ptr<cShopItem>> m_items;
    cPoint m_previewOffset;
    std::vector<std::unique_ptr<cShopButton>> m_buttons;
    std::unique_ptr<cPicture> m_list;
    cShopButton* m_selected = nullptr;
    cPoint m_buttonSize;
    cPoint m_listSize;
    cPoint m_firstButton;
    float m_scrollSpeed = 0.0f;
    bool m_scrolling = false;
    int32_t m_scrollDirection = 0;
    float m_scrollLeft = 0.0f;
    int32_t m_perPage = 0;
    int32_t m_page = 0;
    Step m_step = nullptr;
    int32_t m_world = 0;
    std::unique_ptr<cShopEscPanel> m_escPanel;
    std::unique_ptr<cHintCloud> m_itemHint;
    cShopItem* m_hintedItem = nullptr;
    std::unique_ptr<cHintCloud> m_shopHint;
    bool m_shopHintDismissed = false;
};
