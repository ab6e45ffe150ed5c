#include "engine/graphics/cGraphicsServices.h"

#include "engine/graphics/cGraphics.h"
#include "engine/graphics/directXError.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"

void cGraphicsServices::createVertexShader(const void* tokens, size_t size, uint32_t& handle)
{
    handle = 0;
    platform::cDevice* device = m_graphics.getDevice();
    if (!device)
        throwDirectXError("Making a vertex shader", "There is no device.");
    try {
        handle = device->createVertexShader(tokens, size);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("Making a vertex shader", error.what());
    }
}

void cGraphicsServices::deleteVertexShader(uint32_t handle)
{
    if (platform::cDevice* device = m_graphics.getDevice(); device && handle)
        device->deleteVertexShader(handle);
    // A shader made later may get the same handle: the still-picture check must not take it for this one.
    m_graphics.getRedraw().drawNextWhole();
}

void cGraphicsServices::createTextureFromMemory(const void* data, size_t size,
                                                std::unique_ptr<platform::cTexture>& texture, uint32_t,
                                                platform::ImageInfo& info)
{
    try {
        if (platform::cDevice* device = m_graphics.getDevice())
            device->makeCurrent();
        texture = platform::cTexture::fromMemory(data, size, &info);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("Making a texture", error.what());
    }
}

void cGraphicsServices::createTextureFromImage(const platform::Image& image,
                                               std::unique_ptr<platform::cTexture>& texture)
{
    try {
        if (platform::cDevice* device = m_graphics.getDevice())
            device->makeCurrent();
        texture = platform::cTexture::fromImage(image);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("Making a texture", error.what());
    }
}

cTexturePages* cGraphicsServices::getTexturePages()
{
    platform::cDevice* device = m_graphics.getDevice();
    if (!device)
        return nullptr;
    // The device owns the maker, and may start it or go between two asks.
    m_pages.useMaker(device->textureMaker());
    return &m_pages;
}

void cGraphicsServices::prepareSpriteDrawing()
{
    platform::cDevice* device = m_graphics.getDevice();
    if (!device)
        return;
    // Driver work at start-up as well: the context that makes the pages' textures off this thread.
    device->startTextureMaker();
    // Any texture readies the driver's programs: without a page yet, a texel's worth is made
    // for the purpose and let go.
    if (const platform::cTexture* page = m_pages.livePage()) {
        m_graphics.prepareSpriteDrawing(*page);
        return;
    }
    const std::unique_ptr<platform::cTexture> texel = platform::cTexture::blank(1, 1);
    m_graphics.prepareSpriteDrawing(*texel);
}
