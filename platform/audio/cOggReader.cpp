#include "platform/audio/cOggReader.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace platform {

struct cOggReader::State {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    OggVorbis_File file{};
    bool open = false;
    bool damaged = false; // the layout changed in a chained file; a seek back clears it
    bool broken = false; // the library failed on this file: it is never asked to decode it again
};

namespace {

size_t readBytes(void* out, size_t size, size_t count, void* source)
{
    auto* s = static_cast<cOggReader::State*>(source);
    if (size == 0)
        return 0;
    const size_t left = s->size - s->pos;
    size_t n = count;
    if (n > left / size)
        n = left / size;
    std::memcpy(out, s->data + s->pos, n * size);
    s->pos += n * size;
    return n;
}

int seekBytes(void* source, ogg_int64_t offset, int whence)
{
    auto* s = static_cast<cOggReader::State*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(s->pos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(s->size);
    else if (whence != SEEK_SET)
        return -1;
    if ((offset > 0 && base > INT64_MAX - offset))
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || static_cast<uint64_t>(target) > s->size)
        return -1;
    s->pos = static_cast<size_t>(target);
    return 0;
}

long tellBytes(void* source)
{
    return static_cast<long>(static_cast<cOggReader::State*>(source)->pos);
}

int closeNothing(void*)
{
    return 0;
}

} // namespace

cOggReader::cOggReader() : m_state(std::make_unique<State>()) {}

cOggReader::~cOggReader()
{
    if (m_state->open)
        ov_clear(&m_state->file);
}

bool cOggReader::open(const uint8_t* data, size_t size)
{
    if (m_state->open || !data || size == 0)
        return false;
    m_state->data = data;
    m_state->size = size;
    m_state->pos = 0;
    const ov_callbacks callbacks{readBytes, seekBytes, closeNothing, tellBytes};
    if (ov_open_callbacks(m_state.get(), &m_state->file, nullptr, 0, callbacks) != 0)
        return false;
    m_state->open = true;
    const vorbis_info* info = ov_info(&m_state->file, -1);
    const ogg_int64_t total = ov_pcm_total(&m_state->file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || info->rate > 384000 ||
        !ov_seekable(&m_state->file) || total <= 0)
        return false;
    // The decoder is built on the first read or seek. When that fails (codebooks that do not fit
    // the setup header) the library keeps the half-built books, and any later read or seek decodes
    // with them and dies on a division by zero. So it is built here, once, and a file whose
    // decoder cannot be built is refused.
    if (ov_pcm_seek(&m_state->file, 0) != 0) {
        m_state->broken = true;
        return false;
    }
    m_rate = static_cast<uint32_t>(info->rate);
    m_channels = static_cast<uint32_t>(info->channels);
    m_totalFrames = static_cast<uint64_t>(total);
    return true;
}

size_t cOggReader::read(int16_t* out, size_t frames)
{
    if (!m_state->open || m_state->damaged || m_state->broken || m_channels == 0)
        return 0;
    size_t done = 0;
    int holes = 0;
    while (done < frames) {
        int link = 0;
        const size_t want = (frames - done) * m_channels * sizeof(int16_t);
        const long got = ov_read(&m_state->file, reinterpret_cast<char*>(out + done * m_channels),
                                 static_cast<int>(want > 0x10000 ? 0x10000 : want), 0, 2, 1, &link);
        if (got == OV_HOLE && ++holes < 16)
            continue;
        if (got < 0 && got != OV_HOLE)
            m_state->broken = true; // e.g. a later link whose decoder cannot be built
        if (got <= 0)
            break;
        // A chained file may change its layout midway; the buffers were sized for the first one.
        const vorbis_info* info = ov_info(&m_state->file, link);
        if (!info || static_cast<uint32_t>(info->channels) != m_channels) {
            m_state->damaged = true;
            break;
        }
        done += static_cast<size_t>(got) / (m_channels * sizeof(int16_t));
    }
    m_position += done;
    return done;
}

bool cOggReader::seek(uint64_t frame)
{
    if (!m_state->open || m_state->broken || frame > m_totalFrames)
        return false;
    if (ov_pcm_seek(&m_state->file, static_cast<ogg_int64_t>(frame)) != 0) {
        m_state->broken = true;
        return false;
    }
    m_state->damaged = false;
    m_position = frame;
    return true;
}

} // namespace platform
