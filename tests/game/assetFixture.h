#pragma once
// The asset registry's world: the game's data fixture with a resource manager
// that records every load, unload and group release and keeps textures as bare
// names (no device), a logic manager whose frames step a clock by a fixed time,
// a graphics manager that only keeps its fade level, and a profile.
#include "engine/base/textHelpers.h"
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/scene/cLogicManager.h"
#include "engine/timer/cTimer.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "gameFixture.h"
#include "platform/clock/clock.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assettest {

// A texture that is only its name and group.
class cNameOnlyTexture : public cResource {
public:
    using cResource::cResource;
    int32_t getKind() const override { return resourceTexture; }
};

class cRecordingResources : public cResourceManager {
public:
    cRecordingResources() { registerKind("dds", resourceTexture, &makeResource<cNameOnlyTexture>, false); }

    void load(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared = nullptr) override
    {
        calls.push_back("load " + name.str() + " " + std::to_string(group));
        if (during)
            during(name.str());
        if (clock)
            *clock += name.str() == slowName ? slowMilliseconds : loadMilliseconds;
        if (name.str() == failingName)
            throw std::string("File \"" + name.str() + "\" has not found.");
        const bool before = isLoaded(name);
        cResourceManager::load(name, group, std::move(prepared));
        if (!before && isLoaded(name))
            m_groups[toLowerAscii(name).str()] = group;
    }
    void unloadByName(const cNarrowString& name) override
    {
        calls.push_back("unload " + name.str());
        cResourceManager::unloadByName(name);
    }
    void releaseGroup(int32_t group) override
    {
        calls.push_back("release " + std::to_string(group));
        cResourceManager::releaseGroup(group);
    }
    // The calls whose text starts with prefix.
    std::vector<std::string> callsStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
    int32_t groupOf(const cNarrowString& name) { return isLoaded(name) ? m_groups[toLowerAscii(name).str()] : -1; }

    std::vector<std::string> calls;
    std::string failingName;
    // Each load moves this clock on, as a file takes time to read.
    uint32_t* clock = nullptr;
    uint32_t loadMilliseconds = 0;
    // Runs inside each load, with the file's name.
    std::function<void(const std::string&)> during;
    // One file that takes longer than the rest.
    std::string slowName;
    uint32_t slowMilliseconds = 0;

private:
    std::map<std::string, int32_t> m_groups;
};

class cSteppingLogic : public cLogicManager {
public:
    explicit cSteppingLogic(uint32_t& now) : m_now(now) {}
    void tick() override
    {
        ++ticks;
        m_now += stepMilliseconds;
        if (cTimer* timer = getTimer())
            timer->update();
        if (during)
            during();
    }
    // A load's step counts as a frame too.
    void drawOnly() override { tick(); }
    uint32_t stepMilliseconds = 16;
    int ticks = 0;
    // Runs inside each frame, after the count.
    std::function<void()> during;

private:
    uint32_t& m_now;
};

class AssetTest : public gametest::GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        stopEngine();
        writeData();
        m_files = std::make_unique<cFileManager>(cNarrowString(m_folder / "Data"), cNarrowString("qrf"));
        m_resources = std::make_unique<cRecordingResources>();
        registerDocumentKinds(*m_resources);
        m_resources->registerExtension("orp", resourceDocument);
        m_settings = std::make_unique<cSettingsManager>();
        resources().calls.clear();
        resources().clock = &m_now;
        platform::setMillisecondSource([this] { return m_now; });
        platform::setThreadCpuSource([this] { return m_cpu; });
        m_graphics = std::make_unique<cGraphics>(nullptr);
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cSteppingLogic>(m_now);
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        m_registry = std::make_unique<cAssetRegistry>();
    }
    void TearDown() override
    {
        m_registry.reset();
        m_profile.reset();
        m_logic.reset();
        m_timer.reset();
        m_graphics.reset();
        platform::setMillisecondSource({});
        platform::setThreadCpuSource({});
        GameDataTest::TearDown();
    }
    // Files the file manager must find when it starts.
    virtual void writeData() {}
    cRecordingResources& resources() { return static_cast<cRecordingResources&>(*m_resources); }
    void touch(const std::string& relative) { gametest::writeBytes(data(relative), "x"); }

    uint32_t m_now = 1000;
    // This thread's processor time in microseconds: still unless a test moves it.
    uint64_t m_cpu = 0;
    std::unique_ptr<cGraphics> m_graphics;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cSteppingLogic> m_logic;
    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cAssetRegistry> m_registry;
};

// The paths of a list, in order.
inline std::vector<std::string> paths(const cAssetList& list)
{
    std::vector<std::string> out;
    for (const cAssetEntry& entry : list)
        out.push_back(entry.path.str());
    return out;
}

} // namespace assettest
