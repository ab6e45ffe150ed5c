#pragma once
// The shop as the game object's screen of the shop state.
#include "game/cGameScreen.h"

class cShopScreen;

class cShopStateScreen : public cGameScreen {
public:
    explicit cShopStateScreen(cGame& owner);
    ~cShopStateScreen() override;

    bool isFinished() const override;
    int32_t getResult() const override;
    // "M" gives the visit more cash.
    bool onDeveloperCode(const std::string& code) override;

    cShopScreen& getShop() const { return *m_shop; }

private:
    std::unique_ptr<cShopScreen> m_shop;
};
