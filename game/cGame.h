#pragma once
// The game's top object. For now it holds the start argument, the player
// profile and the statistics, and carries the display switch; the game's
// states come with the screens that make them.
#include "engine/core/cSingleton.h"
#include "engine/core/cString.h"
#include "engine/core/cWidget.h"

#include <memory>

class cAssetRegistry;
class cPlayerProfile;
class cStatistics;

class cGame : public cWidget, public cSingleton<cGame> {
public:
    // startArgument: the first word of the command line (an optional level document).
    explicit cGame(const cNarrowString& startArgument);
    ~cGame() override;

    const cNarrowString& getStartArgument() const { return m_startArgument; }
    // Alt+Enter: flips the "fullscreen" setting and has the display follow it.
    void toggleFullscreen();
    void onKey(uint32_t key);
    // Reached through getAssetRegistry as well.
    cAssetRegistry* getAssetRegistry() const { return m_assetRegistry.get(); }
    // Frees every scene group (menu, game interface and world, shop, comics,
    // custom pictures, minigame); the common and configuration groups stay.
    void releaseAssets();

private:
    cNarrowString m_startArgument;
    std::unique_ptr<cAssetRegistry> m_assetRegistry;
    // Reached through getPlayerProfile and getStatistics.
    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cStatistics> m_statistics;
};

cGame* getGame();
