#pragma once
// Large shared textures that small pictures are packed into, so that sprites
// of different pictures follow one another in one draw call. Each picture
// keeps a border of what its own texture would have shown around it (its
// sides grown to powers of two, repeated), so filtering samples the same
// texels as before. Space is never given out twice: a place, once written,
// shows the same picture for as long as its page lives, so a frame that
// shows the same coordinates of the same page shows the same picture.
// A picture goes on the shelf (a row of pictures as tall as its first) of any page
// that leaves the fewest rows empty beside it; a new shelf or page only where none has room.
// A page whose pictures have all gone keeps its texture for the next pictures
// (under a new serial): the driver takes a large share of a second to make one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class cTexture;
struct Image;
} // namespace platform

class cTexturePages {
public:
    static constexpr uint32_t pageSide = 2048;
    // Pictures with a longer side keep a texture of their own. A screen's wide backgrounds
    // share pages too: layers that follow one another on a page are one draw call, and a frame
    // drawn in boxes makes a call for each layer in each box (a busy level: 19 layers to 13).
    static constexpr uint32_t largestPicture = 1024;
    // Texels of border on each side of a picture.
    static constexpr uint32_t border = 2;
    // Textures of emptied pages kept for reuse, at most.
    static constexpr size_t sparePages = 4;

    // A picture inside its border, as a page holds it: sides include the border.
    struct cBlock {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint32_t> pixels;
    };

    struct cPage;
    // Where a picture went: its page (kept alive by the place) and its top-left texel there.
    struct cPlace {
        std::shared_ptr<cPage> page;
        uint32_t x = 0;
        uint32_t y = 0;
        platform::cTexture* texture() const;
    };

    cTexturePages();
    ~cTexturePages();
    cTexturePages(const cTexturePages&) = delete;
    cTexturePages& operator=(const cTexturePages&) = delete;

    // Whether a picture of these sides shares a page.
    static bool fits(uint32_t width, uint32_t height);
    // The block a page holds for the picture, built on any thread; empty when it does not fit.
    static cBlock bordered(const platform::Image& image);
    // The picture a block holds, without its border.
    static platform::Image unbordered(const cBlock& block);
    // Needs a current device. An empty place when the block is empty.
    cPlace place(const cBlock& block);
    // A page's texture, live or kept; none is made ahead: an empty page holds
    // 16 MiB from the start to the first screen that packs pictures.
    const platform::cTexture* livePage() const;
    // Pages still held by some picture.
    size_t pageCount() const;
    // Textures kept from emptied pages.
    size_t spareCount() const;

    // Called on the game's thread while a new page's texture is made: draws a step of the
    // loading picture when one is due and would show something new (at once with `now`) and
    // answers the milliseconds the wait may last before it calls again.
    using cWaitStep = std::function<uint32_t(bool now)>;
    // A load that packs pictures begins. Where the device makes large textures on a thread of
    // its own and no page is held or kept, the first page's texture is made from now on; a wait
    // for a page's texture draws through `step` until the load ends.
    void loadBegins(cWaitStep step);
    // A page's texture made ahead and not needed goes.
    void loadEnded();

private:
    struct cSpares;
    std::unique_ptr<platform::cTexture> newPageTexture();
    cWaitStep m_waitStep;
    std::vector<std::weak_ptr<cPage>> m_pages;
    std::shared_ptr<cSpares> m_spares;
};
