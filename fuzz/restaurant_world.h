#pragma once
// A restaurant on the sample data, made once per process: the readable
// sources of data/ in the game's form in a temporary data folder, the engine
// managers the level reads through and a fixed frame clock. One input
// replaces one file of it; when that reads, what reads the file is built on
// it (a whole level with its own profile, or fewer objects) and played a few
// frames.
#include "engine/base/utf.h"
#include "engine/core/resourceKinds.h"
#include "engine/resources/cResourceInterface.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/cFileManager.h"
#include "engine/timer/cTimer.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevel.h"
#include "tests/engine/files/fileTestSupport.h"
#include "tests/game/upgradedProfile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fuzzworld {

[[noreturn]] inline void failOnGameError(const std::string& text)
{
    std::fprintf(stderr, "The game ended with an error:\n%s\n", text.c_str());
    std::abort();
}

// Every frame lasts a twentieth of a second.
class cFixedTimer : public cTimer {
public:
    const float& getFrameDelta() const override { return m_step; }
    const float& getScaledFrameDelta() const override { return m_step; }

private:
    float m_step = 0.05f;
};

// The game's form of a readable source: UTF-16LE with a byte-order mark,
// and CR LF lines for the INI files.
inline std::string gameForm(const std::string& utf8, bool ini)
{
    std::string text;
    for (char c : utf8) {
        if (ini && c == '\n')
            text.push_back('\r');
        text.push_back(c);
    }
    return "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(text)));
}

class cWorld {
public:
    cWorld()
    {
        setenv("OVENRUSH_COMMON_DIR", (m_folder / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (m_folder / "user").c_str(), 1);
        unsetenv("OVENRUSH_DATA_DIR");
        const std::filesystem::path source = OVENRUSH_SOURCE_DIR "/data";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "Config")) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && entry.path().extension() == ".ini")
                add("Config/" + name, gameForm(filetest::readBytes(entry.path().string()), true));
        }
        for (const char* document : {"Packs/1/pack.orp", "Packs/2/pack.orp", "Packs/Paths/1.xml", "Packs/Paths/2.xml"})
            add(document, gameForm(filetest::readBytes((source / document).string()), false));
        m_files = std::make_unique<cFileManager>(cNarrowString(m_folder / "Data"), cNarrowString("qrf"));
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        m_resources->registerExtension("orp", resourceDocument);
        loadAll();
        // After the loads: the settings keep the document of config.ini, which is never replaced.
        m_settings = std::make_unique<cSettingsManager>();
        m_timer = std::make_unique<cFixedTimer>();
    }

    // The names of the files the world reads, in a fixed order.
    const std::vector<std::string>& names() const { return m_names; }

    // Replaces one file (from the original when bytes is null) and reloads
    // it; false when it cannot be read.
    bool place(const std::string& name, const std::string* bytes)
    {
        const auto found = m_originals.find(name);
        filetest::writeBytes(m_folder / ("Data/" + name), bytes ? *bytes : found->second);
        m_resources->unloadByName(cNarrowString(name));
        try {
            m_resources->load(cNarrowString(name), group);
            return true;
        } catch (...) {
            // What cannot be read stays unloaded, as at the game's start.
            return false;
        }
    }

    // A profile at level n (with every station bought), a level built on it
    // (with the tutorial hints of that number, if any) and `frames` frames of
    // play.
    void play(int32_t n, int frames, int32_t hints = 0)
    {
        guarded([&] {
            cPlayerProfile profile(false, cNarrowString());
            equip(profile, n);
            cStatistics statistics;
            cLevel level(nullptr);
            std::unique_ptr<cHints> tutorial;
            if (hints > 0)
                tutorial = std::make_unique<cHints>(&level, hints);
            for (int i = 0; i < frames; ++i) {
                level.update();
                if (tutorial)
                    tutorial->update();
            }
        });
    }

    // The profile at level n with every station bought.
    static void equip(cPlayerProfile& profile, int32_t n)
    {
        profile.setLevel(n);
        upgradeEveryStation(profile);
    }

    // Runs the game's code; a thrown text of the game would end it with an
    // error box: a fault.
    template <class Run>
    static void guarded(Run&& run)
    {
        try {
            run();
        } catch (const cNarrowString& text) {
            failOnGameError(text.str());
        } catch (const cWideString& text) {
            failOnGameError(text.toNarrow().str());
        } catch (const std::string& text) {
            failOnGameError(text);
        } catch (const char* text) {
            failOnGameError(text ? text : "");
        } catch (const wchar_t* text) {
            failOnGameError(text ? cWideString(text).toNarrow().str() : std::string());
        }
    }

    static constexpr int32_t group = 11;

private:
    void add(const std::string& name, const std::string& bytes)
    {
        filetest::writeBytes(m_folder / ("Data/" + name), bytes);
        m_names.push_back(name);
        m_originals.emplace(name, bytes);
    }
    void loadAll()
    {
        for (const std::string& name : m_names)
            place(name, nullptr);
    }

    // In memory where the system has a memory file system: an input rewrites
    // a file, which a disk's file system may write through at once.
    static std::filesystem::path folderRoot()
    {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                : std::filesystem::temp_directory_path();
    }

    filetest::cTempFolder m_folder{folderRoot()};
    std::vector<std::string> m_names;
    std::map<std::string, std::string> m_originals;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
    std::unique_ptr<cFixedTimer> m_timer;
};

} // namespace fuzzworld
