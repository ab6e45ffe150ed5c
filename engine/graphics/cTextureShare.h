#pragma once
// Texture files with the same bytes show one texture: a folder may hold one picture under
// several names (an item's previews that look alike), and each copy would hold its texels
// in memory again. A texture is shared only while some picture still shows it.
#include "platform/gpu/cTexture.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class cTextureShare {
public:
    // What tells two files apart: their length and two independent hashes of their bytes.
    struct cKey {
        uint64_t size = 0;
        uint64_t first = 0;
        uint64_t second = 0;
        auto operator<=>(const cKey&) const = default;
    };
    static cKey keyOf(const unsigned char* bytes, size_t size);

    // The texture made from a file with this key while one still shows it, and its picture's
    // size; null when there is none.
    std::shared_ptr<platform::cTexture> find(const cKey& key, platform::ImageInfo& info) const;
    void keep(const cKey& key, const std::shared_ptr<platform::cTexture>& texture, const platform::ImageInfo& info);

private:
    struct cEntry {
        std::weak_ptr<platform::cTexture> texture;
        platform::ImageInfo info;
    };
    std::map<cKey, cEntry> m_entries;
};
