#pragma once
// The shop's escape panel: CONTINUE (or Escape) goes back to the shop, MENU
// leaves it for the main menu.
#include "screens/cShopPanel.h"

#include <memory>

class cExpandingButton;
class cPicture;

class cShopEscPanel : public cShopPanel {
public:
    explicit cShopEscPanel(cWidget* parent);
    ~cShopEscPanel() override;

    // Every showing replays the whole drop.
    void onShow() override;
    void onEnable() override;
    void onDisable() override;

    cPicture* getTitle() const { return m_title.get(); }
    cExpandingButton* getContinueButton() const { return m_continue.get(); }
    cExpandingButton* getMenuButton() const { return m_menu.get(); }

    static void onButton(cExpandingButton* button);
    static void onEscape(void* panel);

private:
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_continue;
    std::unique_ptr<cExpandingButton> m_menu;
};
