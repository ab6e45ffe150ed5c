#pragma once
// The rooms and the popcorn kernels on their own: their configuration files
// in a temporary data folder (no pictures, so nothing is drawn), a profile
// whose upgrades a test sets before building a room, a parent to hang them
// on, the seeded generator and frames on a clock that moves a fixed step.
// Every decoration's registry must be empty at the end of every test.
#include "engine/base/cRandom.h"
#include "engine/core/resourceKinds.h"
#include "engine/resources/cResourceInterface.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/timer/cTimer.h"
#include "game/cObjectRegistry.h"
#include "game/cPlayerProfile.h"
#include "platform/clock/clock.h"
#include "restaurant/characters/sceneClockFixture.h"
#include "restaurant/effects/cFxCorn.h"
#include "restaurant/room/cRoomBubble.h"
#include "restaurant/room/cRoomDiver.h"
#include "restaurant/room/cRoomDrop.h"
#include "restaurant/room/cRoomFish.h"

#include <map>
#include <memory>
#include <string>

namespace roomtest {

class RoomTest : public scenetest::SceneClockTest {
protected:
    void SetUp() override
    {
        SceneClockTest::SetUp();
        startScene();
    }
    void TearDown() override
    {
        stopScene();
        EXPECT_TRUE(cObjectRegistry<cRoomBubble>::instances().empty());
        EXPECT_TRUE(cObjectRegistry<cRoomDiver>::instances().empty());
        EXPECT_TRUE(cObjectRegistry<cRoomDrop>::instances().empty());
        EXPECT_TRUE(cObjectRegistry<cRoomFish>::instances().empty());
        EXPECT_TRUE(cObjectRegistry<cFxCorn>::instances().empty());
        FileManagerTest::TearDown();
    }

    // Writes and loads the configuration files; call once before building.
    void loadConfigs(const std::map<std::string, std::string>& files)
    {
        for (const auto& [name, text] : files)
            filetest::writeBytes(data(name), filetest::iniBytes(text));
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        m_resources->registerExtension("ini", resourceIni);
        for (const auto& [name, text] : files)
            m_resources->load(cNarrowString(name), 1);
    }

    void frame(cWidget& object, uint32_t ms = 20)
    {
        m_now += ms;
        m_timer->update();
        object.update();
        cLogicManager::sweepDeleteLater();
    }
    void frames(cWidget& object, int count, uint32_t ms = 20)
    {
        for (int n = 0; n < count; ++n)
            frame(object, ms);
    }
};

template <class T>
size_t live()
{
    return cObjectRegistry<T>::instances().size();
}

} // namespace roomtest
