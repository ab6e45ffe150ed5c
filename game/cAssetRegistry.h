#pragma once
// Decides which resource files are loaded when and frees them again by group.
// The restaurant's textures, which follow the world and the bought upgrades,
// are remembered across levels so that a new level loads only the difference.
#include "engine/base/cSingleton.h"
#include "game/cAssetEntry.h"

#include <functional>
#include <vector>

class cLoadingScreenBase;

class cAssetRegistry : public cSingleton<cAssetRegistry> {
public:
    enum : int32_t {
        groupCommon = 10,
        groupConfig,
        groupMenu,
        groupGame,
        groupWorld,
        groupShop,
        groupComics,
        groupCustom,
        groupMiniGame
    };

    cAssetRegistry();
    ~cAssetRegistry() override;

    void addFolder(const cNarrowString& folder, cAssetList& list, bool recursive, int32_t group, bool packed = false);
    // steps 0 loads without a screen; screen null makes a plain one when steps ask for it.
    // A step is shown (one frame) when a frame's worth of loading has passed since the
    // last one shown; the last step always is.
    void loadList(cAssetList& list, uint32_t steps, cLoadingScreenBase* screen);

    void loadCommon();
    void loadConfig();
    void loadMenu();
    // makeScene: the level's screen, made once the loading screen's first picture is up and
    // before the list's files (it needs none of them to be made).
    void loadGameInterface(int32_t world, const std::function<void()>& makeScene = {});
    // The shop of the player's world (cPlayerProfile::getWorld).
    void loadShop(int32_t world);
    void loadComics(const std::vector<cNarrowString>& pictures);
    void loadCustom();
    void loadMiniGame();
    void loadWorld(int32_t world, bool showProgress);

    void collectWorld(int32_t world, cAssetList& list);
    // What the shop of that world shows besides the fonts: its folder (of the previews and
    // icons, that world's), the menu buttons, the panel and the hint clouds' frame.
    void collectShop(int32_t world, cAssetList& list);
    void registerWorld1();
    void registerWorld2();
    void mergeWorld();
    void readSoundList(const cNarrowString& fileName);

    void releaseCommon();
    void releaseConfig();
    void releaseMenu();
    void releaseGame();
    void releaseWorld();
    void releaseShop();
    void releaseComics();
    void releaseCustom();
    void releaseMiniGame();

    const cAssetList& getWorldWanted() const { return m_worldWanted; }
    const cAssetList& getWorldLoaded() const { return m_worldLoaded; }
    bool isFirstMenuLoad() const { return m_firstMenuLoad; }

private:
    // The world list of either world: the two differ in a few rows only.
    void registerWorld(int32_t world);
    void addWorld(const cNarrowString& path);
    void addMenuButtons(cAssetList& list, int32_t group);
    static void release(int32_t group);

    cAssetList m_worldWanted;
    cAssetList m_worldLoaded;
    cAssetList m_worldToLoad;
    bool m_firstMenuLoad = true;
};

// Null when there is no registry.
cAssetRegistry* getAssetRegistry();
