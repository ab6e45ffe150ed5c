#pragma once
// The graphics manager's second face: turns file contents held in memory into
// device objects for the resources.
#include "engine/base/cSingleton.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class cTexture;
struct Image;
struct ImageInfo;
} // namespace platform
struct cLoadedModel;
class cTexturePages;
class cTextureShare;

// Pool values of texture creation.
constexpr uint32_t poolDefault = 0;
constexpr uint32_t poolManaged = 1;

class cModelServices : public cSingleton<cModelServices> {
public:
    // Reads a model file held in memory into the model: frames, meshes and animation sets.
    // A damaged file keeps what came before the fault and names it in model.damage; unknown key
    // types and animations without keys throw their texts.
    virtual void loadXFile(const void* data, size_t size, cLoadedModel& model);
    // A vertex shader from version 1.x tokens, read with the sprite vertex declaration. Tokens that
    // cannot be translated raise "OpenGL call failed\nMaking a vertex shader\n" and the reason.
    virtual void createVertexShader(const void* tokens, size_t size, uint32_t& handle) = 0;
    // Width, height and format come from the file. Bad data raises
    // "OpenGL call failed\nMaking a texture\n" and the reason.
    virtual void createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                         uint32_t pool, platform::ImageInfo& info) = 0;
    // The same for a picture decoded already, which is not decoded again.
    virtual void createTextureFromImage(const platform::Image& image, std::unique_ptr<platform::cTexture>& texture) = 0;
    virtual void deleteVertexShader(uint32_t handle) = 0;
    // The large textures that small pictures prepared for packing share, so that the sprites of a
    // scene follow one another in few draw calls; null without a device.
    virtual cTexturePages* getTexturePages() { return nullptr; }
    // The textures that files with the same bytes share; null where nothing is shared.
    virtual cTextureShare* getTextureShare() { return nullptr; }
    // Makes ahead what the first sprites drawn would make on first use: the
    // driver's programs for each kind of sprite.
    virtual void prepareSpriteDrawing() {}
};

cModelServices* getModelServices();
