/*
 * Keeps the log channels in a map by name, creates each one on its first request, and lets every
 * given-up channel retry together.
 */
#include "engine/log/cLogManager.h"

cLogManager* getLogManager()
{
    return cLogManager::instance();
}

cLogChannel* cLogManager::getChannel(const cNarrowString& name, bool fresh)
{
    auto it = m_channels.find(name);
    if (it == m_channels.end())
        it = m_channels.emplace(name, std::make_unique<cLogFile>(name, fresh)).first;
    return it->second.get();
}

void cLogManager::tryGivenUpAgain()
{
    for (auto& [name, channel] : m_channels)
        channel->tryAgain();
}
