#include "game/cAssetRegistry.h"

#include "engine/base/textHelpers.h"
#include "engine/config/cConfigSection.h"
#include "engine/graphics/cTexturePages.h"
#include "engine/models/cModelServices.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/storage/cFileManager.h"
#include "game/cLoadLoop.h"
#include "game/cLoadingScreen.h"
#include "game/cMenuLoadingScreen.h"
#include "platform/memory/heap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

const char* const soundLists[] = {"Config/sounds_menu.ini", "Config/sounds_game_interface.ini",
                                  "Config/sounds_game.ini", "Config/sounds_mini_game.ini", "Config/sounds_shop.ini"};

const char* const menuButtons[] = {
    "Menu/Buttons/button.dds",     "Menu/Buttons/button_a.dds",     "Menu/Buttons/button_p.dds",
    "Menu/Buttons/button_dis.dds", "Menu/Buttons/button_l.dds",     "Menu/Buttons/button_l_a.dds",
    "Menu/Buttons/button_l_p.dds", "Menu/Buttons/button_l_dis.dds", "Menu/Buttons/button_r.dds",
    "Menu/Buttons/button_r_a.dds", "Menu/Buttons/button_r_p.dds",   "Menu/Buttons/button_r_dis.dds"};

const char* const panelTexture = "Menu/Surfaces/panel.dds";
// The hint clouds' frame, which the shop's hints show away from the menu.
const char* const cloudTexture = "Menu/Cloud/cloud.png";

// A closing screen unloads the textures it loaded itself; a list that names
// one of them (the menu names them all) loads it again under its own group.
void reloadScreenTextures(const cAssetList& list, const std::vector<cNarrowString>& screenTextures)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    for (const cNarrowString& texture : screenTextures) {
        const cNarrowString key = toLowerAscii(texture);
        for (const cAssetEntry& entry : list)
            if (toLowerAscii(entry.path) == key && !resources->isLoaded(entry.path)) {
                resources->load(entry.path, entry.group);
                break;
            }
    }
}

// Closes a load's screen (none: nothing), then gives the list the screen's textures back.
template <class tScreen>
void closeScreen(std::unique_ptr<tScreen>& screen, const cAssetList& list)
{
    if (!screen)
        return;
    const std::vector<cNarrowString> textures = screen->getTexturePaths();
    screen.reset();
    reloadScreenTextures(list, textures);
}

} // namespace

cAssetRegistry* getAssetRegistry()
{
    return cAssetRegistry::instance();
}

cAssetRegistry::cAssetRegistry() = default;

cAssetRegistry::~cAssetRegistry() = default;

void cAssetRegistry::addFolder(const cNarrowString& folder, cAssetList& list, bool recursive, int32_t group,
                               bool packed)
{
    cFileManager* files = getFileManager();
    if (!files)
        return;
    std::vector<cNarrowString> paths;
    files->listFiles(paths, folder, recursive);
    for (cNarrowString& path : paths)
        list.push_back({std::move(path), group, packed});
}

void cAssetRegistry::loadList(cAssetList& list, uint32_t steps, cLoadingScreenBase* screen)
{
    // An empty list has no steps to show: no screen and no division by nothing.
    steps = std::min(steps, static_cast<uint32_t>(list.size()));
    if (steps == 0)
        screen = nullptr;
    // Owned here, the screen goes (and gives the fade level back) even when a load throws.
    std::unique_ptr<cLoadingScreenBase> ownScreen;
    if (steps != 0 && !screen) {
        ownScreen = std::make_unique<cLoadingScreen>();
        screen = ownScreen.get();
    }
    if (screen)
        screen->show();
    cLoadLoop(list, steps, screen).run();
    closeScreen(ownScreen, list);
    // A load frees many buffers it needed only for a while: the free pages of the heap
    // go back to the system, not kept resident through the scene.
    platform::giveFreeHeapBack();
}

void cAssetRegistry::loadCommon()
{
    cAssetList list;
    addFolder("Fonts", list, true, groupCommon);
    addFolder("Menu/Cursor", list, true, groupCommon);
    addFolder("Packs", list, true, groupCommon);
    loadList(list, 0, nullptr);
    loadConfig();
    for (const char* file : soundLists)
        readSoundList(file);
    // The driver takes tens of milliseconds (far more on a busy machine) to make a
    // program: made now, before anything is shown, not in a loading screen or in
    // the middle of play. A page for packed pictures is made by the first screen
    // that packs them, in its loading: made here it would hold 16 MiB through the
    // menu and the shop, which pack none.
    if (cModelServices* services = getModelServices())
        services->prepareSpriteDrawing();
}

void cAssetRegistry::loadConfig()
{
    cAssetList list;
    addFolder("Config", list, true, groupConfig);
    loadList(list, 0, nullptr);
}

void cAssetRegistry::loadMenu()
{
    cAssetList list;
    addFolder("Menu", list, true, groupMenu);
    std::unique_ptr<cMenuLoadingScreen> menuScreen;
    if (m_firstMenuLoad) {
        m_firstMenuLoad = false;
        if (!list.empty())
            menuScreen = std::make_unique<cMenuLoadingScreen>();
    }
    loadList(list, static_cast<uint32_t>(list.size()), menuScreen.get());
    closeScreen(menuScreen, list);
}

void cAssetRegistry::addMenuButtons(cAssetList& list, int32_t group)
{
    for (const char* button : menuButtons)
        list.push_back({button, group});
}

void cAssetRegistry::loadGameInterface(int32_t world, const std::function<void()>& makeScene)
{
    // The screen's first picture goes to the window first, before the scene is made and the
    // folders are listed: with them it held the shop's last picture ~10 ms of this thread, and a
    // busy machine's waits on top.
    auto screen = std::make_unique<cLoadingScreen>();
    screen->show();
    screen->setProgress(0, 1);
    if (makeScene) {
        makeScene();
        // The scene set the fade it enters with: the screen gives that back, and holds it at full.
        screen->holdFade();
    }
    cAssetList list;
    addFolder("Game/Characters", list, true, groupGame, true);
    addFolder("Game/Effects", list, true, groupGame, true);
    addFolder("Game/Interface/Buttons", list, true, groupGame);
    addFolder("Game/Interface/Surfaces", list, true, groupGame);
    list.push_back({"Game/Interface/expert_medal.dds", groupGame});
    list.push_back({"Game/Interface/star01.dds", groupGame});
    collectWorld(world, list);
    list.push_back({"Game/Worlds/Common/Items/nothing.dds", groupGame, true});
    list.push_back({"Game/Worlds/Common/Items/money_gold.dds", groupGame, true});
    list.push_back({"Game/Worlds/Common/Items/money_silver.dds", groupGame, true});
    addMenuButtons(list, groupGame);
    list.push_back({panelTexture, groupGame});
    loadList(list, static_cast<uint32_t>(list.size()), screen.get());
    closeScreen(screen, list);
}

void cAssetRegistry::collectShop(int32_t world, cAssetList& list)
{
    cAssetList folder;
    addFolder("Shop", folder, true, groupShop);
    // The shop shows the previews and icons of the player's world alone: the other world's were
    // half its textures (15 MiB) held through the shop, the program's highest memory.
    const std::string own = std::to_string(world);
    folder.remove_if([&](const cAssetEntry& entry) {
        const std::string path = toLowerAscii(entry.path).str();
        for (const std::string_view kind : {"shop/preview/", "shop/icons/"}) {
            if (path.rfind(kind, 0) != 0)
                continue;
            const size_t end = path.find('/', kind.size());
            const std::string_view folderWorld = std::string_view(path).substr(kind.size(), end - kind.size());
            const bool numbered =
                end != std::string::npos && !folderWorld.empty() &&
                std::all_of(folderWorld.begin(), folderWorld.end(), [](char c) { return c >= '0' && c <= '9'; });
            return numbered && folderWorld != own;
        }
        return false;
    });
    list.splice(list.end(), folder);
    addMenuButtons(list, groupShop);
    list.push_back({panelTexture, groupShop});
    list.push_back({cloudTexture, groupShop});
}

void cAssetRegistry::loadShop(int32_t world)
{
    cAssetList list;
    collectShop(world, list);
    loadList(list, static_cast<uint32_t>(list.size()), nullptr);
    // The level after the shop packs its pictures: the first page's texture is made while the
    // shop is up (16 MiB more through it), not on the way to the level's first loading picture.
    if (cModelServices* services = getModelServices())
        if (cTexturePages* pages = services->getTexturePages())
            pages->orderAhead();
}

void cAssetRegistry::loadComics(const std::vector<cNarrowString>& pictures)
{
    cAssetList list;
    for (const cNarrowString& picture : pictures)
        list.push_back({picture, groupComics});
    addMenuButtons(list, groupComics);
    loadList(list, 0, nullptr);
}

void cAssetRegistry::loadCustom()
{
    cAssetList list;
    addFolder("Menu/Custom", list, true, groupCustom);
    loadList(list, 0, nullptr);
}

void cAssetRegistry::loadMiniGame()
{
    cAssetList list;
    addFolder("MiniGame", list, true, groupMiniGame);
    addFolder("Game/Interface/Buttons", list, true, groupMiniGame);
    list.push_back({"Game/Interface/Surfaces/status_panel/cash.dds", groupMiniGame});
    addMenuButtons(list, groupMiniGame);
    list.push_back({panelTexture, groupMiniGame});
    loadList(list, static_cast<uint32_t>(list.size()), nullptr);
}

void cAssetRegistry::loadWorld(int32_t world, bool showProgress)
{
    cAssetList list;
    collectWorld(world, list);
    loadList(list, showProgress ? static_cast<uint32_t>(list.size()) : 0, nullptr);
}

void cAssetRegistry::collectWorld(int32_t world, cAssetList& list)
{
    m_worldToLoad.clear();
    m_worldWanted.clear();
    if (world == 1 || world == 2) {
        registerWorld(world);
        mergeWorld();
    }
    list.insert(list.end(), m_worldToLoad.begin(), m_worldToLoad.end());
}

void cAssetRegistry::mergeWorld()
{
    for (const cAssetEntry& entry : m_worldWanted) {
        bool loaded = false;
        for (auto it = m_worldLoaded.begin(); it != m_worldLoaded.end(); ++it)
            if (*it == entry) {
                m_worldLoaded.erase(it);
                loaded = true;
                break;
            }
        if (!loaded)
            m_worldToLoad.push_back(entry);
    }
    // The manager folds the letter case of a name, as the data folder does,
    // so the names these were loaded with find them.
    if (cResourceManager* resources = getResourceManager())
        for (const cAssetEntry& stale : m_worldLoaded)
            resources->unloadByName(stale.path);
    m_worldLoaded = m_worldWanted;
}

void cAssetRegistry::readSoundList(const cNarrowString& fileName)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    cSoundManager* sounds = getSoundManager();
    const cIniReader* ini = resources->getIniFile(fileName);
    for (int32_t n = 1;; ++n) {
        const cConfigSection section(*ini, cWideString(L"SOUND_" + std::to_wstring(n)));
        cNarrowString path;
        int32_t streaming = 0;
        int32_t channels = 4;
        int32_t volume = 100;
        section.getWord("sound", path);
        section.get("streaming", streaming);
        section.get("chanells", channels);
        section.get("volume", volume);
        if (path.str().empty())
            break;
        if (!sounds)
            continue;
        if (streaming == 0) {
            const int32_t most = static_cast<int32_t>(cSoundManager::maxSampleChannels);
            sounds->loadSample(path, static_cast<uint32_t>(section.clamped("chanells", channels, 1, most)), volume);
        } else
            sounds->loadStream(path, volume);
    }
}

void cAssetRegistry::release(int32_t group)
{
    if (cResourceManager* resources = getResourceManager())
        resources->releaseGroup(group);
}

void cAssetRegistry::releaseCommon()
{
    release(groupCommon);
}
void cAssetRegistry::releaseConfig()
{
    release(groupConfig);
}
void cAssetRegistry::releaseMenu()
{
    release(groupMenu);
}
void cAssetRegistry::releaseWorld()
{
    release(groupWorld);
}
void cAssetRegistry::releaseShop()
{
    release(groupShop);
}
void cAssetRegistry::releaseComics()
{
    release(groupComics);
}
void cAssetRegistry::releaseCustom()
{
    release(groupCustom);
}
void cAssetRegistry::releaseMiniGame()
{
    release(groupMiniGame);
}

void cAssetRegistry::releaseGame()
{
    releaseWorld();
    release(groupGame);
    m_worldLoaded.clear();
    m_worldWanted.clear();
    m_worldToLoad.clear();
}
