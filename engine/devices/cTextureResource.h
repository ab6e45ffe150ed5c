#pragma once
// A texture file ("dds", "bmp", "png") as a device texture. The texture's
// sides may be larger than the picture's; the usable fractions say how much
// of it the picture fills.
#include "engine/core/cResource.h"

#include <cstdint>
#include <memory>

namespace platform {
class cTexture;
}

class cTextureResource : public cResource {
public:
    // Reads the file through the file manager; needs the graphics manager.
    cTextureResource(const cNarrowString& name, int32_t group);
    ~cTextureResource() override;

    int32_t getKind() const override { return resourceTexture; }

    platform::cTexture* getTexture() const { return m_texture.get(); }
    float getUsableWidth() const { return m_usableWidth; }
    float getUsableHeight() const { return m_usableHeight; }
    uint32_t getTextureWidth() const { return m_textureWidth; }
    uint32_t getTextureHeight() const { return m_textureHeight; }
    uint32_t getImageWidth() const { return m_imageWidth; }
    uint32_t getImageHeight() const { return m_imageHeight; }

private:
    std::unique_ptr<platform::cTexture> m_texture;
    float m_usableWidth = 1.0f;
    float m_usableHeight = 1.0f;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    uint32_t m_imageWidth = 0;
    uint32_t m_imageHeight = 0;
};
