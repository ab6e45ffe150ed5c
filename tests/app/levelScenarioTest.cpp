// A level played on the real engine: loaded through its loading screen,
// played with the mouse until its result panel, and what the result leaves
// in the profile, the save file and the statistics.
#include "levelScenario.h"

#include "engine/files/fileSizeLimit.h"
#include "game/cComics.h"
#include "game/cSaveNotice.h"
#include "game/cSaveOwner.h"
#include "game/cStatistics.h"
#include "platform/clock/clock.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/objects/cItem.h"
#include "screens/cEscPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scenario::LevelScenario;

TEST_F(LevelScenario, TheFirstLevelIsWonWithTheMouseAndMovesThePlayerOn)
{
    startAtMenu();
    ASSERT_TRUE(enterLevel());
    // The world's textures came through the loading screen: the one game
    // frame of the state's entry drew its steps too, with no tick inside it.
    // The test's clock stands still inside a frame, so only the full bar is drawn.
    EXPECT_EQ(m_loadTicks, 1);
    EXPECT_GE(m_loadFrames, 2u);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(state()->getWorld(), 1);
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));

    // Larger steps (the timer's longest) keep the hundred seconds short.
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(playUntilResult(4000));
    m_frameMs = 1000.0 / 60.0;
    cContinuePanel* won = state()->getContinuePanel();
    ASSERT_TRUE(won->isVisible()) << "cash " << getPlayerProfile()->getCash() << " of " << level()->getGoal();
    const int32_t cash = getPlayerProfile()->getCash();
    EXPECT_GE(cash, level()->getGoal());

    pressPanelButton(won->getButton());
    // Levels 1 to 3 lead to the next one in the same screen.
    ASSERT_TRUE(runUntil([&] { return state() && state()->getLevelNumber() == 2 && level(); }, 600));
    EXPECT_EQ(state()->getResult(), eLevelResult::rebuild);
    EXPECT_EQ(m_game->getState(), cGame::stateLevel);

    cPlayerProfile* profile = getPlayerProfile();
    EXPECT_EQ(profile->getLevel(), 2);
    const cPlayerRecord* player = profile->getPlayer(profile->getCurrentPlayerIndex());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->reachedLevel, 2);
    EXPECT_EQ(player->level(1)->values[cLevelRecord::bestScore], cash);
    EXPECT_EQ(player->level(2)->values[cLevelRecord::startMoney], cash);

    // The save file holds the player's name and progress.
    const std::string save = saveBytes();
    ASSERT_FALSE(save.empty());
    EXPECT_NE(save.find(std::string("T\0e\0s\0t\0e\0r\0", 12)), std::string::npos);
    EXPECT_TRUE(fs::exists(common("Statistics/01_level_01/level.log")));
    for (const char* log : {"mood.log", "rating.log", "combo.log", "upgrades.log"})
        EXPECT_TRUE(fs::exists(common(std::string("Statistics/01_level_01/") + log))) << log;
}

// The shared folder fills up while a level is played: the won level still
// moves the player on, the save made before stays whole, no frame waits on
// the disk, and the player reads at the foot of the screen what happened, at
// that save and again at the next one that fails.
TEST_F(LevelScenario, ALevelWonOnAFullDiskGoesOnAndTellsThePlayerAtEachFailedSave)
{
    startAtMenu();
    ASSERT_TRUE(cSaveOwner::instance()->onMoment(eSaveMoment::playerChosen).written());
    const std::string before = saveBytes();
    std::vector<uint32_t> sleeps;
    platform::setSleepSource([&](uint32_t ms) { sleeps.push_back(ms); });
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    filetest::cFileSizeLimit::set(0);
    filetest::cStderrPipe captured;
    m_frameMs = 1000.0 / 15.0;
    const bool over = playUntilResult(4000);
    m_frameMs = 1000.0 / 60.0;
    ASSERT_TRUE(over);
    ASSERT_TRUE(state()->getContinuePanel()->isVisible());
    pressPanelButton(state()->getContinuePanel()->getButton());
    const bool movedOn = runUntil([&] { return state() && state()->getLevelNumber() == 2 && level(); }, 600);
    // The next level has faded in and waits on its start panel: the line is still up.
    const bool faded = runUntil(
        [&] {
            const cStartPanel* panel = state() ? state()->getStartPanel() : nullptr;
            return panel && panel->isVisible() && panel->getStep() == nullptr;
        },
        300);
    const cSaveNotice* notice = m_game->getSaveNotice();
    const bool shown = notice->isVisible();
    const uitest::cScreenShot shot = screenshot();
    const int32_t toldAtWin = notice->getShownCount();
    frame(60 * 9);
    const bool hidden = !notice->isVisible();
    // Another failed save, once the line has gone: it is up again.
    cSaveOwner::instance()->onMoment(eSaveMoment::purchase);
    frame(1);
    const bool shownAgain = notice->isVisible();
    frame(60 * 9);
    const bool hiddenAgain = !notice->isVisible();
    filetest::cFileSizeLimit::restore();
    const std::string said = captured.take();
    platform::setSleepSource(nullptr);

    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(faded);
    EXPECT_TRUE(shown);
    EXPECT_EQ(toldAtWin, 1) << "once for the one save moment";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(notice->getShownCount(), 2);
    EXPECT_TRUE(hiddenAgain);
    EXPECT_EQ(notice->getString().str(), L"Your progress could not be saved: the disk is full.");
    // Drawn, light letters at the foot of the screen, clear of the start panel.
    size_t light = 0;
    for (uint32_t y = 575; y < 600 && y < shot.height; ++y)
        for (uint32_t x = 30; x < 770; ++x) {
            const uint32_t p = shot.pixels[y * shot.width + x];
            light += (p & 0xFF) > 0xE0 && (p >> 8 & 0xFF) > 0xE0 && (p >> 16 & 0xFF) > 0xE0;
        }
    EXPECT_GT(light, 500u);
    EXPECT_TRUE(saveBytes() == before);
    EXPECT_EQ(std::count_if(sleeps.begin(), sleeps.end(), [](uint32_t ms) { return ms >= 100; }), 0);
    const std::string told = "The progress could not be saved in \"" + common("data.ssp") + "\"";
    const size_t first = said.find(told);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_NE(said.find(told, first + 1), std::string::npos) << "the second failure is said too: " << said;
    stop();
}

// Each cause of a failed save has its own words at the foot of the screen.
TEST_F(LevelScenario, TheSaveNoticeSaysWhyTheSaveFailed)
{
    using Failure = cSaveFile::WriteFailure;
    startAtMenu();
    const struct {
        Failure cause;
        const wchar_t* text;
    } cases[] = {
        {Failure::folderInTheWay, L"Your progress could not be saved: a folder is in the way."},
        {Failure::noSetAsideName, L"Your progress could not be saved: no free name for the old file."},
        {Failure::full, L"Your progress could not be saved: the disk is full."},
        {Failure::readOnly, L"Your progress could not be saved: the folder is read-only."},
        {Failure::other, L"Your progress could not be saved: the disk reported an error."},
    };
    for (const auto& c : cases) {
        cSaveNotice notice;
        notice.showFailure(Failure::other);
        notice.showFailure(c.cause);
        EXPECT_EQ(notice.getString().str(), c.text) << "the latest cause is told";
        EXPECT_TRUE(notice.isVisible());
    }
}

// The developer keys' freeze and slow motions are named in the bottom-left
// corner over the whole picture: a fade-in frozen on its dark frames is no
// black screen.
TEST_F(LevelScenario, TheFreezeAndTheSlowMotionsAreNamedOverAFrozenFade)
{
    startAtMenu();
    m_game->setState(cGame::stateLevel);
    ASSERT_TRUE(runUntil([&] { return level() != nullptr; }, 600));
    ASSERT_LT(getGraphics()->getFade(), 60.0f) << "the level fades in from black";
    // The mark's yellow, which a dark frame holds nowhere else.
    const auto markPixels = [&] {
        const uitest::cScreenShot shot = screenshot();
        int lit = 0;
        for (uint32_t y = shot.height - 30; y < shot.height; ++y)
            for (uint32_t x = 0; x < 300; ++x) {
                const uint32_t p = shot.pixels[size_t(y) * shot.width + x];
                lit += ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 140 && (p & 0xFF) < 120;
            }
        return lit;
    };
    const struct {
        const char* step;
        std::function<void()> toggle;
        const wchar_t* mark;
    } steps[] = {
        {"freeze", [&] { m_game->toggleFreeze(); }, L"Frozen"},
        {"slow motion", [&] { m_game->toggleSlowMotion(); }, L"Frozen, Slow motion"},
        {"slow screens", [&] { m_game->toggleSlowMotionScaled(); }, L"Frozen, Slow motion, Slow screens"},
        {"slow motion off", [&] { m_game->toggleSlowMotion(); }, L"Frozen, Slow screens"},
        {"slow screens off", [&] { m_game->toggleSlowMotionScaled(); }, L"Frozen"},
        {"thawed", [&] { m_game->toggleFreeze(); }, L""},
    };
    const float fade = getGraphics()->getFade();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.toggle();
        frame();
        EXPECT_EQ(getGraphics()->getOverlays().mark().text(), s.mark);
        if (m_game->isFrozen()) {
            EXPECT_EQ(getGraphics()->getFade(), fade) << "the fade stands still";
        }
        const int lit = markPixels();
        EXPECT_EQ(lit > 20, *s.mark != L'\0') << lit;
    }
}

TEST_F(LevelScenario, ALevelLeftIdleIsLostAndOffersTryAgain)
{
    startAtMenu();
    // Level 5: no tutorial; nobody serves, nobody pays.
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(runUntil([&] { return state()->isLevelOver(); }, 6000));
    m_frameMs = 1000.0 / 60.0;
    cTryAgainPanel* lost = state()->getTryAgainPanel();
    ASSERT_TRUE(runUntil([&] { return lost->isVisible() && lost->getStep() == nullptr; }, 600));
    EXPECT_FALSE(state()->getContinuePanel()->isVisible());

    // Try again builds the same level in the same screen.
    const cGameplayState* screen = state();
    pressPanelButton(lost->getButton());
    ASSERT_TRUE(runUntil([&] { return state()->getFrameHandler() == &cGameplayState::fadeIn; }, 600));
    EXPECT_EQ(state(), screen);
    EXPECT_EQ(state()->getLevelNumber(), 5);
    EXPECT_EQ(getPlayerProfile()->getLevel(), 5);
    EXPECT_TRUE(fs::exists(common("Statistics/01_level_05_x/level.log")));
}

// Escape on the start panel sends it away as its button does, once it rests;
// the key opens no pause panel under it.
TEST_F(LevelScenario, EscapeSendsTheStartPanelAwayAsItsButtonDoes)
{
    startAtMenu();
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    cStartPanel* panel = state()->getStartPanel();
    ASSERT_TRUE(panel->takesEscape());
    pressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(panel->isLeaving());
    EXPECT_FALSE(panel->takesEscape()) << "not while it rises";
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(state()->getStatusPanel()->getEscPanel()->isVisible());
    EXPECT_EQ(m_game->getState(), cGame::stateLevel);
    const float time = level()->getLevelTime();
    frame(30);
    EXPECT_LT(level()->getLevelTime(), time) << "the level runs";
}

// Escape on the won level's panel moves the player on as Continue does, once
// the panel rests; nothing opens under it.
TEST_F(LevelScenario, EscapeMovesTheWonLevelOnAsItsContinueButtonDoes)
{
    startAtMenu();
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    ASSERT_TRUE(state()->onDeveloperCode("G"));
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    cContinuePanel* won = state()->getContinuePanel();
    ASSERT_TRUE(runUntil([&] { return won->isVisible(); }, 3000));
    ASSERT_TRUE(runUntil([&] { return won->getStep() == nullptr; }, 600));
    pressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(won->isLeaving());
    EXPECT_FALSE(won->takesEscape()) << "not while it rises";
    EXPECT_FALSE(state()->getStatusPanel()->getEscPanel()->isVisible());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }, 900));
    EXPECT_EQ(getPlayerProfile()->getLevel(), 6) << "the won level is behind the player";
}

// Escape and Enter turn a story's pages as its next button does; past the
// last page the story leaves for the level.
TEST_F(LevelScenario, EscapeAndEnterTurnTheStoryPagesAsTheNextButtonDoes)
{
    startAtMenu();
    m_game->setState(cGame::stateComics);
    ASSERT_TRUE(runUntil([&] { return m_game->getComics() != nullptr; }, 600));
    const cComics& story = *m_game->getComics();
    const int32_t pages = story.getPageCount();
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(runUntil([&] { return story.isActive(); }, 600));
    for (int32_t page = 1; page <= pages; ++page) {
        pressKey(page % 2 ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_RETURN);
        EXPECT_EQ(story.getPage(), page);
    }
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateLevel; }, 600));
}

// The level's panels and their keys, one level played per row: the start
// panel sent away by the row's key, the pause panel closed by it, then the
// result. Alt+Enter with all four key events in one frame only switches the
// display; Enter takes the result panel's default (Continue, Try again),
// Escape its way back (Continue, the main menu), as the buttons do.
TEST_F(LevelScenario, EnterAndEscapeOnEveryLevelPanel)
{
    startAtMenu();
    enum class eEnd { shop, again, menu };
    const struct {
        const char* name;
        SDL_Scancode key; // the start and the pause panels'
        bool won;
        SDL_Scancode result; // UNKNOWN: the menu button
        eEnd end;
    } rows[] = {
        {"won by Enter", SDL_SCANCODE_RETURN, true, SDL_SCANCODE_RETURN, eEnd::shop},
        {"lost, Enter tries again", SDL_SCANCODE_ESCAPE, false, SDL_SCANCODE_RETURN, eEnd::again},
        {"lost, Escape to the menu", SDL_SCANCODE_KP_ENTER, false, SDL_SCANCODE_ESCAPE, eEnd::menu},
        {"lost, the menu button", SDL_SCANCODE_RETURN, false, SDL_SCANCODE_UNKNOWN, eEnd::menu},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        getPlayerProfile()->setLevel(5);
        if (!state() || !state()->getStartPanel() || !state()->getStartPanel()->isVisible()) {
            ASSERT_TRUE(enterLevel());
        }
        ASSERT_TRUE(runUntil([&] { return state()->getStartPanel()->getStep() == nullptr; }, 600));
        pressKey(row.key);
        ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600)) << "the start panel's key";
        ASSERT_TRUE(runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600));
        pressKey(SDL_SCANCODE_ESCAPE);
        cEscPanel* pause = state()->getStatusPanel()->getEscPanel();
        ASSERT_TRUE(runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600));
        pressKey(row.key);
        EXPECT_EQ(pause->getChoice(), ePauseChoice::resume) << "the pause panel's key";
        ASSERT_TRUE(runUntil([&] { return !pause->isVisible() && !getLogicManager()->isPaused(); }, 600));

        if (row.won) {
            ASSERT_TRUE(state()->onDeveloperCode("G"));
        }
        ASSERT_TRUE(state()->onDeveloperCode("T"));
        cResultPanel* result = row.won ? static_cast<cResultPanel*>(state()->getContinuePanel())
                                       : static_cast<cResultPanel*>(state()->getTryAgainPanel());
        ASSERT_TRUE(runUntil([&] { return result->isVisible(); }, 3000));
        ASSERT_TRUE(runUntil([&] { return result->getStep() == nullptr; }, 600));
        inputtest::pushKey(SDL_SCANCODE_LALT, true);
        inputtest::pushKey(SDL_SCANCODE_RETURN, true);
        inputtest::pushKey(SDL_SCANCODE_RETURN, false);
        inputtest::pushKey(SDL_SCANCODE_LALT, false);
        frame(2);
        EXPECT_FALSE(result->isLeaving()) << "Alt+Enter in one frame is the display's";
        if (row.result == SDL_SCANCODE_UNKNOWN)
            pressPanelButton(static_cast<cTryAgainPanel*>(result)->getMenuButton());
        else
            pressKey(row.result);
        EXPECT_TRUE(result->isLeaving());
        switch (row.end) {
        case eEnd::shop:
            ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }, 900));
            EXPECT_EQ(getPlayerProfile()->getLevel(), 6);
            break;
        case eEnd::again:
            ASSERT_TRUE(runUntil(
                [&] {
                    return state() && state()->getStartPanel() && state()->getStartPanel()->isVisible() &&
                           state()->getTryAgainPanel() && !state()->getTryAgainPanel()->isVisible();
                },
                900));
            EXPECT_EQ(getPlayerProfile()->getLevel(), 5) << "the same level again";
            break;
        case eEnd::menu:
            ASSERT_TRUE(
                runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 900));
            EXPECT_EQ(getPlayerProfile()->getLevel(), 5) << "the level waits to be tried again";
            break;
        }
    }
}

} // namespace

namespace {

using scenario::LevelScenario;

TEST_F(LevelScenario, WhatTheWaiterCarriesStaysUnderTheResultPanel)
{
    startAtMenu();
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    cWaiter* waiter = level()->getWaiter();
    ASSERT_TRUE(clickTarget(level()->getStation(eObjectKind::refrigerator)));
    ASSERT_TRUE(
        runUntil([&] { return waiter->getHandItem(0) == eItemKind::drink && !waiter->getCurrentTarget(); }, 600));
    // At the front of the room an item in hand draws deepest: the waiter's
    // depth is his y, and a standing waiter holds his items 900 above it.
    waiter->setPosition(cPoint(400.0f, 599.0f));
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(runUntil([&] { return state()->isLevelOver(); }, 6000));
    m_frameMs = 1000.0 / 60.0;
    cTryAgainPanel* lost = state()->getTryAgainPanel();
    ASSERT_TRUE(runUntil([&] { return lost->isVisible() && lost->getStep() == nullptr; }, 600));
    ASSERT_EQ(waiter->getHandItem(0), eItemKind::drink);
    EXPECT_LT(waiter->getHandPicture(0)->getDepth(), lost->getDepth());
    EXPECT_LT(waiter->getHandPicture(0)->getDepth(), state()->getContinuePanel()->getDepth());
    EXPECT_LT(waiter->getHandPicture(0)->getDepth(), state()->getStatusPanel()->getEscPanel()->getDepth());
}

// The tutorial's hints and arrows lie over the room and under every panel:
// none shows over the pause panel's buttons.
TEST_F(LevelScenario, TheTutorialsHintsLieUnderThePausePanel)
{
    startAtMenu();
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    cHints* hints = level()->getHints();
    ASSERT_NE(hints, nullptr);
    ASSERT_GT(hints->getHintCount(), 0);
    pressKey(SDL_SCANCODE_ESCAPE);
    cEscPanel* panel = state()->getStatusPanel()->getEscPanel();
    ASSERT_TRUE(runUntil([&] { return panel->isVisible() && panel->getStep() == nullptr; }, 600));
    const float under =
        std::min({panel->getDepth(), panel->getCancelButton()->getDepth(), state()->getStartPanel()->getDepth(),
                  state()->getStatusPanel()->getPauseButton()->getDepth()});
    for (int32_t i = 0; i < hints->getHintCount(); ++i) {
        const cHintLayer* layer = hints->getLayer(i);
        for (const cPicture* picture : {layer->getPicture(), layer->getFirstArrow(), layer->getSecondArrow()}) {
            if (picture) {
                EXPECT_LT(picture->getDepth(), under) << "hint " << i;
            }
        }
    }
}

// Escape opens the pause panel and, with it open, closes only the panel: no
// follow-up runs, the level goes on and nothing opens the panel again.
TEST_F(LevelScenario, EscapeWithThePausePanelOpenClosesOnlyThePanel)
{
    startAtMenu();
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    cStatusPanel* bar = state()->getStatusPanel();
    ASSERT_TRUE(runUntil([&] { return bar->getUpdateCallback() == nullptr; }, 600));
    cEscPanel* panel = bar->getEscPanel();
    pressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil([&] { return panel->isVisible() && panel->getStep() == nullptr; }, 600));
    EXPECT_TRUE(getLogicManager()->isPaused());

    pressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(panel->isLeaving());
    ASSERT_TRUE(runUntil([&] { return !panel->isVisible(); }, 600));
    frame(30);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(getLogicManager()->isPaused());
    EXPECT_EQ(m_game->getState(), cGame::stateLevel);
    EXPECT_FALSE(state()->holdsPause()) << "the level is not being left";
    EXPECT_TRUE(bar->getPauseButton()->isActive());
}

// A restart from the pause panel's RESET meets the level its start showed:
// the same goal and expert on the start panel, whatever the game drew since.
TEST_F(LevelScenario, ARestartKeepsTheGoalsOfTheSecondWorldsThirdLevel)
{
    startAtMenu();
    cEscPanel* pause = pauseLevel(28);
    ASSERT_NE(pause, nullptr);
    const int32_t goal = level()->getGoal();
    const int32_t expert = level()->getExpert();
    EXPECT_EQ(state()->getStartPanel()->getGoalText()->getString().str(), std::to_wstring(goal));
    // The game's draws stand elsewhere now than when the level was built.
    cRandom::srand(4242);
    pressPanelButton(pause->getResetButton());
    ASSERT_TRUE(runUntil([&] { return state()->getFrameHandler() == &cGameplayState::onLevelEnd; }, 600));
    ASSERT_TRUE(runUntil(
        [&] {
            const cStartPanel* panel = state()->getStartPanel();
            return state()->getFrameHandler() != &cGameplayState::onLevelEnd && panel && panel->isVisible() &&
                   panel->getStep() == nullptr;
        },
        1200));
    EXPECT_EQ(state()->getLevelNumber(), 28);
    EXPECT_EQ(level()->getGoal(), goal);
    EXPECT_EQ(level()->getExpert(), expert);
    EXPECT_EQ(state()->getStartPanel()->getGoalText()->getString().str(), std::to_wstring(goal));
    EXPECT_EQ(state()->getStartPanel()->getExpertText()->getString().str(), std::to_wstring(expert));
}

} // namespace
