#include "engine/graphics/cTexturePages.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/imageDecoders.h"

#include <algorithm>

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

bool cTexturePages::fits(uint32_t width, uint32_t height)
{
    return width != 0 && height != 0 && width <= largestPicture && height <= largestPicture;
}

// The border is what the picture's own texture held around it: transparent black to the
// power-of-two sides, the whole repeated (textures wrap). Built whole, a picture goes up in one
// write; the worker that decodes a load's pictures builds it, not the game's thread.
cTexturePages::cBlock cTexturePages::bordered(const platform::Image& image)
{
    cBlock block;
    if (!fits(image.width, image.height) || image.pixels.size() != size_t(image.width) * image.height)
        return block;
    const uint32_t textureWidth = platform::nextPowerOfTwo(image.width);
    const uint32_t textureHeight = platform::nextPowerOfTwo(image.height);
    block.width = image.width + 2 * border;
    block.height = image.height + 2 * border;
    block.pixels.resize(size_t(block.width) * block.height);
    for (uint32_t row = 0; row < block.height; ++row) {
        uint32_t* out = block.pixels.data() + size_t(row) * block.width;
        const uint32_t ty = (row + textureHeight - border) % textureHeight;
        if (ty >= image.height) {
            std::fill(out, out + block.width, 0u);
            continue;
        }
        const uint32_t* in = image.pixels.data() + size_t(ty) * image.width;
        for (uint32_t column = 0; column < border; ++column) {
            const uint32_t left = (column + textureWidth - border) % textureWidth;
            out[column] = left < image.width ? in[left] : 0u;
            const uint32_t right = (border + image.width + column + textureWidth - border) % textureWidth;
            out[border + image.width + column] = right < image.width ? in[right] : 0u;
        }
        std::copy(in, in + image.width, out + border);
    }
    return block;
}

platform::Image cTexturePages::unbordered(const cBlock& block)
{
    platform::Image image;
    if (block.width <= 2 * border || block.height <= 2 * border ||
        block.pixels.size() != size_t(block.width) * block.height)
        return image;
    image.width = block.width - 2 * border;
    image.height = block.height - 2 * border;
    image.pixels.resize(size_t(image.width) * image.height);
    for (uint32_t row = 0; row < image.height; ++row) {
        const uint32_t* in = block.pixels.data() + size_t(row + border) * block.width + border;
        std::copy(in, in + image.width, image.pixels.data() + size_t(row) * image.width);
    }
    return image;
}

cTexturePages::cPlace cTexturePages::place(const cBlock& block)
{
    if (block.width <= 2 * border || block.height <= 2 * border ||
        !fits(block.width - 2 * border, block.height - 2 * border) ||
        block.pixels.size() != size_t(block.width) * block.height)
        return {};
    const uint32_t w = block.width, h = block.height;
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
    if (!place.page->texture->write(place.x, place.y, w, h, block.pixels.data()))
        return {};
    place.x += border;
    place.y += border;
    return place;
}
