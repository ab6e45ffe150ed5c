/*
 * Builds the world-2 room: thirteen picture layers, four porthole waters with one bubble emitter
 * each, two fish generators, the diver and, only with the right staircase upgrade, a drop emitter.
 * The constructor allocates every part, reads positions and settings from the room file, picks
 * pictures by upgrade level, then hides optional decorations not yet bought. Each update counts
 * every timer down by the frame time; a timer that runs out draws a fresh random wait and spawns
 * fish, a bubble or a drop, or sends the diver up. Spawned objects are made with new, parented to
 * the room and listed in cObjectRegistry, and the destructor destroys any still alive.
 */
#include "restaurant/room/cRoom2.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/room/cRoomBubble.h"
#include "restaurant/room/cRoomDiver.h"
#include "restaurant/room/cRoomDrop.h"
#include "restaurant/room/cRoomFish.h"
#include "restaurant/room/roomHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

namespace {

const char* const room2Config = "Config/o_room_2.ini";
const std::string room2Folder = "Game/Worlds/2/Interior/Room/";

// Indexed by eLayer, so this order must match the enum: loadConfig loads layer i from entry i.
const wchar_t* const room2Sections[cRoom2::layerCount] = {
    L"FLOOR",  L"WALL",  L"TABLE_UPPER", L"TABLE_LOWER_1", L"TABLE_LOWER_2", L"BULL_EYES", L"NEAR_DOOR",
    L"STAIRS", L"TUBES", L"U_BLINDS",    L"U_FISH",        L"U_MERMAIDS",    L"U_PILLARS",
};

using P = cPlayerProfile;

struct cRoom2Layer {
    size_t layer;
    const char* prefix;
    int field;
};
// The picture is the prefix plus the bought level: floor level 2 gives "floor02.dds". The three
// table layers all follow one tables level.
const cRoom2Layer room2Numbered[] = {
    {cRoom2::layerFloor, "floor0", P::world2FloorLevel},
    {cRoom2::layerWall, "wall0", P::world2WallLevel},
    {cRoom2::layerTableUpper, "table_upper0", P::world2TablesLevel},
    {cRoom2::layerTableLower1, "table_lower10", P::world2TablesLevel},
    {cRoom2::layerTableLower2, "table_lower20", P::world2TablesLevel},
    {cRoom2::layerBullEyes, "bulls_eyes0", P::world2DeadlightLevel},
    {cRoom2::layerNearDoor, "near_door0", P::world2DoorLevel},
    {cRoom2::layerStairs, "stairs0", P::world2StaircaseLevel},
    {cRoom2::layerTubes, "tubes0", P::world2TubingLevel},
};

// The decorations shown only with their upgrade.
struct cOptionalLayer {
    size_t layer;
    const char* picture;
    int field;
};
// Always given their picture in loadPlacement; the constructor hides those whose upgrade is still
// 0.
const cOptionalLayer optional[] = {
    {cRoom2::layerBlinds, "u_blinds.dds", P::world2CurtainLevel},
    {cRoom2::layerFish, "u_fish.dds", P::world2FishLevel},
    {cRoom2::layerMermaids, "u_mermaids.dds", P::world2MermaidLevel},
    {cRoom2::layerPillars, "u_pillars.dds", P::world2PillarLevel},
};

// The moving decorations' settings: each key and the field it sets.
template <class T>
struct cSetting {
    const char* key;
    // The variant lets one table mix float, count and point fields; std::visit in readSettings
    // picks the matching config.get overload.
    std::variant<float T::*, uint32_t T::*, cPoint T::*> field;
};

// Both generators read these from one shared section; "fish_pos_y" fills yRange as a point.
const cSetting<cFishGenerator> fishSettings[] = {
    {"fish_pos_y", &cFishGenerator::yRange},         {"min_fish_speed", &cFishGenerator::minSpeed},
    {"max_fish_speed", &cFishGenerator::maxSpeed},   {"min_fishes_count", &cFishGenerator::minCount},
    {"max_fishes_count", &cFishGenerator::maxCount}, {"min_gen_time", &cFishGenerator::minGenTime},
    {"max_gen_time", &cFishGenerator::maxGenTime},
};
const cSetting<cBubbleEmitter> bubbleSettings[] = {
    {"x_offset", &cBubbleEmitter::xOffset},        {"y_offset", &cBubbleEmitter::yOffset},
    {"ampl_koeff", &cBubbleEmitter::amplitude},    {"min_scale", &cBubbleEmitter::minScale},
    {"max_scale", &cBubbleEmitter::maxScale},      {"min_speed", &cBubbleEmitter::minSpeed},
    {"max_speed", &cBubbleEmitter::maxSpeed},      {"min_gen_time", &cBubbleEmitter::minGenTime},
    {"max_gen_time", &cBubbleEmitter::maxGenTime},
};
const cSetting<cDropEmitter> dropSettings[] = {
    {"drop_speed", &cDropEmitter::speed},        {"drop_acceleration", &cDropEmitter::acceleration},
    {"start_position", &cDropEmitter::start},    {"end_position", &cDropEmitter::end},
    {"min_gen_time", &cDropEmitter::minGenTime}, {"max_gen_time", &cDropEmitter::maxGenTime},
};
const cSetting<cDiverAppearance> diverSettings[] = {
    {"min_speed", &cDiverAppearance::minSpeed},
    {"max_speed", &cDiverAppearance::maxSpeed},
    {"time_between_animation_cycles", &cDiverAppearance::cycleGap},
    {"min_appearance_time", &cDiverAppearance::minAppearanceTime},
    {"max_appearance_time", &cDiverAppearance::maxAppearanceTime},
    {"time_in_window", &cDiverAppearance::windowTime},
};

// Reads each key into the member it names on target.
template <class T, size_t N>
void readSettings(const cConfigSection& config, T& target, const cSetting<T> (&settings)[N])
{
    for (const cSetting<T>& setting : settings)
        std::visit([&](auto field) { config.get(setting.key, target.*field); }, setting.field);
}

} // namespace

cRoom2::cRoom2(cWidget* parent) : cObject(parent)
{
    for (auto& layer : m_layers)
        layer = std::make_unique<cPicture>(this);
    m_leftFish = std::make_unique<cFishGenerator>();
    m_rightFish = std::make_unique<cFishGenerator>();
    m_diverAppearance = std::make_unique<cDiverAppearance>();
    m_diver = std::make_unique<cRoomDiver>(this);
    // Any other staircase level leaves m_dropEmitter null, and loadConfig and update then skip the
    // drops.
    if (cPlacement::upgrade(P::world2StaircaseLevel) == 1)
        m_dropEmitter = std::make_unique<cDropEmitter>();
    // One water picture and one emitter per porthole, so both vectors hold exactly portholeCount
    // entries for the loops below.
    for (size_t k = 0; k < portholeCount; ++k) {
        m_waters.push_back(std::make_unique<cPicture>(this));
        m_bubbleEmitters.push_back(std::make_unique<cBubbleEmitter>());
    }
    // Must follow the allocations above, since loadConfig writes through every generator and
    // emitter.
    loadConfig();
    loadPlacement();
    for (const cOptionalLayer& entry : optional)
        if (cPlacement::upgrade(entry.field) == 0)
            m_layers[entry.layer]->setShown(false);
    show();
    enable();
}

// Hidden and disabled before the parts go; the registries then destroy any fish, bubble, drop or
// diver still in flight.
cRoom2::~cRoom2()
{
    hide();
    disable();
    for (auto& layer : m_layers)
        layer.reset();
    m_waters.clear();
    m_bubbleEmitters.clear();
    m_leftFish.reset();
    m_rightFish.reset();
    m_diver.reset();
    m_diverAppearance.reset();
    m_dropEmitter.reset();
    cObjectRegistry<cRoomDrop>::destroyAll();
    cObjectRegistry<cRoomFish>::destroyAll();
    cObjectRegistry<cRoomBubble>::destroyAll();
    cObjectRegistry<cRoomDiver>::destroyAll();
}

void cRoom2::loadConfig()
{
    // With no file every generator keeps its zeroed defaults.
    const cIniReader* ini = room::roomConfig(room2Config);
    if (!ini)
        return;
    for (size_t i = 0; i < layerCount; ++i)
        m_layers[i]->load(*ini, cWideString(room2Sections[i]));
    for (size_t k = 0; k < portholeCount; ++k)
        m_waters[k]->load(*ini, numberedKey(cNarrowString("WATER_"), static_cast<int32_t>(k + 1)).toWide());
    loadFishConfig(*ini);
    loadBubbleConfig(*ini);
    if (m_dropEmitter)
        loadDropConfig(*ini);
    loadDiverConfig(*ini);
}

void cRoom2::loadPlacement()
{
    for (const cRoom2Layer& entry : room2Numbered) {
        const std::string name = room2Folder + entry.prefix + std::to_string(cPlacement::upgrade(entry.field)) + ".dds";
        m_layers[entry.layer]->setPicture(cNarrowString(name));
    }
    for (const cOptionalLayer& entry : optional)
        m_layers[entry.layer]->setPicture(cNarrowString(room2Folder + entry.picture));
    for (size_t k = 0; k < portholeCount; ++k)
        m_waters[k]->setPicture(cNarrowString(room2Folder + "water0" + std::to_string(k + 1) + ".dds"));
}

void cRoom2::loadFishConfig(const cIniReader& ini)
{
    const cConfigSection common(ini, cWideString(L"FISH_GENERATION_POINT"));
    for (cFishGenerator* g : {m_leftFish.get(), m_rightFish.get()}) {
        readSettings(common, *g, fishSettings);
        // A school is cut to the largest one the room draws.
        g->minCount = common.clamped("min_fishes_count", g->minCount, 0u, largestSchool);
        g->maxCount = common.clamped("max_fishes_count", g->maxCount, 0u, largestSchool);
        // A zero timer spawns the first school on the first update.
        g->timer = 0.0f;
    }
    cConfigSection(ini, cWideString(L"LEFT_FISH_GENERATION_POINT")).get("position", m_leftFish->position);
    cConfigSection(ini, cWideString(L"RIGHT_FISH_GENERATION_POINT")).get("position", m_rightFish->position);
}

void cRoom2::loadBubbleConfig(const cIniReader& ini)
{
    const cConfigSection common(ini, cWideString(L"BUBBLE_EMITTER"));
    for (size_t k = 0; k < portholeCount; ++k) {
        cBubbleEmitter& e = *m_bubbleEmitters[k];
        readSettings(common, e, bubbleSettings);
        cPoint point;
        cConfigSection(ini, numberedKey(cNarrowString("ELLUMINATOR"), static_cast<int32_t>(k + 1)).toWide())
            .get("position", point);
        // The emitter sits yOffset below the porthole point; updateDiver uses this to rise from
        // the emitter back up to that point.
        e.position = point + cPoint(0.0f, e.yOffset);
        e.timer = 0.0f;
    }
}

void cRoom2::loadDropConfig(const cIniReader& ini)
{
    readSettings(cConfigSection(ini, cWideString(L"DROP_EMITTER")), *m_dropEmitter, dropSettings);
    // Starting at the longest gap makes the first drop wait the full maxGenTime; the diver's timer
    // below starts the same way.
    m_dropEmitter->timer = m_dropEmitter->maxGenTime;
}

void cRoom2::loadDiverConfig(const cIniReader& ini)
{
    readSettings(cConfigSection(ini, cWideString(L"DIVER_APPEARANCE")), *m_diverAppearance, diverSettings);
    m_diverAppearance->timer = m_diverAppearance->maxAppearanceTime;
}

void cRoom2::update()
{
    cObject::update();
    const float dt = getFrameDelta();
    updateFish(dt);
    updateBubbles(dt);
    updateDiver(dt);
    if (m_dropEmitter)
        updateDrops(dt);
}

void cRoom2::updateFish(float dt)
{
    m_leftFish->timer -= dt;
    m_rightFish->timer -= dt;
    if (m_leftFish->timer <= 0.0f)
        generateFish(*m_leftFish, 1);
    if (m_rightFish->timer <= 0.0f)
        generateFish(*m_rightFish, -1);
}

// With r from 0 to 32767 the count spans min to max: min 2, max 6, r 16384 gives 2 + 2 = 4; r
// 32767 gives 6. Max not above min gives just min, and any result is cut to largestSchool.
uint32_t cRoom2::schoolSize(const cFishGenerator& g, int r)
{
    // Bounds the wrong way round would wrap the unsigned span into billions.
    uint64_t count = g.minCount;
    if (g.maxCount > g.minCount)
        count += static_cast<uint64_t>(static_cast<double>(r) * (g.maxCount - g.minCount) / 32767.0);
    return static_cast<uint32_t>(std::min<uint64_t>(count, largestSchool));
}

float cRoom2::rowStep(const cFishGenerator& g, uint32_t count)
{
    // A school of one (or none) has only row 0.
    if (count < 2)
        return 0.0f;
    // yRange (100,160) with 4 fish gives 20, so rows lie at 100, 120, 140 and 160.
    return (g.yRange.y - g.yRange.x) / static_cast<float>(count - 1);
}

void cRoom2::generateFish(cFishGenerator& g, int32_t direction)
{
    // The next school's wait is drawn first, so the timer restarts whatever the school holds.
    g.timer = room::randomBetween(g.minGenTime, g.maxGenTime);
    const uint32_t count = schoolSize(g, cRandom::rand());
    const float speed = room::randomBetween(g.minSpeed, g.maxSpeed);
    // Without a slowest speed every fish flaps at the plain rate.
    const float ratio = g.minSpeed != 0.0f ? speed / g.minSpeed : 1.0f;
    const float step = rowStep(g, count);
    // Fish swimming to growing x stop at the right point, the others at the left point.
    const cPoint target = direction > 0 ? m_rightFish->position : m_leftFish->position;
    // Picks fish01 or fish02 for the whole school.
    const int32_t kind = room::randomShare() > 0.5f ? 1 : 2;
    for (uint32_t i = 0; i < count; ++i) {
        auto* fish = new cRoomFish(this, direction, speed, ratio, kind, target);
        const float share = room::randomShare();
        const float sign = share > 0.5f ? 1.0f : -1.0f;
        const cPoint size = fish->getLayerFrameSize(0);
        // Each fish is scattered by a signed random share: with a 30 by 20 frame, i 0 and share
        // 0.8 upward, x lands 16 right of the generator and y 8 below its row.
        const float x = g.position.x + size.x / 1.5f * static_cast<float>(i + 1) * sign * share;
        const float y = g.yRange.x + size.y / 2.0f * sign * share + static_cast<float>(i) * step;
        fish->setPosition(cPoint(x, y));
        // A random start within the flap animation keeps a school from flapping in step.
        fish->setLayerTime(0, static_cast<float>(cRandom::rand()) * fish->getLayerLength(0) / 32767.0f);
    }
}

void cRoom2::updateBubbles(float dt)
{
    for (auto& e : m_bubbleEmitters) {
        e->timer -= dt;
        if (e->timer <= 0.0f)
            spawnBubble(*e);
    }
}

float cRoom2::bubbleTilt(const cBubbleEmitter& e, float signShare, float share)
{
    // Without offsets the porthole gives no angle: the bubble rises straight.
    if (e.xOffset == 0.0f && e.yOffset == 0.0f)
        return 0.0f;
    // xOffset 10 and yOffset 10 give atan(1) = 0.785, halved and scaled by share 0.6 to 0.236
    // radians; signShare above one half keeps it positive.
    const float tilt = std::atan(e.xOffset / e.yOffset) * 0.5f * share;
    return signShare > 0.5f ? tilt : -tilt;
}

void cRoom2::spawnBubble(cBubbleEmitter& e)
{
    e.timer = room::randomBetween(e.minGenTime, e.maxGenTime);
    const float speed = room::randomBetween(e.minSpeed, e.maxSpeed);
    const float scale = room::randomBetween(e.minScale, e.maxScale);
    // Bubbles at or above the middle of the scale range shrink to minScale: range 0.4 to 1 has
    // middle 0.7, so 0.8 shrinks to 0.4 and 0.6 never shrinks.
    const float shrinkTo = scale >= (e.minScale + e.maxScale) * 0.5f ? e.minScale : 0.0f;
    const float signShare = room::randomShare();
    const float tilt = bubbleTilt(e, signShare, room::randomShare());
    // Tilt 0 gives (0,1); cRoomBubble subtracts this, so the bubble rises straight up.
    cPoint direction(std::sin(tilt), std::cos(tilt));
    vec2Normalize(direction);
    new cRoomBubble(this, scale, shrinkTo, speed, e.position, direction, e.amplitude);
}

void cRoom2::updateDiver(float dt)
{
    cDiverAppearance& a = *m_diverAppearance;
    // The wait only runs while the diver is idle, so it counts from his return, not from his
    // start.
    if (a.timer > 0.0f) {
        if (m_diver->isIdle())
            a.timer -= dt;
        return;
    }
    a.timer = room::randomBetween(a.minAppearanceTime, a.maxAppearanceTime);
    const float speed = room::randomBetween(a.minSpeed, a.maxSpeed);
    const uint32_t n = static_cast<uint32_t>(m_bubbleEmitters.size());
    // Picks among the first half of the portholes: with 4, draws below 16384 give 0, draws up to
    // 32766 give 1, and only 32767 gives 2.
    const uint32_t k = (n / 2) * static_cast<uint32_t>(cRandom::rand()) / 32767u;
    const cBubbleEmitter& e = *m_bubbleEmitters[std::min<size_t>(k, n - 1)];
    // The diver rises from the emitter up to the porthole point.
    m_diver->start(e.position, e.position - cPoint(0.0f, e.yOffset), speed, a.windowTime, a.cycleGap);
}

void cRoom2::updateDrops(float dt)
{
    cDropEmitter& d = *m_dropEmitter;
    d.timer -= dt;
    if (d.timer > 0.0f)
        return;
    d.timer = room::randomBetween(d.minGenTime, d.maxGenTime);
    new cRoomDrop(this, d.speed, d.acceleration, d.start, d.end);
}
