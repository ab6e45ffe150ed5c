#pragma once
// Hands out the engine's named log channels ("game", "call_stack", ...),
// one file each in the shared root.
#include "engine/base/cSingleton.h"
#include "engine/log/cLogFile.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class cLogManager : public cSingleton<cLogManager> {
public:
    cLogManager() = default;
    ~cLogManager() override = default;

    // The channel of that name (names compare exactly, case included),
    // created on the first request; fresh only matters then.
    virtual cLogChannel* getChannel(const cNarrowString& name, bool fresh);
    // True the first time a topic is named while this manager lives: a fault
    // met on every load is logged once a run.
    bool isNewTopic(const std::string& topic) { return m_topics.insert(topic).second; }
    // Every channel given up is tried again now (before a save, which may
    // find the disk that failed it writable again).
    void tryGivenUpAgain();

private:
    std::map<cNarrowString, std::unique_ptr<cLogFile>> m_channels;
    std::set<std::string> m_topics;
};

// Null when there is no log manager.
cLogManager* getLogManager();
