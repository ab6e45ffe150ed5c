#pragma once
// What the resources reach through getModelServices() while a graphics manager is up: vertex
// shaders and textures made on its device, the texture pages and the shared textures.
#include "engine/graphics/cTexturePages.h"
#include "engine/graphics/cTextureShare.h"
#include "engine/models/cModelServices.h"

class cGraphics;

class cGraphicsServices final : public cModelServices {
public:
    explicit cGraphicsServices(cGraphics& graphics) : m_graphics(graphics) {}

    void createVertexShader(const void* tokens, size_t size, uint32_t& handle) override;
    void deleteVertexShader(uint32_t handle) override;
    // Textures live in GL, which keeps them across a reset: every pool is managed here.
    void createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                 uint32_t pool, platform::ImageInfo& info) override;
    void createTextureFromImage(const platform::Image& image, std::unique_ptr<platform::cTexture>& texture) override;
    cTexturePages* getTexturePages() override;
    cTextureShare* getTextureShare() override { return &m_share; }
    void prepareSpriteDrawing() override;

private:
    cGraphics& m_graphics;
    cTexturePages m_pages;
    cTextureShare m_share;
};
