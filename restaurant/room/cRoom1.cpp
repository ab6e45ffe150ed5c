#include "restaurant/room/cRoom1.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/sprites/cAnimationDescription.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/room/roomHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char* const room1Config = "Config/o_room_1.ini";
const std::string room1Folder = "Game/Worlds/1/Interior/Room/";

const wchar_t* const room1Sections[cRoom1::layerCount] = {
    L"FLOOR",         L"WALL",    L"DOOR",    L"PILLAR",    L"ARCH",      L"TABLE_UPPER", L"TABLE_LOWER_1",
    L"TABLE_LOWER_2", L"U_ARCHS", L"U_FLAGS", L"U_SHIELDS", L"U_KNIGHTS", L"U_LAMPS",
};

// The numbered layers: picture prefix and the upgrade field that picks the look.
struct cRoom1Layer {
    size_t layer;
    const char* prefix;
    int field;
};
using P = cPlayerProfile;
const cRoom1Layer room1Numbered[] = {
    {cRoom1::layerFloor, "floor0", P::world1FloorLevel},
    {cRoom1::layerWall, "wall0", P::world1WallLevel},
    {cRoom1::layerDoor, "door0", P::world1DoorLevel},
    {cRoom1::layerPillar, "pillar0", P::world1PillarLevel},
    {cRoom1::layerArch, "arch0", P::world1ArchLevel},
    {cRoom1::layerTableUpper, "table_upper0", P::world1TablesLevel},
    {cRoom1::layerTableLower1, "table_lower10", P::world1TablesLevel},
    {cRoom1::layerTableLower2, "table_lower20", P::world1TablesLevel},
};

} // namespace

cRoom1::cRoom1(cWidget* parent) : cObject(parent)
{
    for (auto& layer : m_layers)
        layer = std::make_unique<cPicture>(this);
    for (size_t i = 0; i < lampCount; ++i) {
        m_lights[i] = std::make_unique<cPicture>(this);
        m_flames[i] = std::make_unique<cPicture>(this);
        m_phase[i] = 100.0f;
        m_flickerSpeed[i] = 0.0f;
    }
    loadConfig();
    loadPlacement();
    applyUpgrades();
    show();
    enable();
}

cRoom1::~cRoom1()
{
    hide();
    disable();
}

void cRoom1::loadConfig()
{
    const cIniReader* ini = room::roomConfig(room1Config);
    const cWideString flameSection(L"U_LAMPS_FLAME");
    const cWideString lightSection(L"U_LAMPS_LIGHT");
    cAnimationDescription flame;
    if (ini) {
        for (size_t i = 0; i < layerCount; ++i)
            m_layers[i]->load(*ini, cWideString(room1Sections[i]));
        flame.read(cConfigSection(*ini, flameSection));
    }
    flame.picture = cNarrowString(room1Folder + "flame.dds");
    // A flame without frames shows its one picture: the random start frame
    // is drawn modulo the count.
    flame.frameCount = std::max<uint32_t>(flame.frameCount, 1);
    for (size_t i = 0; i < lampCount; ++i) {
        cPicture& light = *m_lights[i];
        cPicture& burner = *m_flames[i];
        if (ini) {
            burner.load(*ini, flameSection);
            light.load(*ini, lightSection);
        }
        light.setPicture(cNarrowString(room1Folder + "light.dds"));
        light.setFlag(spriteOverlay, true);
        burner.startLayerAnimation(0, flame, originStart, 0.0f);
        burner.setLayerFrame(0, static_cast<uint32_t>(cRandom::rand()) % flame.frameCount + 1);
        flickerLamp(i);
        const cNarrowString key = numberedKey(cNarrowString("position_"), static_cast<int32_t>(i + 1));
        cPoint flamePoint(-10000.0f, -10000.0f);
        cPoint lightPoint(-10000.0f, -10000.0f);
        if (ini) {
            cConfigSection(*ini, flameSection).get(key, flamePoint);
            cConfigSection(*ini, lightSection).get(key, lightPoint);
        }
        burner.setPosition(flamePoint);
        light.setPosition(lightPoint);
    }
}

void cRoom1::loadPlacement()
{
    for (const cRoom1Layer& entry : room1Numbered) {
        const std::string name = room1Folder + entry.prefix + std::to_string(cPlacement::upgrade(entry.field)) + ".dds";
        m_layers[entry.layer]->setPicture(cNarrowString(name));
    }
    m_layers[layerArchs]->setPicture(cNarrowString(room1Folder + "u_archs.dds"));
    m_layers[layerFlags]->setPicture(cNarrowString(room1Folder + "u_flags.dds"));
    m_layers[layerShields]->setPicture(cNarrowString(room1Folder + "u_shields.dds"));
    m_layers[layerKnights]->setPicture(cNarrowString(room1Folder + "u_knights.dds"));
    m_layers[layerLamps]->setPicture(cNarrowString(room1Folder + "u_lamps.dds"));
}

void cRoom1::applyUpgrades()
{
    if (cPlacement::upgrade(P::world1ArchLevel) == 1)
        m_layers[layerArchs]->setShown(false);
    if (cPlacement::upgrade(P::world1FlagsLevel) == 0) {
        m_layers[layerFlags]->setShown(false);
        m_layers[layerShields]->setShown(false);
    }
    if (cPlacement::upgrade(P::world1KnightsLevel) == 0)
        m_layers[layerKnights]->setShown(false);
    if (cPlacement::upgrade(P::world1LampsLevel) == 0) {
        m_layers[layerLamps]->setShown(false);
        for (size_t i = 0; i < lampCount; ++i) {
            m_lights[i]->setShown(false);
            m_flames[i]->setShown(false);
        }
    }
}

void cRoom1::update()
{
    cObject::update();
    if (!m_layers[layerLamps]->isVisible())
        return;
    const float dt = getFrameDelta();
    for (size_t i = 0; i < lampCount; ++i) {
        m_flames[i]->advanceAnimation(dt);
        flickerLamp(i);
    }
}

void cRoom1::flickerLamp(size_t i)
{
    m_phase[i] += getFrameDelta() * m_flickerSpeed[i];
    if (m_phase[i] > 6.28) {
        m_phase[i] = 0.0f;
        m_flickerSpeed[i] = static_cast<float>((cRandom::rand() % 5000 + 1500) / 100.0);
    }
    const double alpha = std::min((std::sin(static_cast<double>(m_phase[i])) + 1.0) * 70.0 + 120.0, 255.0);
    m_lights[i]->setAlpha(static_cast<uint8_t>(alpha));
}
