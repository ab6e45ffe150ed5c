/*
 * Turns a texture file into a device texture in three stages. prepare reads the bytes, keys them
 * by content and decodes them, and prepareAheadPacked also wraps the pixels in a bordered block.
 * The constructor hands the prepared picture to make, which first tries to place the block in a
 * shared page. Otherwise make reuses a texture kept under the same key, or creates one and keeps
 * it. A decoding failure is stored in the prepared picture and thrown only by make, so preparing
 * never throws for a bad picture.
 */
#include "engine/graphics/cTextureResource.h"

#include "engine/base/errors.h"
#include "engine/files/cFileSource.h"
#include "engine/files/resourceFiles.h"
#include "engine/models/cModelServices.h"
#include "platform/gpu/cTexture.h"

#include <vector>

cPreparedPicture cTextureResource::prepare(const cNarrowString& name)
{
    cPreparedPicture prepared;
    std::vector<unsigned char> bytes;
    {
        const std::unique_ptr<cStream> stream = openResourceFile(name);
        bytes.resize(stream->getSize());
        // Sized to the stream first, then shrunk to what read returned, so a short read leaves no
        // zero tail for the key and decoder.
        bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    // The key comes from the raw file bytes, so files with identical content under different names
    // find one shared texture.
    prepared.key = cTextureShare::keyOf(bytes.data(), bytes.size());
    try {
        prepared.image = platform::decodeImage(bytes.data(), bytes.size());
        prepared.decoded = true;
    } catch (const platform::cGpuError& error) {
        // The texture's own making names the fault.
        prepared.fault = error.what();
    }
    return prepared;
}

std::unique_ptr<cPreparedFile> cTextureResource::prepareAhead(const cNarrowString& name)
{
    return std::make_unique<cPreparedPicture>(prepare(name));
}

std::unique_ptr<cPreparedFile> cTextureResource::prepareAheadPacked(const cNarrowString& name)
{
    auto prepared = std::make_unique<cPreparedPicture>(prepare(name));
    prepared->packed = true;
    // An undecoded picture keeps packed set but gets no block; make skips the pages for it.
    if (prepared->decoded) {
        prepared->block = cTexturePages::bordered(prepared->image);
        // The block holds the pixels now; the sides stay.
        if (!prepared->block.pixels.empty())
            prepared->image.pixels = {};
    }
    return prepared;
}

bool cTextureResource::isTextureFile(const cNarrowString& name)
{
    const cFileSource* files = getFileSource();
    if (!files)
        return false;
    const cNarrowString extension = files->getExtension(name);
    // Compared as written, with no case folding here.
    for (const char* texture : extensions)
        if (extension.str() == texture)
            return true;
    return false;
}

cTextureResource::cTextureResource(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared)
    : cResource(name, group)
{
    // A null or differently typed prepared file falls through to reading the file again here.
    if (auto* picture = dynamic_cast<cPreparedPicture*>(prepared.get())) {
        make(*picture);
        return;
    }
    cPreparedPicture read = prepare(name);
    make(read);
}

void cTextureResource::make(cPreparedPicture& prepared)
{
    const cNarrowString& name = getName();
    cModelServices* services = getModelServices();
    if (!services)
        throw std::string("The texture '" + name.str() + "' cannot be loaded without the graphics device.");
    platform::ImageInfo info;
    cTexturePages* pages = prepared.packed ? services->getTexturePages() : nullptr;
    // Pages are tried only for a packed, decoded picture; when placeInPage succeeds, m_texture
    // stays null and getTexture answers with the page.
    if (!pages || !prepared.decoded || !placeInPage(*pages, prepared, info)) {
        cTextureShare* share = services->getTextureShare();
        // A hit also fills info with the kept picture's size.
        if (share)
            m_texture = share->find(prepared.key, info);
        if (!m_texture) {
            std::unique_ptr<platform::cTexture> made;
            // A picture that cannot be decoded is the file's fault, not the graphics driver's.
            if (!prepared.decoded)
                throwStored(cNarrowString("The texture '" + name.str() +
                                          "' cannot be read.\nIts picture cannot be decoded: " + prepared.fault));
            try {
                // A packed picture that found no room had its image pixels dropped, so they are
                // rebuilt from the block.
                if (prepared.image.pixels.empty() && !prepared.block.pixels.empty())
                    prepared.image = cTexturePages::unbordered(prepared.block);
                info.width = prepared.image.width;
                info.height = prepared.image.height;
                services->createTextureFromImage(prepared.image, made);
            } catch (const cNarrowString& error) {
                // The device's words alone leave the player guessing which file is damaged.
                throwStored(cNarrowString("The texture '" + name.str() + "' cannot be read.\n" + error.str()));
            }
            m_texture = std::move(made);
            // Kept only after creation succeeds, so a failed file leaves no entry behind.
            if (share)
                share->keep(prepared.key, m_texture, info);
        }
        m_textureWidth = m_texture->width();
        m_textureHeight = m_texture->height();
    }
    // Drops the prepared pixels and block once a texture holds them.
    prepared = {};

    m_imageWidth = info.width;
    m_imageHeight = info.height;
    // A 100 by 60 picture in a 128 by 64 texture gives 0.78125 and 0.9375.
    m_usableWidth = static_cast<float>(m_imageWidth) / static_cast<float>(m_textureWidth);
    m_usableHeight = static_cast<float>(m_imageHeight) / static_cast<float>(m_textureHeight);
}

bool cTextureResource::placeInPage(cTexturePages& pages, cPreparedPicture& prepared, platform::ImageInfo& info)
{
    // Reuses the block prepareAheadPacked made; otherwise borders the image now.
    if (prepared.block.pixels.empty())
        prepared.block = cTexturePages::bordered(prepared.image);
    m_place = pages.place(prepared.block);
    // With no room, the offsets stay zero and m_place.page stays null, so isPacked reports false.
    if (!m_place.page)
        return false;
    info.width = prepared.image.width;
    info.height = prepared.image.height;
    m_textureWidth = m_place.texture()->width();
    m_textureHeight = m_place.texture()->height();
    // A place at x = 256 in a 1024-wide page gives an offset of 0.25.
    m_offsetU = static_cast<float>(m_place.x) / static_cast<float>(m_textureWidth);
    m_offsetV = static_cast<float>(m_place.y) / static_cast<float>(m_textureHeight);
    return true;
}

cTextureResource::~cTextureResource() = default;
