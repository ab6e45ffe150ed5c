/*
 * Wraps one main menu, owned for the whole life of this screen, and answers the game's screen
 * queries by asking it. Finishing and the result come straight from the menu, a display change
 * makes it refresh its options, and one developer code unlocks every level.
 */
#include "cMenuStateScreen.h"

#include "game/cGame.h"
#include "screens/cMainMenu.h"

cMenuStateScreen::cMenuStateScreen(cGame& owner, bool firstShow)
    : m_menu(std::make_unique<cMainMenu>(&owner, firstShow))
{
}

// Defaulted here, where cMainMenu is a complete type, because the unique pointer's deleter needs
// it and the header only declares the class.
cMenuStateScreen::~cMenuStateScreen() = default;

bool cMenuStateScreen::isFinished() const
{
    return m_menu->isFinished();
}

int32_t cMenuStateScreen::getResult() const
{
    return m_menu->getResult();
}

void cMenuStateScreen::onDisplayChanged()
{
    m_menu->refreshOptions();
}

bool cMenuStateScreen::onDeveloperCode(const std::string& code)
{
    // Any other code returns false and leaves the menu unchanged.
    if (code != "OP")
        return false;
    m_menu->enableAllLevels();
    return true;
}
