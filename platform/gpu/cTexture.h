#pragma once
// A 2D texture of power-of-two size holding an image at its top-left corner. A picture's texture
// is stored at the picture's own size, with one transparent black column and row where a side
// was grown: the device maps the power-of-two coordinates onto it.
#include "platform/gpu/cVisibleTexels.h"
#include "platform/gpu/imageDecoders.h"

#include <cstdint>
#include <memory>

namespace platform {

// What the file held, beside the texture made from it.
struct ImageInfo {
    uint32_t width = 0;
    uint32_t height = 0;
};

class cTexture {
public:
    ~cTexture();
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    // Size of the texture's first level as drawing sees it: texture coordinates and visible
    // texels are reckoned in it.
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    // Size of what the driver stores: the picture and its transparent edge, or all of it.
    uint32_t storedWidth() const { return m_storedWidth; }
    uint32_t storedHeight() const { return m_storedHeight; }

    // Needs a current device. The texture grows each side to a power of two; the rest is
    // transparent black.
    static std::unique_ptr<cTexture> fromImage(const Image& image);
    // Decodes a DDS, BMP, PNG or JPEG file held in memory; throws cGpuError on bad data.
    static std::unique_ptr<cTexture> fromMemory(const void* data, size_t size, ImageInfo* info);
    // Each side grown to a power of two; what it holds before it is written is undefined.
    static std::unique_ptr<cTexture> blank(uint32_t width, uint32_t height);
    // A blank texture of these sides that another context sharing the device's made, finished,
    // under its GL name: this one deletes it. Needs a current device.
    static std::unique_ptr<cTexture> adoptBlank(uint32_t name, uint32_t width, uint32_t height);
    // Gives the texture bound on any context blank's storage and sampling: what blank makes.
    static void giveBlankStorage(uint32_t width, uint32_t height);
    // Replaces a rectangle of the first level with ARGB pixels, row after row `pitch` pixels
    // apart (0: the width), under a new serial; false when it does not fit (in a picture's
    // texture: in the picture).
    bool write(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const uint32_t* pixels, uint32_t pitch = 0);

    uint32_t glName() const { return m_name; }
    // Never the same for two textures of one process, even where one takes the
    // other's place in memory, nor for one texture before and after a write: what a
    // frame showed can be told apart by it.
    uint64_t serial() const { return m_serial; }
    // A texture kept for reuse after what it showed has gone: told apart from
    // the one it was, its texels undefined until written again.
    void renew();
    // Textures destroyed or renewed so far in this process: pointers to textures kept since
    // this last changed are safe to draw with.
    static uint64_t gone();
    // The texels written with an alpha other than 0.
    const cVisibleTexels& visibleTexels() const { return m_visible; }

private:
    cTexture();
    // What a blank texture of these sides is, without its GL object.
    static std::unique_ptr<cTexture> blankRecord(uint32_t width, uint32_t height);
    // Stores the bound texture's picture, wholly transparent black, in a few texels.
    void holdBlank();
    uint64_t m_serial = 0;
    uint32_t m_name = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_storedWidth = 0;
    uint32_t m_storedHeight = 0;
    // What may be written: the picture, or all of a blank texture.
    uint32_t m_writableWidth = 0;
    uint32_t m_writableHeight = 0;
    // The driver holds a few texels for a picture of transparent black alone.
    bool m_heldBlank = false;
    cVisibleTexels m_visible;
};

uint32_t nextPowerOfTwo(uint32_t v);

} // namespace platform
