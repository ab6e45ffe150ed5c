/*
 * Loads a texture resource by reading the named file whole into memory and having the model
 * services build a managed-pool device texture from it. It then records the texture's size, the
 * picture's size, and the fraction of the texture the picture covers.
 */
#include "engine/devices/cTextureResource.h"

#include "engine/core/resourceFiles.h"
#include "engine/devices/cModelServices.h"
#include "platform/gpu/cTexture.h"

#include <vector>

cTextureResource::cTextureResource(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    std::vector<unsigned char> bytes;
    {
        const std::unique_ptr<cStream> stream = openResourceFile(name);
        bytes.resize(stream->getSize());
        // Shrinks the buffer to the count actually read, so a short read never hands trailing
        // zeros to the decoder.
        bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    cModelServices* services = getModelServices();
    if (!services)
        throw std::string("The texture '" + name.str() + "' cannot be loaded without the graphics device.");
    platform::ImageInfo info;
    services->createTextureFromMemory(bytes.data(), bytes.size(), m_texture, poolManaged, info);
    bytes = {};

    m_textureWidth = m_texture->width();
    m_textureHeight = m_texture->height();
    m_imageWidth = info.width;
    m_imageHeight = info.height;
    // A 200-pixel-wide picture in a 256-wide texture gives 0.78125.
    m_usableWidth = static_cast<float>(m_imageWidth) / static_cast<float>(m_textureWidth);
    m_usableHeight = static_cast<float>(m_imageHeight) / static_cast<float>(m_textureHeight);
}

cTextureResource::~cTextureResource() = default;
