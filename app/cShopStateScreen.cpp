/*
 * Wraps one shop screen and answers the game's screen queries by asking it, with the shop's exit
 * code serving as the screen's result.
 */
#include "cShopStateScreen.h"

#include "game/cGame.h"
#include "screens/cShopScreen.h"

cShopStateScreen::cShopStateScreen(cGame& owner) : m_shop(std::make_unique<cShopScreen>(&owner))
{
}

// Defaulted here because cShopScreen is only declared in the header and the unique pointer's
// deleter needs the complete type.
cShopStateScreen::~cShopStateScreen() = default;

bool cShopStateScreen::isFinished() const
{
    return m_shop->isFinished();
}

int32_t cShopStateScreen::getResult() const
{
    return m_shop->getExitCode();
}

bool cShopStateScreen::onDeveloperCode(const std::string& code)
{
    // Any other code returns false and leaves the shop untouched.
    if (code != "M")
        return false;
    m_shop->addDebugCash();
    return true;
}
