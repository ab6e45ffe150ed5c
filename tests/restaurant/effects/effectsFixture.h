#pragma once
// The effects on their own: their configuration files in a temporary data
// folder (no pictures, so nothing is drawn), a parent to hang them on, and
// frames on a clock that moves a fixed step. The registries must be empty
// at the end of every test.
#include "engine/base/cRandom.h"
#include "engine/core/resourceKinds.h"
#include "engine/resources/cResourceInterface.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/storage/fileManagerFixture.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "restaurant/effects/effectsGone.h"

#include <memory>

namespace effecttest {

// A parent that counts its children.
class cCountingParent : public cWidget {
public:
    void addChild(cWidget* child) override
    {
        ++children;
        cWidget::addChild(child);
    }
    void removeChild(cWidget* child) override
    {
        --children;
        cWidget::removeChild(child);
    }
    int children = 0;
};

class EffectsTest : public filetest::FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        const char* files[][2] = {
            // The rising texts laid out as no code of theirs would: the file's keys hold.
            {"Config/fx_fly_score.ini", "[COMMON]\ndeep=800\nalign=\"RIGHT\"\nline_spacing=28\n"},
            {"Config/fx_action_text.ini", "[COMMON]\ndeep=900\nalign=\"LEFT\"\nline_spacing=24\n"},
            {"Config/fx_money.ini", "[COMMON]\ndeep=300\n"},
            {"Config/fx_message.ini", "[COMMON]\ndeep=900\n"},
            {"Config/fx_waiter_smoke.ini", "[BLACK]\nalpha=200\n[WHITE]\nalpha=120\n"},
            {"Config/fx_waiter_star.ini",
             "[COMMON]\nscale=0.8,0.8\nanim_frame_count=1\nanim_length=0.3\nanim_looped=1\n"},
            {"Config/fx_flour.ini", "[COMMON]\nalpha=255\n"},
        };
        for (const auto& file : files)
            filetest::writeBytes(data(file[0]), filetest::iniBytes(file[1]));
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        m_resources->registerExtension("ini", resourceIni);
        for (const auto& file : files)
            m_resources->load(file[0], 1);
        platform::setMillisecondSource([this] { return m_now; });
        m_timer = std::make_unique<cTimer>();
        cRandom::srand(1);
        m_parent = std::make_unique<cCountingParent>();
        m_parent->show();
    }
    void TearDown() override
    {
        m_parent.reset();
        cLogicManager::sweepDeleteLater();
        m_timer.reset();
        platform::setMillisecondSource({});
        m_resources.reset();
        m_files.reset();
        expectEffectsGone();
        FileManagerTest::TearDown();
    }

    // One frame of `ms` milliseconds: the parent's children update, then the
    // delete-later sweep that runs between frames.
    void frame(uint32_t ms = 20)
    {
        m_now += ms;
        m_timer->update();
        m_parent->update();
        cLogicManager::sweepDeleteLater();
    }
    // Frames until the registry of T is empty; the count, or -1 past the limit.
    template <class T>
    int framesUntilGone(int limit = 1000, uint32_t ms = 20)
    {
        for (int n = 1; n <= limit; ++n) {
            frame(ms);
            if (cObjectRegistry<T>::instances().empty())
                return n;
        }
        return -1;
    }

    uint32_t m_now = 5000;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cCountingParent> m_parent;
};

} // namespace effecttest
