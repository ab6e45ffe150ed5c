// The graphics manager's model services: vertex shaders, and the drawing of model chunks.
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/directXError.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cSkinInstance.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cMesh.h"

void cGraphics::createVertexShader(const void* tokens, size_t size, uint32_t& handle)
{
    handle = 0;
    if (!m_device)
        throwDirectXError("CreateVertexShader(...)", "There is no device.");
    try {
        handle = m_device->createVertexShader(tokens, size);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("CreateVertexShader(...)", error.what());
    }
}

void cGraphics::deleteVertexShader(uint32_t handle)
{
    if (m_device && handle)
        m_device->deleteVertexShader(handle);
    // A shader made later may get the same handle: the still-picture check must not take it for this one.
    m_redraw.drawNextWhole();
}

void cGraphics::drawModelChunk(const cDrawChunk& chunk)
{
    cModelInstance* instance = chunk.modelInstance;
    if (!instance || !m_device)
        return;
    platform::cDevice& device = *m_device;
    if (instance->m_changed)
        instance->makeTransform2D();
    device.setTransform(platform::TransformKind::world, instance->getTransform());
    const bool tinted = chunk.modelColor != 0xFFFFFFFFu;
    if (tinted) {
        device.setTextureFactor(chunk.modelColor);
        device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::textureFactor);
        device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::textureFactor);
    }
    // A mesh is drawn with its own vertex layout, which leaves any vertex shader. Its triangles
    // are not counted with the sprites'.
    device.setVertexShader(0);
    for (size_t i = 0; i < instance->getSkinCount(); ++i)
        if (const cSkinInstance* skin = instance->getSkin(i))
            if (platform::cMesh* mesh = skin->getOutputMesh())
                mesh->draw(device);
    device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setVertexFormat(platform::vfSprite);
    device.setTransform(platform::TransformKind::world, platform::Matrix{});
}
