/*
 * Runs one level. init builds the level, status panel, closing line and the start, continue and
 * try-again panels from the profile, and seeds the statistics. Each frame, update feeds the status
 * panel, detects the level's end once, runs the current frame handler, and sets the closing line's
 * wait. fadeIn brightens to 255 and then shows the start panel. advanceLevel, leaveLevel and
 * quitToMenu start onLevelEnd's fade-out, after which closeLevel either deletes the level so the
 * next update rebuilds it, or marks the state finished with m_result naming what comes next.
 */
#include "screens/cGameplayState.h"

#include "engine/graphics/cGraphics.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "game/cSaveOwner.h"
#include "game/cStatistics.h"
#include "restaurant/level/cLevel.h"
#include "screens/cClosingLine.h"
#include "screens/cContinuePanel.h"
#include "screens/cStartPanel.h"
#include "screens/cStatusPanel.h"
#include "screens/cTryAgainPanel.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Fade units per second of scaled time: fading in from 0 to 255 takes 0.85 s, and fading out from
// 255 takes about 0.32 s. The status panel slides in once the fade passes 125 and slides out once
// it drops to 200.
constexpr float fadeInRate = 300.0f;
constexpr float fadeOutRate = 800.0f;
constexpr float statusSlideInFade = 125.0f;
constexpr float statusSlideOutFade = 200.0f;

// The interior fields of each world in the order "one up" tries them; "one
// down" walks the same list backwards.
constexpr int world1Interior[] = {
    cPlayerProfile::world1FloorLevel,  cPlayerProfile::world1WallLevel,    cPlayerProfile::world1DoorLevel,
    cPlayerProfile::world1PillarLevel, cPlayerProfile::world1ArchLevel,    cPlayerProfile::world1TablesLevel,
    cPlayerProfile::world1FlagsLevel,  cPlayerProfile::world1KnightsLevel, cPlayerProfile::world1LampsLevel};
constexpr int world2Interior[] = {
    cPlayerProfile::world2FloorLevel,  cPlayerProfile::world2WallLevel,      cPlayerProfile::world2StaircaseLevel,
    cPlayerProfile::world2TubingLevel, cPlayerProfile::world2DeadlightLevel, cPlayerProfile::world2DoorLevel,
    cPlayerProfile::world2TablesLevel, cPlayerProfile::world2CurtainLevel,   cPlayerProfile::world2MermaidLevel,
    cPlayerProfile::world2PillarLevel, cPlayerProfile::world2FishLevel};
// The developer codes "1" and "2" step all of these fields together.
constexpr int stationFields[] = {
    cPlayerProfile::refrigeratorLevel,   cPlayerProfile::cakeStationLevel,     cPlayerProfile::coffeeStationLevel,
    cPlayerProfile::popcornStationLevel, cPlayerProfile::iceCreamStationLevel, cPlayerProfile::pizzaLevel,
    cPlayerProfile::ovenLevel,           cPlayerProfile::waiterLevel};

// Without graphics the fade reads 0, the same end that fade-out stops at.
float fadeLevel()
{
    const cGraphics* graphics = getGraphics();
    return graphics ? graphics->getFade() : 0.0f;
}

void setFadeLevel(float level)
{
    if (cGraphics* graphics = getGraphics())
        graphics->setFade(level);
}

void playSound(const char* path)
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(cNarrowString(path), -1);
}

cNarrowString playerName()
{
    const cPlayerProfile* profile = getPlayerProfile();
    const cPlayerRecord* player = profile ? profile->getPlayer(profile->getCurrentPlayerIndex()) : nullptr;
    return player ? player->name.toWide().toNarrow() : cNarrowString("none user");
}

} // namespace

cGameplayState::cGameplayState(cWidget* parent) : cObject(parent)
{
    init(false);
}

cGameplayState::~cGameplayState()
{
    hide();
    disable();
    m_level.reset();
    m_startPanel.reset();
    m_continuePanel.reset();
    m_tryAgainPanel.reset();
    m_closingLine.reset();
    m_statusPanel.reset();
}

int32_t cGameplayState::cash() const
{
    const cPlayerProfile* profile = getPlayerProfile();
    return profile ? profile->getCash() : 0;
}

void cGameplayState::init(bool loadWorld)
{
    // The logic stays paused through the fade-in and the start panel.
    setLogicPaused(true);
    // With rebuild as the default, a plain leave deletes the level, and the next update builds the
    // same level again from the profile's level number.
    m_result = eLevelResult::rebuild;
    m_levelOver = false;
    m_level = std::make_unique<cLevel>(this);
    cPlayerProfile* profile = getPlayerProfile();
    m_levelNumber = profile ? profile->getLevel() : 1;
    m_world = profile ? profile->getWorldSet() : 1;
    // The constructor passes false; a rebuild from update passes true, so the world's assets are
    // loaded again.
    if (loadWorld)
        if (cAssetRegistry* assets = getAssetRegistry())
            assets->loadWorld(m_world, false);
    m_statusPanel = std::make_unique<cStatusPanel>(this, *this);
    m_closingLine = std::make_unique<cClosingLine>(this);
    m_startPanel = std::make_unique<cStartPanel>(this, *this);
    m_continuePanel = std::make_unique<cContinuePanel>(this, *this);
    m_tryAgainPanel = std::make_unique<cTryAgainPanel>(this, *this);
    setFadeLevel(0.0f);

    const cLevel& level = *m_level;
    m_statusPanel->setRating(level.getShownRating());
    m_statusPanel->setCash(cash());
    m_statusPanel->setGoal(level.getGoal());
    m_statusPanel->setExpert(level.getExpert());
    // A world's levels are counted from 1 in its own restaurant, as its start
    // texts and story do.
    m_statusPanel->setLevel(profile ? profile->getLevelInWorld() : m_levelNumber);
    m_statusPanel->setClockLength(level.getLevelTime());
    m_startPanel->setGoal(level.getGoal());
    m_startPanel->setExpert(level.getExpert());
    m_frameHandler = &cGameplayState::fadeIn;
    m_afterFadeOut = nullptr;

    if (cStatistics* statistics = getStatistics()) {
        statistics->stampDateTime(playerName());
        statistics->setLevel(m_levelNumber);
        const float time = level.getLevelTime();
        // A non-finite time gives 0. Otherwise the time is clamped before the cast so it cannot
        // overflow: 90.7 becomes 90.
        statistics->setLevelTime(std::isfinite(time) ? static_cast<int32_t>(std::clamp(time, 0.0f, 1.0e9f)) : 0);
        statistics->setGoal(level.getGoal());
        statistics->setExpert(level.getExpert());
        statistics->setCustomersPlanned(level.getScheduledCustomers());
    }
}

void cGameplayState::update()
{
    if (!isVisible()) {
        show();
        enable();
    }
    if (!m_finished) {
        // After deletePanelsAndLevel the level is null, and it is rebuilt here.
        if (!m_level)
            init(true);
        if (m_level) {
            feedStatusPanel();
            // m_levelOver makes finishLevel run once per level.
            if (m_level->isOver() && !m_levelOver)
                finishLevel();
        }
    }
    if (m_frameHandler)
        (this->*m_frameHandler)();
    cObject::update();
    // A goal or expert banner stands where the closing line does: the line
    // waits while one is up, from the frame the level raises it, so each is
    // seen whole.
    if (!m_finished && m_level && m_closingLine) {
        m_closingLine->setWait(m_level->isBannerUp() ? cLevel::closingOpen : m_level->getClosingWait());
    }
}

void cGameplayState::feedStatusPanel()
{
    if (!m_statusPanel)
        return;
    const int32_t money = cash();
    m_statusPanel->setClockStopped(m_level->isClockStopped());
    m_statusPanel->setRating(m_level->getShownRating());
    m_statusPanel->followCash(money, m_level->getGoal());
}

void cGameplayState::fadeIn()
{
    // Once: a second pause would take the stopped clock's speed for the one to go back to.
    if (!isLogicPaused())
        setLogicPaused(true);
    // For example, a fade of 0 with a delta of 0.5 becomes 150. Crossing 125 installs the status
    // slide-in once, because the callback is checked first.
    float fade = fadeLevel() + fadeInRate * getScaledFrameDelta();
    if (fade >= 255.0f) {
        fade = 255.0f;
        m_frameHandler = nullptr;
        if (m_startPanel) {
            m_startPanel->show();
            m_startPanel->enable();
        }
    } else if (fade >= statusSlideInFade && m_statusPanel && !m_statusPanel->getUpdateCallback()) {
        m_statusPanel->setUpdateCallback(cStatusPanel::slideInStep());
    }
    setFadeLevel(fade);
}

void cGameplayState::onLevelEnd()
{
    if (!isLogicPaused())
        setLogicPaused(true);
    float fade = fadeLevel() - fadeOutRate * getScaledFrameDelta();
    if (fade <= 0.0f) {
        // The handler is copied and cleared before it runs, so it runs only once, even though
        // closeLevel may delete the panels.
        const Handler after = m_afterFadeOut;
        m_afterFadeOut = nullptr;
        if (after)
            (this->*after)();
        fade = 0.0f;
        m_frameHandler = nullptr;
        if (cStatistics* statistics = getStatistics())
            statistics->writeLogs();
        // The logic resumes once the fade has ended; the next init pauses it again.
        setLogicPaused(false);
    } else if (fade <= statusSlideOutFade && m_statusPanel && !m_statusPanel->getUpdateCallback()) {
        m_statusPanel->setUpdateCallback(cStatusPanel::slideOutStep());
    }
    setFadeLevel(fade);
}

void cGameplayState::finishLevel()
{
    m_levelOver = true;
    const int32_t money = cash();
    cStatistics* statistics = getStatistics();
    if (statistics) {
        // Records the scheduled customers still left when the level ends.
        statistics->setCustomersLeft(m_level->getScheduledCustomers());
        statistics->setResultCash(money);
    }
    // Without the panels, only the statistics are recorded.
    if (!m_continuePanel || !m_tryAgainPanel)
        return;
    const int32_t came = statistics ? statistics->getCustomersCame() : 0;
    const int32_t unserved = statistics ? statistics->getUnserved() : 0;
    cPlayerProfile* profile = getPlayerProfile();
    if (goalMet(money)) {
        cContinuePanel& panel = *m_continuePanel;
        // Customers who came minus those left unserved gives the number served.
        panel.setComingPeoples(came - unserved);
        panel.setUnservedPeoples(unserved);
        panel.setLevelScore(money);
        panel.setTotalScore(profile ? profile->totalScoreWith(m_levelNumber, money) : 0);
        // Worked in 64 bits and then clamped into int32: starting money, minus what was spent in
        // the shop, plus this level's money. For example, 500 - 200 + 300 = 600.
        const int64_t carried =
            profile ? int64_t{profile->getLevelStartMoney(0)} - profile->getShopSpent(0) + money : money;
        panel.setCash(static_cast<int32_t>(
            std::clamp<int64_t>(carried, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
        panel.show();
        panel.enable();
        // The star shows when the money reaches the expert score now, or when the level has
        // flagged the expert score as reached.
        if (money >= m_level->getExpert() || m_level->hasReachedExpert()) {
            panel.showStar();
            if (profile)
                profile->setExpertReached(1);
        }
        playSound("sounds/game_interface/level_good.ogg");
        if (statistics)
            statistics->setResultWon();
    } else {
        cTryAgainPanel& panel = *m_tryAgainPanel;
        panel.setComingPeoples(came - unserved);
        panel.setUnservedPeoples(unserved);
        panel.setLevelScore(money);
        panel.show();
        panel.enable();
        playSound("sounds/game_interface/level_bad.ogg");
        if (statistics)
            statistics->setResultLost();
    }
}

bool cGameplayState::goalMet(int32_t money) const
{
    // The goal counts as met by the current money or by the level's own flag.
    return money >= m_level->getGoal() || m_level->hasReachedGoal();
}

void cGameplayState::advanceLevel()
{
    // Once the level fades out it has been advanced (or left) already; a
    // second call would skip a level.
    if (!m_level || m_afterFadeOut)
        return;
    cPlayerProfile* profile = getPlayerProfile();
    // Without a profile the level is left with whatever result is already set.
    if (!profile) {
        leaveLevel();
        return;
    }
    if (goalMet(cash())) {
        profile->recordWonLevel();
        reportSaveMoment(eSaveMoment::levelWon);
    }
    // The level is advanced first; the checks then read the new level within the world and the new
    // world. For example, reaching level 10 of world 1 picks the first minigame.
    profile->setLevel(profile->getLevel() + 1);
    const int32_t level = profile->getLevelInWorld();
    const int32_t world = profile->getWorld();
    if (level == 10 && world == 1) {
        m_result = eLevelResult::miniGame1;
    } else if (level == 1 && world == 2) {
        m_result = eLevelResult::comics2;
    } else if (level == 11 && world == 2) {
        m_result = eLevelResult::miniGame2;
    } else if (profile->isPastLastLevel()) {
        m_result = eLevelResult::comics3;
        if (cPlayerRecord* player = profile->getPlayer(profile->getCurrentPlayerIndex()))
            player->currentLevel = 1;
        profile->setLevel(1);
    } else if (!m_skipShop && (level > 4 || world != 1)) {
        m_result = eLevelResult::shop;
    } else {
        m_result = eLevelResult::rebuild;
        m_skipShop = false;
    }
    leaveLevel();
}

void cGameplayState::startLeaving()
{
    if (m_statusPanel)
        m_statusPanel->deactivate();
    // The logic is paused at once, before the fade even begins.
    setLogicPaused(true);
    m_frameHandler = &cGameplayState::onLevelEnd;
    m_afterFadeOut = &cGameplayState::closeLevel;
}

void cGameplayState::leaveLevel()
{
    if (m_level)
        startLeaving();
}

void cGameplayState::quitToMenu()
{
    startLeaving();
    // Set after startLeaving. closeLevel reads it once the fade has ended, so a menu result marks
    // the state finished.
    m_result = eLevelResult::menu;
    if (cStatistics* statistics = getStatistics())
        statistics->setResultCancelled();
}

void cGameplayState::closeLevel()
{
    // A rebuild deletes the panels and the level, and the next update builds them again. Any other
    // result stops the state, and update no longer feeds the status panel.
    if (m_result == eLevelResult::rebuild)
        deletePanelsAndLevel();
    else
        m_finished = true;
}

void cGameplayState::deletePanelsAndLevel()
{
    m_startPanel.reset();
    m_continuePanel.reset();
    m_tryAgainPanel.reset();
    m_level.reset();
    m_closingLine.reset();
    m_statusPanel.reset();
}

void cGameplayState::onFocusLost()
{
    // The pause opens only while the status panel and its pause button are both active.
    if (!m_statusPanel || !m_statusPanel->isActive())
        return;
    const cTextButton* pause = m_statusPanel->getPauseButton();
    if (pause && pause->isActive())
        m_statusPanel->openPause();
}

// Returns true for a recognised code. Without a level every code is refused.
bool cGameplayState::onDeveloperCode(const std::string& code)
{
    if (!m_level)
        return false;
    if (code == "N") {
        setSkipShop();
        advanceLevel();
    } else if (code == "M") {
        setScoreToGoal();
        advanceLevel();
    } else if (code == "B") {
        previousLevel();
    } else if (code == "1" || code == "2") {
        // "1" steps every station down by one; "2" steps every station up by one.
        stepStationUpgrades(code == "1" ? -1 : 1);
    } else if (code == "3" || code == "4") {
        changeCustomerMoods(code == "3" ? -1 : 1);
    } else if (code == "5" || code == "6") {
        addRating(code == "5" ? -1 : 1);
    } else if (code == "7" || code == "8") {
        stepInteriorUpgrades(code == "7" ? -1 : 1);
    } else if (code == "T") {
        expireTime();
    } else if (code == "G") {
        setScoreToGoal();
    } else if (code == "E") {
        setScoreToExpert();
    } else {
        return false;
    }
    return true;
}

void cGameplayState::setSkipShop()
{
    if (m_level)
        m_skipShop = true;
}

void cGameplayState::previousLevel()
{
    cPlayerProfile* profile = getPlayerProfile();
    if (!m_level || !profile)
        return;
    profile->setLevel(profile->getLevel() - 1);
    leaveLevel();
}

void cGameplayState::stepStationUpgrades(int32_t step)
{
    cPlayerProfile* profile = getPlayerProfile();
    if (!m_level || !profile)
        return;
    for (int field : stationFields)
        profile->setUpgrade(field, profile->getUpgrade(field) + step);
    leaveLevel();
}

void cGameplayState::stepInteriorUpgrades(int32_t step)
{
    cPlayerProfile* profile = getPlayerProfile();
    if (!m_level || !profile)
        return;
    // A world set of 1 picks the first world's list; any other value picks the second world's
    // list.
    const bool first = profile->getWorldSet() == 1;
    const int* begin = first ? std::begin(world1Interior) : std::begin(world2Interior);
    const int* end = first ? std::end(world1Interior) : std::end(world2Interior);
    // Going up raises the first field still at its minimum. Going down walks backwards and lowers
    // the last field still at its maximum. Only one field changes per code.
    if (step > 0) {
        for (const int* field = begin; field != end; ++field)
            if (profile->getUpgrade(*field) == cUpgradeInfo::get(*field).minValue) {
                profile->setUpgrade(*field, profile->getUpgrade(*field) + 1);
                break;
            }
    } else if (step < 0) {
        for (const int* field = end; field != begin;) {
            --field;
            if (profile->getUpgrade(*field) == cUpgradeInfo::get(*field).maxValue) {
                profile->setUpgrade(*field, profile->getUpgrade(*field) - 1);
                break;
            }
        }
    }
    leaveLevel();
}

void cGameplayState::changeCustomerMoods(int32_t step)
{
    if (m_level)
        m_level->changeCustomersMood(step);
}

void cGameplayState::addRating(int32_t step)
{
    if (m_level)
        m_level->addRating(step);
}

void cGameplayState::expireTime()
{
    if (!m_level)
        return;
    // The status clock is finished as well, so the display matches the expired time.
    m_level->expireTime();
    if (m_statusPanel)
        m_statusPanel->finishClock();
}

void cGameplayState::setScoreToGoal()
{
    if (m_level)
        m_level->setScoreToGoal();
}

void cGameplayState::setScoreToExpert()
{
    if (m_level)
        m_level->setScoreToExpert();
}
