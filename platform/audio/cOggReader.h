#pragma once
// Ogg Vorbis decoding from bytes in memory that the caller keeps alive.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class cOggReader {
public:
    cOggReader();
    ~cOggReader();
    cOggReader(const cOggReader&) = delete;
    cOggReader& operator=(const cOggReader&) = delete;

    // False for anything that is not a seekable Ogg Vorbis file of one or two channels.
    bool open(const uint8_t* data, size_t size);

    uint32_t rate() const { return m_rate; }
    uint32_t channels() const { return m_channels; }
    uint64_t totalFrames() const { return m_totalFrames; }
    uint64_t position() const { return m_position; }

    // Decodes up to frames interleaved frames into out; fewer at the end, 0 at the end or on damage.
    size_t read(int16_t* out, size_t frames);
    bool seek(uint64_t frame);

    // The decoder's memory source; opaque outside this reader.
    struct State;

private:
    std::unique_ptr<State> m_state;
    uint32_t m_rate = 0, m_channels = 0;
    uint64_t m_totalFrames = 0, m_position = 0;
};

} // namespace platform
