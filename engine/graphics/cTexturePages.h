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
#include <memory>
#include <vector>

namespace platform {
class cTexture;
class cTextureMaker;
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
    // Textures kept from emptied pages, or made ahead and in hand.
    size_t spareCount() const;

    // Where a new page's texture is made: given by the pages' owner, which reaches the device that
    // owns the maker (null: on this thread).
    void useMaker(platform::cTextureMaker* maker) { m_maker = maker; }
    // Whether place puts this block without waiting for a new page's texture. Else the texture is
    // ordered from the maker (once) and `pageOrdered` answered until awaitPage has it; without a
    // maker place makes it on this thread (`pageMadeHere`, a long stretch of its work).
    enum class eRoom { ready, pageOrdered, pageMadeHere };
    eRoom roomFor(const cBlock& block);
    // Waits waitMs at most for the texture ordered: true once it is in hand for place.
    bool awaitPage(uint32_t waitMs);
    // Where no page is held or kept, the next one's texture is ordered now, so that the next load
    // that packs pictures finds it made (the driver clears its 16 MiB on the maker's thread, not
    // in that load).
    void orderAhead();
    // A texture ordered and not in hand is not wanted: the maker lets it go.
    void dropOrdered();

private:
    struct cSpares;
    // Room on a page held for a block of w x h (a shelf, or the rows for a new one).
    bool roomOnPages(uint32_t w, uint32_t h) const;
    std::unique_ptr<platform::cTexture> newPageTexture();
    platform::cTextureMaker* m_maker = nullptr;
    std::vector<std::weak_ptr<cPage>> m_pages;
    std::shared_ptr<cSpares> m_spares;
};
