/*
 * Drives the pizza cook as a small state machine over stand, wink, music, thumbs-up and cooking
 * animations, stepped once per frame by update. Tables handed to queueTable wait first in, first
 * out. When he is not cooking, update takes the front table, moves him there and runs the cook
 * timer stored on the table until the table's generation time is reached; it then finishes the
 * table's item and returns him to standing. Standing counts down a random delay before a wink or
 * music loop with a random cycle count. A pending thumbs-up interrupts only the idle states, and
 * all table access goes through the protected virtual methods.
 */
#include "restaurant/characters/cCook.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "restaurant/characters/randomRange.h"
#include "restaurant/effects/cFxCookBurst.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cTablePizza.h"

#include <cmath>

namespace {

const char* const cookConfig = "Config/c_cook.ini";
// The cook is drawn this much above the table's depth.
constexpr float tableDepthStep = 5.0f;
const cPoint burstOffset(0.0f, 5.0f);
// The flour burst sits just above the cook.
constexpr float burstDepthStep = 0.1f;

// Truncates toward zero: 2.9 gives 2, -1.5 gives -1.
int32_t whole(float value)
{
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace

cCook::cCook(cWidget* parent, cTablePizza* table) : cGameObject(parent)
{
    // The burst must exist before takeFirstTable, whose setAnimation deactivates it. Config is
    // loaded before that call because setPosition uses off_sprite and the stand state draws its
    // delay from the loaded ranges.
    m_burst = std::make_unique<cFxCookBurst>(this);
    loadConfig();
    takeFirstTable(table);
    setShown(true);
}

cCook::~cCook()
{
    setShown(false);
    // The queue holds table pointers it does not own; clearing only drops them.
    m_jobs.clear();
}

eObjectKind cCook::getKind() const
{
    return eObjectKind::cook;
}

void cCook::takeFirstTable(cTablePizza* table)
{
    if (table) {
        // With no table the cook stays where he is, and that spot becomes his stand position.
        setPosition(getTableCookPosition(table));
        setDepth(getTableDepth(table) + tableDepthStep);
    }
    m_standPosition = getPosition();
    setAnimation(stateStand);
}

void cCook::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(cookConfig);
    // Without the config file, every offset, delay and cycle range keeps its default.
    if (!ini)
        return;
    const auto section = [ini](const wchar_t* name) { return cConfigSection(*ini, cWideString(name)); };
    const cConfigSection common = section(L"COMMON");
    common.get("off_sprite", m_spriteOffset);
    common.get("off_for_cooking", m_cookingOffset);
    const cConfigSection music = section(L"STAND_MUSIC");
    music.get("min_stand_anim_delay", m_musicDelay[0]);
    music.get("max_stand_anim_delay", m_musicDelay[1]);
    music.get("count_cycles", m_musicCycles);
    const cConfigSection wink = section(L"STAND_WINK");
    wink.get("min_stand_anim_delay", m_winkDelay[0]);
    wink.get("max_stand_anim_delay", m_winkDelay[1]);
    wink.get("count_cycles", m_winkCycles);

    // The plain stand state reads the STAND_WINK section too.
    m_animations[stateStand].read(wink);
    m_animations[stateWink].read(wink);
    m_animations[stateMusic].read(music);
    m_animations[stateThumbs].read(section(L"STAND_THUMBS"));
    const int32_t level = getCookingLevel();
    // The cooking animation is chosen once, from the level at load time: level 0 or 1 gives
    // COOKING_1, 2 gives COOKING_2, and 3 or more gives COOKING_3.
    m_animations[stateCooking].read(section(level < 2 ? L"COOKING_1" : (level == 2 ? L"COOKING_2" : L"COOKING_3")));
}

void cCook::loadPlacement(const cNarrowString&) {}

void cCook::setPosition(const cPoint& p)
{
    cGameObject::setPosition(p);
    // Re-applied on every move so the picture stays shifted by off_sprite.
    setTransformOrigin(-m_spriteOffset);
}

void cCook::queueTable(cTablePizza* table)
{
    if (table)
        m_jobs.push_back(table);
}

void cCook::drawIdle()
{
    // The ranges come from whichever idle animation is next. For example, delays of 3.7 to 8.2
    // reach randomRange as 3 and 8.
    const std::array<float, 2>& delay = m_winkNext ? m_winkDelay : m_musicDelay;
    const cPoint& cycles = m_winkNext ? m_winkCycles : m_musicCycles;
    m_idleDelay = static_cast<float>(randomRange(whole(delay[0]), whole(delay[1])));
    m_cycles = randomRange(whole(cycles.x), whole(cycles.y));
}

void cCook::setAnimation(int32_t state)
{
    // Unknown states fall back to standing.
    if (state < stateStand || state > stateCooking)
        state = stateStand;
    m_animState = state;
    startLayerAnimation(0, m_animations[static_cast<size_t>(state)], originStart, 0.0f);
    // The flour flies only while he starts a pizza.
    if (m_burst)
        m_burst->deactivate();
    switch (state) {
    case stateCooking:
        if (m_job) {
            m_burst->place(getTableItemPosition(m_job) + burstOffset, getDepth() + burstDepthStep);
            m_burst->activate();
        }
        // The table position set by update is saved before the cooking shift, so the later stand
        // state returns to the unshifted spot.
        m_standPosition = getPosition();
        setPosition(m_standPosition + m_cookingOffset);
        break;
    case stateStand:
        setPosition(m_standPosition);
        // A coin flip picks whether the next idle loop is the wink or the music.
        m_winkNext = cRandom::rand() % 2 == 0;
        drawIdle();
        break;
    case stateThumbs:
        setPosition(m_standPosition);
        // The request is consumed as soon as the thumbs-up starts.
        m_thumbsRequested = false;
        break;
    default: break;
    }
}

bool cCook::animationEnded() const
{
    // Past the end counts too: a picture that is not drawn never settles its time.
    return getLayerTime(0) >= getLayerLength(0);
}

void cCook::update()
{
    const float dt = getFrameDelta();
    // A new job is taken only between pizzas; tables queued while he cooks wait their turn.
    if (m_animState != stateCooking) {
        if (!m_jobs.empty()) {
            m_job = m_jobs.front();
            m_jobs.pop_front();
            setPosition(getTableCookPosition(m_job));
            setDepth(getTableDepth(m_job) + tableDepthStep);
            setAnimation(stateCooking);
            const int32_t level = getCookingLevel();
            playSound(level < 2    ? "sounds/game/cook_cooking.ogg"
                      : level == 2 ? "sounds/game/cook_cooking2.ogg"
                                   : "sounds/game/cook_cooking3.ogg");
        } else if (m_animState == stateStand) {
            // Only the plain stand counts down; wink, music and thumbs keep the delay as drawn.
            m_idleDelay -= dt;
            if (m_idleDelay <= 0.0f)
                setAnimation(m_winkNext ? stateWink : stateMusic);
        }
    }
    if (m_animState == stateCooking && m_job) {
        const float time = getTableCookTime(m_job) + dt;
        setTableCookTime(m_job, time);
        // The cook time lives on the table and grows by the frame time. With a generation time of
        // 10 s and an item 2 s long, the item starts animating once the cook time passes 8 s.
        const float generation = getTableGenerationTime(m_job);
        if (time < generation) {
            // The last stretch: the pizza is put together before the player's eyes.
            if (generation - time <= getTableItemLength(m_job)) {
                advanceAnimation(dt);
                advanceTableItem(m_job, dt);
            }
        } else {
            // Reaching the generation time ends the job: the item is set to its end, the job is
            // cleared and the cook stands again, free to take the next queued table on the
            // following frame.
            finishTableItem(m_job);
            m_job = nullptr;
            setAnimation(stateStand);
        }
    }
    // Only stand, wink and music yield to the thumbs-up; while he cooks, the request stays pending
    // until he stands again.
    if (m_thumbsRequested && m_animState <= stateMusic)
        setAnimation(stateThumbs);
    switch (m_animState) {
    case stateCooking: advanceAnimation(dt); break;
    case stateThumbs:
        if (animationEnded())
            setAnimation(stateStand);
        advanceAnimation(dt);
        break;
    case stateWink:
    case stateMusic:
        if (animationEnded()) {
            // m_cycles counts loops: with 2, the first end rewinds and the second returns to
            // stand.
            if (--m_cycles < 1)
                setAnimation(stateStand);
            else
                setLayerTime(0, 0.0f);
        }
        advanceAnimation(dt);
        break;
    default: break;
    }
    cGameObject::update();
}

void cCook::playSound(const char* path)
{
    if (cSoundManager* sounds = getSoundManager())
        sounds->playSample(cNarrowString(path), -1);
}

int32_t cCook::getCookingLevel() const
{
    const cPlayerProfile* profile = getPlayerProfile();
    // Without a profile the level is 0, which gives the first cooking section and sound.
    return profile ? profile->getUpgrade(cPlayerProfile::pizzaLevel) : 0;
}

// The pizza table's side ---------------------------------------------------------
cPoint cCook::getTableCookPosition(cTablePizza* table) const
{
    return table->getCookPosition();
}

cPoint cCook::getTableItemPosition(cTablePizza* table) const
{
    return table->getItemPosition();
}

float cCook::getTableDepth(cTablePizza* table) const
{
    return table->getDepth();
}

float cCook::getTableGenerationTime(cTablePizza* table) const
{
    return table->getGenerationTime();
}

float cCook::getTableCookTime(cTablePizza* table) const
{
    return table->getCookTime();
}

void cCook::setTableCookTime(cTablePizza* table, float time)
{
    table->setCookTime(time);
}

float cCook::getTableItemLength(cTablePizza* table) const
{
    return table->getItem()->getLayerLength(0);
}

void cCook::advanceTableItem(cTablePizza* table, float dt)
{
    table->getItem()->advanceAnimation(dt);
}

void cCook::finishTableItem(cTablePizza* table)
{
    cItem* item = table->getItem();
    // Setting the time to the layer length puts the item at its final frame.
    item->setLayerTime(0, item->getLayerLength(0));
}
