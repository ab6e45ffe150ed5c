#include "engine/graphics/cTextureShare.h"

#include <cstring>

namespace {

uint64_t rotate(uint64_t v, int bits)
{
    return (v << bits) | (v >> (64 - bits));
}

// The last mixing step of a well-known 64-bit hash: every bit of the input reaches every bit.
uint64_t finish(uint64_t v)
{
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdull;
    v ^= v >> 33;
    v *= 0xc4ceb9fe1a85ec53ull;
    return v ^ (v >> 33);
}

} // namespace

cTextureShare::cKey cTextureShare::keyOf(const unsigned char* bytes, size_t size)
{
    // Eight bytes a step: a level's load reads hundreds of files, so this must cost far less
    // than their decoding.
    uint64_t first = 0x9e3779b97f4a7c15ull ^ size;
    uint64_t second = 0x243f6a8885a308d3ull + size;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        first = rotate((first ^ word) * 0x87c37b91114253d5ull, 31);
        second = rotate(second + word * 0x4cf5ad432745937full, 27) * 5 + 0x52dce729;
    }
    uint64_t tail = 0;
    if (at < size)
        std::memcpy(&tail, bytes + at, size - at);
    first = finish(first ^ tail);
    second = finish(second + rotate(tail, 17));
    return {size, first, second};
}

std::shared_ptr<platform::cTexture> cTextureShare::find(const cKey& key, platform::ImageInfo& info) const
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    std::shared_ptr<platform::cTexture> texture = it->second.texture.lock();
    if (texture)
        info = it->second.info;
    return texture;
}

void cTextureShare::keep(const cKey& key, const std::shared_ptr<platform::cTexture>& texture,
                         const platform::ImageInfo& info)
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.texture.expired(); });
    m_entries[key] = {texture, info};
}
