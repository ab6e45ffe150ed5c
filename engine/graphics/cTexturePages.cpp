#include "engine/graphics/cTexturePages.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/imageDecoders.h"

#include <algorithm>

namespace {

// Writes a picture at (x, y) of a page inside a border of what its own texture held around
// it: transparent black to the power-of-two sides, the whole repeated (textures wrap). The
// picture goes up straight from its own pixels and only the border is built, in small strips:
// a level's load packs most of its pictures, and a bordered copy of a large one would cost a
// pass over it and fresh memory from the system.
bool writeBlock(platform::cTexture& page, uint32_t x, uint32_t y, const platform::Image& image)
{
    constexpr uint32_t border = cTexturePages::border;
    const uint32_t textureWidth = platform::nextPowerOfTwo(image.width);
    const uint32_t textureHeight = platform::nextPowerOfTwo(image.height);
    const uint32_t h = image.height + 2 * border;
    const auto texel = [&](uint32_t row, uint32_t column) {
        const uint32_t ty = (row + textureHeight - border) % textureHeight;
        const uint32_t tx = (column + textureWidth - border) % textureWidth;
        return tx < image.width && ty < image.height ? image.pixels[size_t(ty) * image.width + tx] : 0u;
    };
    // The strips: above and below the picture, then left and right of it, corners included.
    std::vector<uint32_t> strip(std::max(size_t(image.width), size_t(h)) * border);
    bool written = page.write(x + border, y + border, image.width, image.height, image.pixels.data());
    for (const uint32_t top : {0u, border + image.height}) {
        for (uint32_t row = 0; row < border; ++row)
            for (uint32_t column = 0; column < image.width; ++column)
                strip[size_t(row) * image.width + column] = texel(top + row, border + column);
        written = written && page.write(x + border, y + top, image.width, border, strip.data());
    }
    for (const uint32_t left : {0u, border + image.width}) {
        for (uint32_t row = 0; row < h; ++row)
            for (uint32_t column = 0; column < border; ++column)
                strip[size_t(row) * border + column] = texel(row, left + column);
        written = written && page.write(x + left, y, border, h, strip.data());
    }
    return written;
}

} // namespace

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
    const uint32_t w = image.width + 2 * border, h = image.height + 2 * border;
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
    if (!writeBlock(*place.page->texture, place.x, place.y, image))
        return {};
    place.x += border;
    place.y += border;
    return place;
}
