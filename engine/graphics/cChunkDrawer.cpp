/*
 * Draws a record batch's chunks through the device. setupStandardStates records a state block with
 * blending, two texture stages and an orthographic projection in picture pixels, and keeps the
 * transposed view-projection for vertex shaders. draw then walks the chunks in order; for each it
 * sets the blend, alpha test, depth, filtering, shader and textures. It then draws the whole
 * chunk, or only the plan's pieces, each under its box's scissor. Textures already set are tracked
 * across chunks so unchanged ones are not set again. Model chunks draw their skins' meshes and put
 * back the sprite states afterwards.
 */
#include "engine/graphics/cChunkDrawer.h"

#include "engine/graphics/cRecordBatch.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cSkinInstance.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"

namespace {

// The sprites' depth range: every depth key lies between the planes.
constexpr float nearPlane = -32752.0f;
constexpr float farPlane = 15000.0f;

} // namespace

void cChunkDrawer::setupStandardStates(platform::cDevice& device, uint32_t width, uint32_t height)
{
    // A repeated setup, for a new picture size, deletes the earlier block before recording a new
    // one.
    if (m_standardStates)
        device.deleteStateBlock(m_standardStates);
    device.beginStateBlock();
    device.setAlphaBlend(true);
    device.setAlphaTest(true);
    device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    // With reference 0, the greater test drops only fully transparent pixels.
    device.setAlphaFunc(platform::CompareFunc::greater);
    device.setAlphaRef(0);
    device.setBlendOp(platform::BlendOp::add);
    device.setLighting(false);
    device.setCullMode(platform::CullMode::none);

    device.setTexCoordIndex(0, 0);
    // Stage 0 multiplies the texture by the vertex colour, for both colour and alpha.
    device.setColorOp(0, platform::TextureOp::modulate);
    device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAlphaOp(0, platform::TextureOp::modulate);
    device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAddress(0, platform::TextureAddress::wrap, platform::TextureAddress::wrap);

    device.setTexCoordIndex(1, 1);
    // Stage 1 colour starts disabled; setChunkStates turns it to modulate for chunks with a second
    // texture.
    device.setColorOp(1, platform::TextureOp::disable);
    device.setAlphaOp(1, platform::TextureOp::modulate);
    device.setColorArgs(1, platform::TextureArg::texture, platform::TextureArg::current);
    device.setAlphaArgs(1, platform::TextureArg::texture, platform::TextureArg::current);
    device.setAddress(1, platform::TextureAddress::wrap, platform::TextureAddress::wrap);

    // Left 0, right width, bottom height, top 0 put pixel (0,0) at the top left with y growing
    // downwards. For 800×600, x from 0 to 800 spans the whole clip range.
    const platform::Matrix projection = platform::matrixOrthoOffCenterLH(
        0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, nearPlane, farPlane);
    const platform::Matrix view = platform::matrixIdentity();
    device.setTransform(platform::TransformKind::projection, projection);
    device.setTransform(platform::TransformKind::view, view);
    device.setTransform(platform::TransformKind::world, platform::matrixIdentity());
    // Uploaded as four constant registers from register 0 for every chunk that has a vertex
    // shader.
    m_viewProjectionTransposed = platform::matrixTranspose(platform::matrixMultiply(view, projection));
    device.setMaterial(platform::Material{});
    m_standardStates = device.endStateBlock();
    // Applied once recorded, so the device starts from the standard states.
    device.applyStateBlock(m_standardStates);

    // The light is set outside the block, so it is not part of the recorded standard states.
    device.setLight(platform::Light{});
}

void cChunkDrawer::draw(platform::cDevice& device, const cRecordBatch& batch, const cFramePlan& plan) const
{
    // A whole-frame plan has no boxes, which tells drawPieces to leave the scissor alone.
    const std::span<const platform::PixelBox> boxes = plan.whole ? std::span<const platform::PixelBox>{} : plan.boxes();
    // Both stages are cleared so the tracking in `current` starts from null textures that match
    // the device.
    device.setTexture(0, nullptr);
    device.setTexture(1, nullptr);
    const platform::cTexture* current[2] = {nullptr, nullptr};

    const std::span<const cDrawChunk> chunks = batch.chunks();
    for (uint32_t at = 0; at < chunks.size(); ++at) {
        const cDrawChunk& chunk = chunks[at];
        // The whole chunk, or its pieces in the boxes it reaches into.
        const cFramePlan::cPiece whole{0, chunk.firstIndex, chunk.primitiveCount};
        const std::span<const cFramePlan::cPiece> pieces =
            plan.whole ? std::span<const cFramePlan::cPiece>(&whole, 1) : plan.pieces(at);
        // A chunk that reaches no box is skipped before any of its states are set.
        if (pieces.empty())
            continue;
        setChunkStates(device, chunk, current);
        drawPieces(device, batch, chunk, pieces, boxes);
    }
}

void cChunkDrawer::setChunkStates(platform::cDevice& device, const cDrawChunk& chunk,
                                  const platform::cTexture* (&current)[2]) const
{
    const uint32_t flags = chunk.flags;
    // Overlay chunks use src×destColour + dest×srcAlpha, which multiplies the target by the sprite
    // instead of covering it.
    if (flags & (spriteOverlay | spriteOverlayLess1))
        device.setBlendFactors(platform::BlendFactor::destColor, platform::BlendFactor::srcAlpha);
    else
        device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    // Alphaless chunks turn off blending, and with it the alpha test.
    const bool blended = !(flags & spriteAlphaless);
    device.setAlphaBlend(blended);
    // Under the plain blend a pixel of alpha 0 leaves the target as it was, so
    // the test only matters where depth is written or the blend multiplies.
    const bool writesDepth = (flags & spriteWriteToStencil) || (chunk.model && !(flags & spriteUseStencil));
    const bool multiplies = flags & (spriteOverlay | spriteOverlayLess1);
    const bool cutout = flags & spriteHalfAlphaCutout;
    device.setAlphaTest(blended && (writesDepth || multiplies || cutout));
    // Together with the standard greater function, reference 128 keeps alpha 129 and above: a
    // pixel at 128 is dropped, one at 129 is drawn.
    device.setAlphaRef(cutout ? 128 : 0);
    device.setColorOp(0, platform::TextureOp::modulate);
    device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    // Stencil-writing chunks always pass and write depth. Stencil-using chunks draw only where
    // depth equals the stored value, without writing it. Model chunks test greater-or-equal and
    // write. Other sprites ignore depth entirely.
    if (flags & spriteWriteToStencil) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::always);
        device.setDepthWrite(true);
    } else if (flags & spriteUseStencil) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::equal);
        device.setDepthWrite(false);
    } else if (chunk.model) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::greaterEqual);
        device.setDepthWrite(true);
    } else {
        device.setDepthTest(false);
        device.setDepthWrite(false);
    }
    const platform::TextureFilter filter =
        (flags & spriteUseFiltering) ? platform::TextureFilter::linear : platform::TextureFilter::point;
    // Filtering is set only on stages that have a texture.
    for (uint32_t stage = 0; stage < 2; ++stage)
        if (chunk.textures[stage])
            device.setFilter(stage, filter, filter);

    const uint32_t shader = chunk.shader;
    // Shader 0 selects the fixed-function path with the sprite vertex format.
    if (shader) {
        device.setVertexShader(shader);
        device.setVertexShaderConstant(0, &m_viewProjectionTransposed.m[0][0], 4);
        if (chunk.shaderConstants)
            for (const cShaderConstant& constant : *chunk.shaderConstants)
                device.setVertexShaderConstant(constant.reg, constant.data, constant.count);
    } else {
        device.setVertexShader(0);
        device.setVertexFormat(platform::vfSprite);
    }

    for (uint32_t stage = 0; stage < 2; ++stage) {
        // Set only on a change. `current` lives across the whole draw call, so consecutive chunks
        // sharing textures skip the set.
        if (chunk.textures[stage] != current[stage]) {
            device.setTexture(stage, chunk.textures[stage]);
            current[stage] = chunk.textures[stage];
        }
    }
    device.setColorOp(1, chunk.textures[1] ? platform::TextureOp::modulate : platform::TextureOp::disable);
}

void cChunkDrawer::drawPieces(platform::cDevice& device, const cRecordBatch& batch, const cDrawChunk& chunk,
                              std::span<const cFramePlan::cPiece> pieces,
                              std::span<const platform::PixelBox> boxes) const
{
    // Boxes do not share pixels: each chunk drawn box by box keeps every pixel's layers in order.
    for (const cFramePlan::cPiece& piece : pieces) {
        // Each piece sets its own box's scissor.
        if (!boxes.empty())
            device.setScissor(boxes[piece.box].left, boxes[piece.box].top, boxes[piece.box].width,
                              boxes[piece.box].height);
        // A model chunk is drawn once per piece, whatever the piece's triangles; the scissor clips
        // each draw to the piece's box.
        if (chunk.model) {
            drawModelChunk(device, chunk);
        } else if (piece.triangles) {
            // The base vertex is chunk.firstVertex, so the chunk's indices count from its own
            // first vertex.
            device.setIndices(batch.indexBuffer(), chunk.firstVertex);
            device.setStreamSource(batch.vertexBuffer(), spriteVertexBytes);
            // Indices may span vertices 0 to vertexCount − 1 from the base; piece.triangles
            // triangles are drawn from piece.firstIndex.
            device.drawIndexed(platform::PrimitiveType::triangleList, 0, chunk.vertexCount, piece.firstIndex,
                               piece.triangles);
        }
    }
}

void cChunkDrawer::drawModelChunk(platform::cDevice& device, const cDrawChunk& chunk) const
{
    cModelInstance* instance = chunk.modelInstance;
    // A chunk with no instance draws nothing.
    if (!instance)
        return;
    // The 2D transform is rebuilt only when the instance marks itself changed.
    if (instance->m_changed)
        instance->makeTransform2D();
    device.setTransform(platform::TransformKind::world, instance->getTransform());
    // Colour 0xFFFFFFFF would modulate to no change, so only another colour swaps the diffuse
    // argument for the texture factor on stage 0.
    const bool tinted = chunk.modelColor != 0xFFFFFFFFu;
    if (tinted) {
        device.setTextureFactor(chunk.modelColor);
        device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::textureFactor);
        device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::textureFactor);
    }
    // A mesh is drawn with its own vertex layout, which leaves any vertex shader. Its triangles
    // are not counted with the sprites'.
    device.setVertexShader(0);
    // Skins without an instance or an output mesh are skipped.
    for (size_t i = 0; i < instance->getSkinCount(); ++i)
        if (const cSkinInstance* skin = instance->getSkin(i))
            if (platform::cMesh* mesh = skin->getOutputMesh())
                mesh->draw(device);
    // Puts back the sprite arguments and vertex format, and sets the world transform to a default
    // Matrix, for the chunks that follow.
    device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setVertexFormat(platform::vfSprite);
    device.setTransform(platform::TransformKind::world, platform::Matrix{});
}
