#pragma once
// A fresh store root for one test, opened as a call of the library opens it and removed
// afterwards; the switches are cleared.
#include "gameexplorer/winshell/cRegistrationStore.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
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
        reopen();
    }
    ~cTempStore()
    {
        m_open.reset();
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

    // The store as a call of the library opened it.
    winshell::cRegistrationStore& opened() { return *m_open; }

    // Opens the store again, as the next call would: after the environment changed, or
    // to see what a store opened now makes of the folders.
    void reopen()
    {
        m_open.reset();
        m_open = std::make_unique<winshell::cRegistrationStore>();
    }

private:
    std::filesystem::path m_root;
    std::unique_ptr<winshell::cRegistrationStore> m_open;
};
