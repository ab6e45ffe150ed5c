#include "engine/graphics/cTexturePages.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/imageDecoders.h"

#include <algorithm>
#include <array>

struct cTexturePages::cSpares {
    std::vector<std::unique_ptr<platform::cTexture>> textures;
};

struct cTexturePages::cPage {
    std::unique_ptr<platform::cTexture> texture;
    std::weak_ptr<cSpares> spares;
    // Shelves from the top: the open one starts at shelfY, filled up to shelfX.
    uint32_t shelfX = 0;
    uint32_t shelfY = 0;
    uint32_t shelfHeight = 0;

    // Room for a block of w x h at the end of the open shelf or on a new one.
    bool take(uint32_t w, uint32_t h, uint32_t& x, uint32_t& y)
    {
        if (shelfX + w > pageSide || shelfY + std::max(shelfHeight, h) > pageSide) {
            const uint32_t nextY = shelfY + shelfHeight;
            if (w > pageSide || nextY + h > pageSide)
                return false;
            shelfX = 0;
            shelfY = nextY;
            shelfHeight = 0;
        }
        x = shelfX;
        y = shelfY;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    cPage() = default;
    cPage(const cPage&) = delete;
    cPage& operator=(const cPage&) = delete;
    ~cPage()
    {
        const std::shared_ptr<cSpares> kept = spares.lock();
        if (kept && texture && kept->textures.size() < sparePages) {
            texture->renew();
            kept->textures.push_back(std::move(texture));
        }
    }
};

platform::cTexture* cTexturePages::cPlace::texture() const
{
    return page ? page->texture.get() : nullptr;
}

cTexturePages::cTexturePages() : m_spares(std::make_shared<cSpares>()) {}
cTexturePages::~cTexturePages() = default;

const platform::cTexture* cTexturePages::livePage() const
{
    for (const std::weak_ptr<cPage>& held : m_pages)
        if (const std::shared_ptr<cPage> page = held.lock())
            return page->texture.get();
    return m_spares->textures.empty() ? nullptr : m_spares->textures.back().get();
}

size_t cTexturePages::spareCount() const
{
    return m_spares->textures.size();
}

size_t cTexturePages::pageCount() const
{
    return static_cast<size_t>(std::count_if(m_pages.begin(), m_pages.end(),
                                             [](const std::weak_ptr<cPage>& page) { return !page.expired(); }));
}

cTexturePages::cPlace cTexturePages::place(const platform::Image& image)
{
    if (image.width == 0 || image.height == 0 || image.width > largestPicture || image.height > largestPicture ||
        image.pixels.size() != size_t(image.width) * image.height)
        return {};
    // What the picture's own texture held around it: transparent black to the
    // power-of-two sides, the whole repeated (textures wrap).
    const uint32_t textureWidth = platform::nextPowerOfTwo(image.width);
    const uint32_t textureHeight = platform::nextPowerOfTwo(image.height);
    const uint32_t w = image.width + 2 * border, h = image.height + 2 * border;
    // A load packs a level's pictures in one frame: the picture's rows are copied whole and
    // only the border's few columns looked up.
    std::array<uint32_t, 2 * border> borderColumns{};
    for (uint32_t i = 0; i < border; ++i) {
        borderColumns[i] = (i + textureWidth - border) % textureWidth;
        borderColumns[border + i] = (image.width + border + i + textureWidth - border) % textureWidth;
    }
    std::vector<uint32_t> block(size_t(w) * h);
    for (uint32_t row = 0; row < h; ++row) {
        const uint32_t y = (row + textureHeight - border) % textureHeight;
        if (y >= image.height)
            continue;
        const uint32_t* source = image.pixels.data() + size_t(y) * image.width;
        uint32_t* target = block.data() + size_t(row) * w;
        std::copy(source, source + image.width, target + border);
        for (uint32_t i = 0; i < border; ++i) {
            const uint32_t left = borderColumns[i], right = borderColumns[border + i];
            target[i] = left < image.width ? source[left] : 0u;
            target[border + image.width + i] = right < image.width ? source[right] : 0u;
        }
    }

    m_pages.erase(
        std::remove_if(m_pages.begin(), m_pages.end(), [](const std::weak_ptr<cPage>& page) { return page.expired(); }),
        m_pages.end());
    cPlace place;
    for (const std::weak_ptr<cPage>& held : m_pages) {
        std::shared_ptr<cPage> page = held.lock();
        if (page && page->take(w, h, place.x, place.y)) {
            place.page = std::move(page);
            break;
        }
    }
    if (!place.page) {
        auto page = std::make_shared<cPage>();
        page->spares = m_spares;
        if (!m_spares->textures.empty()) {
            page->texture = std::move(m_spares->textures.back());
            m_spares->textures.pop_back();
        } else {
            page->texture = platform::cTexture::blank(pageSide, pageSide);
        }
        if (!page->take(w, h, place.x, place.y))
            return {};
        m_pages.push_back(page);
        place.page = std::move(page);
    }
    // A place whose pixels did not reach the page would show what a reused page held there
    // before (another picture): such a picture keeps a texture of its own instead.
    if (!place.page->texture->write(place.x, place.y, w, h, block.data()))
        return {};
    place.x += border;
    place.y += border;
    return place;
}
