#include "platform/gpu/cTexture.h"

#include "platform/gpu/cDevice.h"

#include <GL/gl.h>
#include <algorithm>
#include <atomic>
#include <memory>

namespace platform {

uint32_t nextPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

namespace {

uint64_t nextSerial()
{
    static std::atomic<uint64_t> made{0};
    return ++made;
}

std::atomic<uint64_t> g_gone{0};

// Clears a rectangle of the bound texture to transparent black, a band of rows at a time
// from one small zeroed buffer.
void clearTexels(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return;
    static constexpr uint32_t kZeroTexels = 16384;
    static_assert(kZeroTexels >= maxImageSide, "a row of the widest texture fits the zeroed buffer");
    static const std::unique_ptr<uint32_t[]> zeros = std::make_unique<uint32_t[]>(kZeroTexels);
    const uint32_t band = kZeroTexels / width;
    for (uint32_t row = 0; row < height; row += band)
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y + row), GLsizei(width),
                        GLsizei(std::min(band, height - row)), GL_BGRA, GL_UNSIGNED_BYTE, zeros.get());
}

// A picture's side as stored: as it is when already a power of two, else with one transparent texel
// past it, which is all of the padding the linear filter ever reads.
uint32_t storedSide(uint32_t side)
{
    return nextPowerOfTwo(side) == side ? side : side + 1;
}

} // namespace

cTexture::cTexture() : m_serial(nextSerial()) {}

void cTexture::renew()
{
    m_serial = nextSerial();
    m_visible.reset(m_writableWidth, m_writableHeight);
    ++g_gone;
}

uint64_t cTexture::gone()
{
    return g_gone;
}

cTexture::~cTexture()
{
    ++g_gone;
    if (m_name && cDevice::current())
        cDevice::current()->glState().deleteTexture(m_name);
}

std::unique_ptr<cTexture> cTexture::fromImage(const Image& image)
{
    if (!cDevice::current())
        throw cGpuError("A texture needs a device.");
    checkImageSize(image.width, image.height, "Texture");
    if (image.pixels.size() != size_t(image.width) * image.height)
        throw cGpuError("Texture image has a wrong pixel count.");
    std::unique_ptr<cTexture> texture(new cTexture);
    texture->m_width = nextPowerOfTwo(image.width);
    texture->m_height = nextPowerOfTwo(image.height);
    texture->m_storedWidth = storedSide(image.width);
    texture->m_storedHeight = storedSide(image.height);
    texture->m_writableWidth = image.width;
    texture->m_writableHeight = image.height;
    // The padding is transparent: only the picture's texels are told apart.
    texture->m_visible.reset(image.width, image.height);
    texture->m_visible.write(0, 0, image.width, image.height, image.pixels.data(), image.width);

    cDevice::current()->noteTextureMade();
    glGenTextures(1, &texture->m_name);
    cDevice::current()->glState().bindTexture(texture->m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t pixel) { return pixel == 0; })) {
        texture->holdBlank();
    } else if (texture->m_storedWidth == image.width && texture->m_storedHeight == image.height) {
        // ARGB words are BGRA bytes on a little-endian machine.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(image.width), GLsizei(image.height), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        // The picture goes up row by row as it is, and only its transparent edge is cleared
        // (filtering at the picture's edges reads it as it read the power-of-two padding): no
        // copy of the picture is made.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(texture->m_storedWidth), GLsizei(texture->m_storedHeight), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(image.width), GLsizei(image.height), GL_BGRA, GL_UNSIGNED_BYTE,
                        image.pixels.data());
        clearTexels(image.width, 0, texture->m_storedWidth - image.width, image.height);
        clearTexels(0, image.height, texture->m_storedWidth, texture->m_storedHeight - image.height);
    }
    return texture;
}

std::unique_ptr<cTexture> cTexture::blankRecord(uint32_t width, uint32_t height)
{
    if (!cDevice::current())
        throw cGpuError("A texture needs a device.");
    checkImageSize(width, height, "Texture");
    std::unique_ptr<cTexture> texture(new cTexture);
    texture->m_width = nextPowerOfTwo(width);
    texture->m_height = nextPowerOfTwo(height);
    texture->m_storedWidth = texture->m_writableWidth = texture->m_width;
    texture->m_storedHeight = texture->m_writableHeight = texture->m_height;
    texture->m_visible.reset(texture->m_width, texture->m_height);
    cDevice::current()->noteTextureMade();
    return texture;
}

std::unique_ptr<cTexture> cTexture::blank(uint32_t width, uint32_t height)
{
    std::unique_ptr<cTexture> texture = blankRecord(width, height);
    glGenTextures(1, &texture->m_name);
    cDevice::current()->glState().bindTexture(texture->m_name);
    giveBlankStorage(texture->m_width, texture->m_height);
    return texture;
}

std::unique_ptr<cTexture> cTexture::adoptBlank(uint32_t name, uint32_t width, uint32_t height)
{
    std::unique_ptr<cTexture> texture = blankRecord(width, height);
    texture->m_name = name;
    return texture;
}

void cTexture::giveBlankStorage(uint32_t width, uint32_t height)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // No pixels sent: a page of this size costs the driver most of a second to convert
    // from a filled buffer, and only written parts are ever sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(nextPowerOfTwo(width)), GLsizei(nextPowerOfTwo(height)), 0,
                 GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
}

void cTexture::holdBlank()
{
    // Transparent black reads as transparent black wherever and however it is sampled, past its
    // side too: a few texels stand for the picture, of a side a power of two where the stored
    // side is one (compiled samplers tell the two apart), until it is written.
    static constexpr uint32_t zeros[9] = {};
    const auto side = [](uint32_t stored) { return nextPowerOfTwo(stored) == stored ? 1 : 3; };
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side(m_storedWidth), side(m_storedHeight), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 zeros);
    m_heldBlank = true;
}

bool cTexture::write(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const uint32_t* pixels, uint32_t pitch)
{
    if (pitch == 0)
        pitch = width;
    if (!cDevice::current() || x > m_writableWidth || y > m_writableHeight || width > m_writableWidth - x ||
        height > m_writableHeight - y || pitch < width)
        return false;
    if (width == 0 || height == 0)
        return true;
    cDevice::current()->glState().bindTexture(m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (m_heldBlank) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(m_storedWidth), GLsizei(m_storedHeight), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        clearTexels(0, 0, m_storedWidth, m_storedHeight);
        m_heldBlank = false;
    }
    if (pitch != width)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(pitch));
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_BYTE,
                    pixels);
    if (pitch != width)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_visible.write(x, y, width, height, pixels, pitch);
    // A frame that showed the texture is told apart from one showing what it holds now.
    m_serial = nextSerial();
    return true;
}

std::unique_ptr<cTexture> cTexture::fromMemory(const void* data, size_t size, ImageInfo* info)
{
    const Image image = decodeImage(static_cast<const uint8_t*>(data), size);
    auto texture = fromImage(image);
    if (info) {
        info->width = image.width;
        info->height = image.height;
    }
    return texture;
}

} // namespace platform
