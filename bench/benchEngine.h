#pragma once
// The engine a benchmark runs on: the sample data, user folders of its own in
// a fresh temporary folder, the offscreen device and the managers every scene
// needs. A bench adds its scene in a derived struct, whose part is torn down
// first.
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/cFileManager.h"
#include "engine/timer/cTimer.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "platform/window/cWindow.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

template <class tResources = cResourceManager>
struct cBenchEngine {
    std::filesystem::path roots;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<tResources> resources;
    std::unique_ptr<cSettingsManager> settings;
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cTimer> timer;
    std::unique_ptr<cLogicManager> logic;
    std::unique_ptr<cPlayerProfile> profile;
    std::unique_ptr<cAssetRegistry> registry;

    cBenchEngine() = default;
    cBenchEngine(const cBenchEngine&) = delete;
    cBenchEngine& operator=(const cBenchEngine&) = delete;

    virtual ~cBenchEngine()
    {
        registry.reset();
        profile.reset();
        logic.reset();
        timer.reset();
        graphics.reset();
        window.reset();
        settings.reset();
        resources.reset();
        files.reset();
        if (!roots.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(roots, ignored);
        }
    }

    // The user folders under a new temporary folder named after prefix; false
    // when none could be made.
    bool makeRoots(const char* prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            return false;
        roots = pattern;
        setenv("OVENRUSH_COMMON_DIR", (roots / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (roots / "user").c_str(), 1);
        setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
        return true;
    }

    // Throws as the managers do where there is no OpenGL context.
    void startEngine(const char* title)
    {
        files = std::make_unique<cFileManager>("Data", "qrf");
        resources = std::make_unique<tResources>();
        registerResourceKinds(*resources);
        resources->registerExtension("orp", resourceDocument);
        settings = std::make_unique<cSettingsManager>();
        window = std::make_unique<platform::cWindow>(title, 800, 600);
        graphics = std::make_unique<cGraphics>(window.get());
        timer = std::make_unique<cTimer>();
        logic = std::make_unique<cLogicManager>();
        profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        registry = std::make_unique<cAssetRegistry>();
    }
};
