#pragma once
// What the device does with any channel, a sample's voice or a stream. Internal to the audio
// module; called with the device's lock held and its context current.
#include "platform/audio/alChannel.h"

namespace platform {

class cAudioChannel {
public:
    virtual ~cAudioChannel() = default;

    virtual bool play(bool restart) = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual ChannelActivity activity() const = 0;
    virtual bool setPosition(uint64_t frame) = 0;
    virtual uint32_t rate() const = 0;
    virtual uint32_t channels() const = 0;

    bool setAttributes(int32_t frequency, int32_t volume, int32_t pan);
    void setLoop(bool loop);
    bool loops() const { return m_attributes.loop; }

protected:
    // Puts the attributes on the source, looping included where the source loops by itself.
    virtual void apply();

    ALuint m_source = 0;
    ChannelAttributes m_attributes;
};

} // namespace platform
