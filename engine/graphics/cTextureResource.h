#pragma once
// A texture file ("dds", "bmp", "png") as a device texture. The texture's
// sides may be larger than the picture's; the usable fractions say how much
// of it the picture fills. Prepared for packing, a small picture lies in a shared page at an
// offset.
#include "engine/graphics/cPreparedPicture.h"
#include "engine/graphics/cTexturePages.h"
#include "engine/resources/cResource.h"

#include <cstdint>
#include <memory>
#include <vector>

class cTextureResource : public cResource {
public:
    // The extensions of texture files.
    static constexpr const char* extensions[] = {"dds", "bmp", "png"};

    // Makes the texture from the file prepared for it (a cPreparedPicture), else reads the file
    // through the file manager; needs the graphics manager.
    cTextureResource(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared = nullptr);
    // Reads and decodes a texture file, on any thread.
    static cPreparedPicture prepare(const cNarrowString& name);
    static std::unique_ptr<cPreparedFile> prepareAhead(const cNarrowString& name);
    // As prepareAhead, with the picture in the border a page holds it in when it fits one.
    static std::unique_ptr<cPreparedFile> prepareAheadPacked(const cNarrowString& name);
    // True when the name is a texture file's.
    static bool isTextureFile(const cNarrowString& name);
    ~cTextureResource() override;

    int32_t getKind() const override { return resourceTexture; }

    // A packed picture answers with its page.
    platform::cTexture* getTexture() const { return m_texture ? m_texture.get() : m_place.texture(); }
    bool isPacked() const { return m_place.page != nullptr; }
    // Where the picture's top-left corner lies in the texture, 0 to 1 (0 unless packed).
    float getOffsetU() const { return m_offsetU; }
    float getOffsetV() const { return m_offsetV; }
    float getUsableWidth() const { return m_usableWidth; }
    float getUsableHeight() const { return m_usableHeight; }
    uint32_t getTextureWidth() const { return m_textureWidth; }
    uint32_t getTextureHeight() const { return m_textureHeight; }
    uint32_t getImageWidth() const { return m_imageWidth; }
    uint32_t getImageHeight() const { return m_imageHeight; }

private:
    void make(cPreparedPicture& prepared);
    // True when the picture went into a page.
    bool placeInPage(cTexturePages& pages, cPreparedPicture& prepared, platform::ImageInfo& info);

    // Shared with the other pictures whose files hold the same bytes.
    std::shared_ptr<platform::cTexture> m_texture;
    cTexturePages::cPlace m_place;
    float m_offsetU = 0.0f;
    float m_offsetV = 0.0f;
    float m_usableWidth = 1.0f;
    float m_usableHeight = 1.0f;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    uint32_t m_imageWidth = 0;
    uint32_t m_imageHeight = 0;
};
