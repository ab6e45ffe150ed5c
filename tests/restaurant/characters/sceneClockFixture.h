#pragma once
// What the character and room tests share: a clock that only moves when a
// test steps it, the seeded generator, a profile that never touches the save
// file, and a shown, enabled parent to hang objects on. The configuration
// files are the deriving fixture's to write and load.
#include "engine/base/cRandom.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/storage/fileManagerFixture.h"
#include "engine/timer/cTimer.h"
#include "game/cPlayerProfile.h"
#include "platform/clock/clock.h"

#include <memory>

namespace scenetest {

class SceneClockTest : public filetest::FileManagerTest {
protected:
    void startScene()
    {
        platform::setMillisecondSource([this] { return m_now; });
        m_timer = std::make_unique<cTimer>();
        m_timer->update();
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        cRandom::srand(1);
        m_parent = std::make_unique<cWidget>();
        m_parent->show();
        m_parent->enable();
    }
    // Everything startScene and the loaded configuration made, newest first.
    void stopScene()
    {
        m_parent.reset();
        cLogicManager::sweepDeleteLater();
        m_profile.reset();
        m_timer.reset();
        platform::setMillisecondSource({});
        m_resources.reset();
        m_files.reset();
    }
    void TearDown() override
    {
        stopScene();
        FileManagerTest::TearDown();
    }

    uint32_t m_now = 5000;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cWidget> m_parent;
};

} // namespace scenetest
