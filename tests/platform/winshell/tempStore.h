#pragma once
// A fresh store root for one test, removed afterwards; the switches are cleared.
#include <cstdlib>
#include <filesystem>
#include <string>

class cTempStore {
public:
    cTempStore()
    {
        char pattern[] = "/tmp/hearthkey-test-XXXXXX";
        m_root = mkdtemp(pattern);
        setenv("HEARTHKEY_ROOT", (m_root / "root").c_str(), 1);
        unsetenv("HEARTHKEY_GAME_EXPLORER");
        unsetenv("HEARTHKEY_REGISTRY");
    }
    ~cTempStore()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
        unsetenv("HEARTHKEY_ROOT");
        unsetenv("HEARTHKEY_GAME_EXPLORER");
        unsetenv("HEARTHKEY_REGISTRY");
    }
    cTempStore(const cTempStore&) = delete;
    cTempStore& operator=(const cTempStore&) = delete;

    // The folder that holds the root (a place outside it for escape tests).
    const std::filesystem::path& outer() const { return m_root; }
    std::filesystem::path root() const { return m_root / "root"; }

private:
    std::filesystem::path m_root;
};
