#include "engine/graphics/cTexturePages.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/cTextureMaker.h"
#include "platform/gpu/imageDecoders.h"

#include <algorithm>

struct cTexturePages::cSpares {
    std::vector<std::unique_ptr<platform::cTexture>> textures;
};

struct cTexturePages::cPage {
    std::unique_ptr<platform::cTexture> texture;
    std::weak_ptr<cSpares> spares;
    // Shelves from the top, each as tall as the block that opened it, filled from the left.
    struct cShelf {
        uint32_t y = 0;
        uint32_t height = 0;
        uint32_t filled = 0;
    };
    std::vector<cShelf> shelves;

    static constexpr uint32_t noRoom = UINT32_MAX;
    // The rows a block of w x h would leave empty beside it on the shelf that fits it most
    // closely (the first of equals), and that shelf; noRoom when no shelf has room.
    uint32_t fit(uint32_t w, uint32_t h, size_t& shelf) const
    {
        uint32_t fewest = noRoom;
        for (size_t i = 0; i < shelves.size(); ++i) {
            const cShelf& s = shelves[i];
            if (s.filled + w <= pageSide && h <= s.height && s.height - h < fewest) {
                fewest = s.height - h;
                shelf = i;
            }
        }
        return fewest;
    }
    // Room for a block of w x h on the shelf that fits it most closely or on a new one.
    bool take(uint32_t w, uint32_t h, uint32_t& x, uint32_t& y)
    {
        size_t shelf = 0;
        if (fit(w, h, shelf) == noRoom) {
            const uint32_t top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
            if (w > pageSide || h > pageSide - top)
                return false;
            shelf = shelves.size();
            shelves.push_back({top, h, 0});
        }
        cShelf& s = shelves[shelf];
        x = s.filled;
        y = s.y;
        s.filled += w;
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
    // The shelf of any page that leaves the fewest rows empty beside the block (the first page
    // of equals); only then a new shelf on the first page with the rows for it, then a new page.
    // Every shelf with room takes blocks: where only the last one did, the rows left beside the
    // others made a busy level need a second page (16 MiB).
    cPlace place;
    std::shared_ptr<cPage> closest;
    uint32_t fewest = cPage::noRoom;
    for (const std::weak_ptr<cPage>& held : m_pages) {
        size_t shelf = 0;
        std::shared_ptr<cPage> page = held.lock();
        if (!page)
            continue;
        const uint32_t rows = page->fit(w, h, shelf);
        if (rows < fewest) {
            fewest = rows;
            closest = std::move(page);
        }
    }
    if (closest && closest->take(w, h, place.x, place.y))
        place.page = std::move(closest);
    for (size_t i = 0; !place.page && i < m_pages.size(); ++i) {
        std::shared_ptr<cPage> page = m_pages[i].lock();
        if (page && page->take(w, h, place.x, place.y))
            place.page = std::move(page);
    }
    if (!place.page) {
        auto page = std::make_shared<cPage>();
        page->spares = m_spares;
        if (!m_spares->textures.empty()) {
            page->texture = std::move(m_spares->textures.back());
            m_spares->textures.pop_back();
        } else {
            page->texture = newPageTexture();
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

bool cTexturePages::roomOnPages(uint32_t w, uint32_t h) const
{
    for (const std::weak_ptr<cPage>& held : m_pages) {
        const std::shared_ptr<cPage> page = held.lock();
        if (!page)
            continue;
        size_t shelf = 0;
        const uint32_t top = page->shelves.empty() ? 0 : page->shelves.back().y + page->shelves.back().height;
        if (page->fit(w, h, shelf) != cPage::noRoom || (w <= pageSide && h <= pageSide - top))
            return true;
    }
    return false;
}

cTexturePages::eRoom cTexturePages::roomFor(const cBlock& block)
{
    if (block.pixels.empty() || !m_spares->textures.empty() || roomOnPages(block.width, block.height))
        return eRoom::ready;
    if (!m_maker)
        return eRoom::pageMadeHere;
    if (m_maker->ordered() == 0)
        m_maker->order(pageSide, pageSide);
    return eRoom::pageOrdered;
}

bool cTexturePages::awaitPage(uint32_t waitMs)
{
    if (!m_maker)
        return false;
    std::unique_ptr<platform::cTexture> texture = m_maker->take(waitMs);
    if (!texture)
        return false;
    m_spares->textures.push_back(std::move(texture));
    return true;
}

void cTexturePages::orderAhead()
{
    if (m_maker && m_maker->ordered() == 0 && pageCount() == 0 && m_spares->textures.empty())
        m_maker->order(pageSide, pageSide);
}

void cTexturePages::dropOrdered()
{
    // Kept, it would hold 16 MiB through the scene for nothing.
    if (m_maker)
        m_maker->cancel();
}

// The driver clears a new page's 16 MiB as it makes it: where a maker is, on its thread (a load
// waits for it through roomFor and awaitPage, drawing its steps meanwhile); here only for a
// caller that did not ask for room first, or where there is no maker.
std::unique_ptr<platform::cTexture> cTexturePages::newPageTexture()
{
    if (!m_maker)
        return platform::cTexture::blank(pageSide, pageSide);
    if (m_maker->ordered() == 0)
        m_maker->order(pageSide, pageSide);
    if (std::unique_ptr<platform::cTexture> texture = m_maker->take(platform::cTextureMaker::noLimit))
        return texture;
    return platform::cTexture::blank(pageSide, pageSide);
}
