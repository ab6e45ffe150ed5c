#include "engine/graphics/cTextureResource.h"

#include "engine/base/errors.h"
#include "engine/files/resourceFiles.h"
#include "engine/graphics/cTextureShare.h"
#include "engine/models/cModelServices.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/imageDecoders.h"

#include <vector>

cTextureResource::cTextureResource(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    std::vector<unsigned char> bytes;
    {
        const std::unique_ptr<cStream> stream = openResourceFile(name);
        bytes.resize(stream->getSize());
        bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    cModelServices* services = getModelServices();
    if (!services)
        throw std::string("The texture '" + name.str() + "' cannot be loaded without the graphics device.");
    platform::ImageInfo info;
    // A picture decoded for a page it did not go into makes its own texture as it is.
    platform::Image decoded;
    if (cTexturePages* pages = services->getTexturePages())
        decoded = placeInPage(*pages, bytes, info);
    if (!m_place.page) {
        cTextureShare* share = services->getTextureShare();
        const cTextureShare::cKey key =
            share ? cTextureShare::keyOf(bytes.data(), bytes.size()) : cTextureShare::cKey{};
        if (share)
            m_texture = share->find(key, info);
        if (!m_texture) {
            std::unique_ptr<platform::cTexture> made;
            try {
                if (decoded.pixels.empty()) {
                    services->createTextureFromMemory(bytes.data(), bytes.size(), made, poolManaged, info);
                } else {
                    info.width = decoded.width;
                    info.height = decoded.height;
                    services->createTextureFromImage(decoded, made);
                }
            } catch (const cNarrowString& error) {
                // The device's words alone leave the player guessing which file is damaged.
                throwStored(cNarrowString("The texture '" + name.str() + "' cannot be read.\n" + error.str()));
            }
            m_texture = std::move(made);
            if (share)
                share->keep(key, m_texture, info);
        }
        m_textureWidth = m_texture->width();
        m_textureHeight = m_texture->height();
    }
    bytes = {};

    m_imageWidth = info.width;
    m_imageHeight = info.height;
    m_usableWidth = static_cast<float>(m_imageWidth) / static_cast<float>(m_textureWidth);
    m_usableHeight = static_cast<float>(m_imageHeight) / static_cast<float>(m_textureHeight);
}

platform::Image cTextureResource::placeInPage(cTexturePages& pages, const std::vector<unsigned char>& bytes,
                                              platform::ImageInfo& info)
{
    platform::Image image;
    try {
        image = platform::decodeImage(bytes.data(), bytes.size());
    } catch (const platform::cGpuError&) {
        // The texture's own making names the fault.
        return {};
    }
    m_place = pages.place(image);
    if (!m_place.page)
        return image;
    info.width = image.width;
    info.height = image.height;
    m_textureWidth = m_place.texture()->width();
    m_textureHeight = m_place.texture()->height();
    m_offsetU = static_cast<float>(m_place.x) / static_cast<float>(m_textureWidth);
    m_offsetV = static_cast<float>(m_place.y) / static_cast<float>(m_textureHeight);
    return {};
}

cTextureResource::~cTextureResource() = default;
