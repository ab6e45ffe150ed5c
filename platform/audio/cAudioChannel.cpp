/*
 * Implements the attribute and loop handling shared by sample voices and streams, stored first and
 * then pushed to the source.
 */
#include "platform/audio/cAudioChannel.h"

namespace platform {

bool cAudioChannel::setAttributes(int32_t frequency, int32_t volume, int32_t pan)
{
    if (!updateAttributes(m_attributes, rate(), frequency, volume, pan))
        return false;
    apply();
    return true;
}

void cAudioChannel::setLoop(bool loop)
{
    m_attributes.loop = loop;
    apply();
}

// With no source yet, only the stored attributes change; they are applied once a source exists.
void cAudioChannel::apply()
{
    if (m_source)
        applyAttributes(m_source, m_attributes, rate(), channels());
}

} // namespace platform
