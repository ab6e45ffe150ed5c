/*
 * Keeps a sprite's quad as a render block guarded by dirty flags. Setters store values and mark
 * layer frames, textures, corners, transform, shader or model dirty. refreshGeometry rebuilds only
 * the marked parts and then returns the block. Each of the two texture layers pairs a fetched
 * texture with a cAnimationLayer, whose time picks a grid cell that becomes texture coordinates
 * inside the texture's usable area. Layer 0's frame also sets the sprite size that corners and
 * transform read, so frames are refreshed before corners and transform. Position, depth and shift
 * source are passed on to children, and config readers fill the fields from an ini section or a
 * document node with different defaults.
 */
#include "engine/sprites/cSprite.h"

#include "engine/config/cConfigSection.h"
#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/models/cModelInstance.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sprites/animationFrames.h"
#include "engine/sprites/cShiftSource.h"

#include <cmath>

namespace {

using Matrix = float[3][3];

// m = m x f, in single precision.
void multiply(Matrix& m, const Matrix& f)
{
    // The product goes to a temporary first, since m is still being read while it is formed.
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][0] * f[0][j] + m[i][1] * f[1][j] + m[i][2] * f[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = r[i][j];
}

void setTranslation(Matrix& m, float x, float y)
{
    // Row-vector convention: the translation sits in the bottom row, points transform as p x m,
    // and each later multiply applies after the earlier ones.
    const Matrix t = {{1, 0, 0}, {0, 1, 0}, {x, y, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = t[i][j];
}

void translate(Matrix& m, float x, float y)
{
    const Matrix t = {{1, 0, 0}, {0, 1, 0}, {x, y, 1}};
    multiply(m, t);
}

uint32_t withAlpha(uint32_t color, uint8_t alpha)
{
    // Alpha is the top byte of the packed color; for example, 0x80FF0000 with alpha 0x40 gives
    // 0x40FF0000.
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

uint32_t withRgb(uint32_t color, uint32_t rgb)
{
    // Keeps the alpha byte and replaces the low 24 bits.
    return (color & 0xFF000000u) | (rgb & 0x00FFFFFFu);
}

// The frame the layer's start time snaps to; values that no frame can reach
// become frames outside the animation, which setLayerFrame refuses.
uint32_t startFrame(const cAnimationDescription& d, float start)
{
    // A zero or NaN length means a still picture, so the answer is frame 1.
    if (!(d.length > 0.0f))
        return 1;
    // The whole part towards zero: a start just before 0 still lands on frame 1.
    const float frame = std::trunc(static_cast<float>(d.frameCount) / d.length * start) + 1.0f;
    // Starts at least one frame before 0 give frame 0 or below and return 0, which frameStartTime
    // refuses. For example, with count 10 and length 2, start -0.3 gives trunc(-1.5) + 1 = 0.
    if (!(frame >= 0.0f))
        return 0;
    // The cap keeps the cast in range. frameCount + 2 and above start past the length and are
    // refused. With count 10 and length 2, start 2 gives frame 11, whose start time is exactly the
    // length.
    const float beyond = static_cast<float>(d.frameCount) + 2.0f;
    return frame >= beyond ? static_cast<uint32_t>(beyond) : static_cast<uint32_t>(frame);
}

// "vertex0_alpha", "vertex3_offset", ...
cNarrowString vertexKey(uint32_t index, const char* suffix)
{
    return cNarrowString(numberedKey("vertex", static_cast<int32_t>(index)).str() + suffix);
}

} // namespace

cSprite::cSprite(cWidget* parent) : cDrawable(parent) {}

cSprite::~cSprite()
{
    hide();
    disable();
    m_textures[0] = m_textures[1] = nullptr;
    m_block.shader = nullptr;
    m_block.shaderConstants = nullptr;
}

void cSprite::setPosition(const cPoint& position)
{
    // Children move by the same delta and keep their offset from this sprite, so the delta must be
    // taken before m_position is overwritten.
    const cPoint delta = position - m_position;
    for (cWidget* child : getChildren())
        if (auto* sprite = dynamic_cast<cSprite*>(child))
            sprite->moveBy(delta);
    m_position = position;
    m_cornersDirty = true;
    m_transformDirty = true;
    placeModel(modelPosition);
}

void cSprite::setTransformFlag(uint32_t mask, bool on)
{
    m_transformFlags = on ? (m_transformFlags | mask) : (m_transformFlags & ~mask);
    m_transformDirty = true;
}

void cSprite::setTransformOrigin(const cPoint& origin)
{
    m_transformOrigin = origin;
    m_transformDirty = true;
}

void cSprite::setScale(float scale)
{
    setScaleXY({scale, scale});
}

void cSprite::setScaleXY(const cPoint& scale)
{
    m_scale = scale;
    m_transformDirty = true;
    placeModel(modelScale);
}

void cSprite::setRotation(float degrees)
{
    m_rotation = degrees;
    m_transformDirty = true;
}

void cSprite::setRotationRadians(float radians)
{
    // Degrees per radian, that is 180 / pi.
    setRotation(radians * 57.29578f);
}

cPoint cSprite::getVertexOffset(uint32_t index) const
{
    // Corners outside 0..3 read as a zero offset, and the setter ignores them.
    return index < 4 ? m_block.offsets[index] : cPoint();
}

void cSprite::setVertexOffset(uint32_t index, const cPoint& offset)
{
    if (index < 4)
        m_block.offsets[index] = offset;
}

void cSprite::setShiftSource(cShiftSource* source)
{
    m_shiftSource = source;
    // Recursion hands the same source to every sprite below this one.
    for (cWidget* child : getChildren())
        if (auto* sprite = dynamic_cast<cSprite*>(child))
            sprite->setShiftSource(source);
}

void cSprite::setDepth(const float& depth)
{
    // Copied once, so the value stays fixed even if the reference aliases a depth that the loop
    // below changes.
    const float newDepth = depth;
    // NaN is refused, and an unchanged depth returns early, so children are not shifted and the
    // model is not placed again.
    if (newDepth == m_depth || std::isnan(newDepth))
        return;
    // Children keep their relative depth: moving this sprite from 2 to 5 moves a child at 3 to 6.
    const float difference = newDepth - m_depth;
    for (cWidget* child : getChildren())
        if (auto* drawable = dynamic_cast<cDrawable*>(child))
            drawable->setDepth(drawable->getDepth() + difference);
    cDrawable::setDepth(newDepth);
    placeModel(modelDepth);
}

uint8_t cSprite::getVertexAlpha(uint32_t index) const
{
    // Alpha is the top byte; corners outside 0..3 give 0.
    return index < 4 ? static_cast<uint8_t>(m_block.vertices[index].color >> 24) : 0;
}

void cSprite::setAlpha(uint8_t alpha)
{
    for (cRenderVertex& vertex : m_block.vertices)
        vertex.color = withAlpha(vertex.color, alpha);
}

void cSprite::setVertexAlpha(uint32_t index, uint8_t alpha)
{
    if (index < 4)
        m_block.vertices[index].color = withAlpha(m_block.vertices[index].color, alpha);
}

uint32_t cSprite::getVertexColor(uint32_t index) const
{
    return index < 4 ? m_block.vertices[index].color & 0x00FFFFFFu : 0;
}

void cSprite::setColor(uint32_t rgb)
{
    for (cRenderVertex& vertex : m_block.vertices)
        vertex.color = withRgb(vertex.color, rgb);
}

void cSprite::setVertexColor(uint32_t index, uint32_t rgb)
{
    if (index < 4)
        m_block.vertices[index].color = withRgb(m_block.vertices[index].color, rgb);
}

void cSprite::setFlag(uint32_t mask, bool on)
{
    m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
}

void cSprite::rebuild()
{
    // Frames come first because layer 0's frame sets m_size, which refreshCorners and
    // refreshTransform both read.
    refreshLayerFrame(0);
    refreshLayerFrame(1);
    refreshCorners();
    refreshTransform();
    m_allDirty = false;
}

const cRenderBlock& cSprite::refreshGeometry()
{
    // A full rebuild clears the layer, corner and transform flags itself, so the checks that
    // follow skip them. The shader and the screen shift are handled outside it.
    if (m_allDirty)
        rebuild();
    for (uint32_t layer = 0; layer < 2; ++layer)
        if (m_layerFrameDirty[layer])
            refreshLayerFrame(layer);
    if (m_cornersDirty)
        refreshCorners();
    if (m_transformDirty)
        refreshTransform();
    if (m_shaderDirty)
        resolveShader();
    // The shift is read anew on every call; no flag caches it.
    if (m_shiftSource)
        m_block.screenShift = m_shiftSource->getScreenShift();
    return m_block;
}

void cSprite::refreshCorners()
{
    // Relative to m_position, corner 0 sits at (-w/2, -h/2), 1 at (+w/2, -h/2), 2 at (-w/2, +h/2)
    // and 3 at (+w/2, +h/2). For example, size 100x50 at (10, 10) puts corner 0 at (-40, -15).
    const float halfWidth = m_size.x * 0.5f;
    const float halfHeight = m_size.y * 0.5f;
    m_block.vertices[0].x = m_position.x - halfWidth;
    m_block.vertices[0].y = m_position.y - halfHeight;
    m_block.vertices[1].x = m_position.x + halfWidth;
    m_block.vertices[1].y = m_position.y - halfHeight;
    m_block.vertices[2].x = m_position.x - halfWidth;
    m_block.vertices[2].y = m_position.y + halfHeight;
    m_block.vertices[3].x = m_position.x + halfWidth;
    m_block.vertices[3].y = m_position.y + halfHeight;
    m_cornersDirty = false;
}

void cSprite::refreshTransform()
{
    // transformMirrorY negates the x scale and transformMirrorX the y scale, so mirroring is
    // folded into the scale signs.
    const float sx = testTransformFlag(transformMirrorY) ? -m_scale.x : m_scale.x;
    const float sy = testTransformFlag(transformMirrorX) ? -m_scale.y : m_scale.y;
    // Degrees to radians (pi / 180), with the sign flipped before the sine and cosine are taken.
    const float angle = -m_rotation * 0.017453292f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix& m = m_block.transform;
    const cPoint pivot = m_position + m_transformOrigin;
    // Built in row-vector order: move the pivot to the origin, scale, rotate, then translate by
    // m_position rather than back by the pivot. The transform-origin point therefore lands on
    // m_position.
    setTranslation(m, -pivot.x, -pivot.y);
    const Matrix scaling = {{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}};
    multiply(m, scaling);
    const Matrix rotation = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    multiply(m, rotation);
    translate(m, m_position.x, m_position.y);
    // Without the centered flag, the whole result shifts by half the size.
    if (!testTransformFlag(transformCentered))
        translate(m, m_size.x * 0.5f, m_size.y * 0.5f);
    m_transformDirty = false;
}

void cSprite::resolveShader()
{
    const cNarrowString name = getShader();
    cShaderResource*& shader = m_block.shader;
    // An empty name clears the shader. An unchanged name keeps the current pointer without asking
    // the manager again.
    if (name.empty()) {
        shader = nullptr;
    } else if (!shader || !(shader->getName() == name)) {
        cResourceManager* resources = getResourceManager();
        // With no resource manager the shader stays null.
        shader = resources ? resources->getShader(name) : nullptr;
    }
    m_shaderDirty = false;
}

void cSprite::fetchLayerTexture(uint32_t layer)
{
    const cNarrowString name = getTexture(layer);
    cTextureResource*& texture = m_textures[layer];
    if (name.empty()) {
        texture = nullptr;
    } else if (!texture || !(texture->getName() == name)) {
        cResourceManager* resources = getResourceManager();
        texture = resources ? resources->getTexture(name) : nullptr;
    }
    // The grid is redone after every fetch because a new texture can have a different image size.
    regrid(layer);
    m_layerPictureDirty[layer] = false;
    // A new texture can change the frame and, through layer 0, the size, so corners and transform
    // must follow.
    m_layerFrameDirty[layer] = m_cornersDirty = m_transformDirty = true;
}

void cSprite::regrid(uint32_t layer)
{
    const cTextureResource* texture = m_textures[layer];
    m_layers[layer].computeGrid(texture ? texture->getImageWidth() : 0, texture ? texture->getImageHeight() : 0);
}

void cSprite::refreshLayerFrame(uint32_t layer)
{
    // The fetch comes first so that the texture and grid used below are current.
    if (m_layerPictureDirty[layer])
        fetchLayerTexture(layer);
    // Cleared before the null check, so a layer without a texture is not tried again until it is
    // marked dirty.
    m_layerFrameDirty[layer] = false;
    const cTextureResource* texture = m_textures[layer];
    if (!texture)
        return;
    cAnimationLayer& record = m_layers[layer];
    cTexCoords& coords = m_block.texCoords[layer];
    const uint32_t imageWidth = texture->getImageWidth();
    const uint32_t imageHeight = texture->getImageHeight();
    // The picture fills only a part of its texture (sides grown to powers of two,
    // or a place in a shared page): coordinates in the picture become coordinates in the texture.
    const auto toTexture = [&coords, texture] {
        // For example, offset 0.25 with a usable width of 0.5 maps picture coordinates 0..1 to
        // texture coordinates 0.25..0.75.
        const float u = texture->getOffsetU(), v = texture->getOffsetV();
        coords.left = u + coords.left * texture->getUsableWidth();
        coords.right = u + coords.right * texture->getUsableWidth();
        coords.top = v + coords.top * texture->getUsableHeight();
        coords.bottom = v + coords.bottom * texture->getUsableHeight();
    };
    // Zero or one frame means no animation. The layer shows its texture_rect, or the whole picture
    // when the rect's right or bottom edge is zero.
    if (record.frameCount <= 1) {
        const cRect& rect = m_textureRects[layer];
        if (rect.m_rightBottom.x == 0.0f || rect.m_rightBottom.y == 0.0f || imageWidth == 0 || imageHeight == 0) {
            coords = {0.0f, 0.0f, 1.0f, 1.0f};
            if (layer == 0)
                m_size = {static_cast<float>(imageWidth), static_cast<float>(imageHeight)};
        } else {
            const float w = static_cast<float>(imageWidth);
            const float h = static_cast<float>(imageHeight);
            // The pixel rect is divided by the image size; rect (0,0)-(64,32) in a 128x128 image
            // gives 0..0.5 across and 0..0.25 down.
            coords = {rect.m_leftTop.x / w, rect.m_leftTop.y / h, rect.m_rightBottom.x / w, rect.m_rightBottom.y / h};
            if (layer == 0)
                m_size = rect.m_rightBottom - rect.m_leftTop;
        }
        toTexture();
        return;
    }
    // The time is wrapped or held before the cell is picked. The ended result is kept so onEnd can
    // run last, after coordinates and size are set.
    const bool ended = record.settleTime();
    record.frameCoords(imageWidth, imageHeight, coords);
    toTexture();
    // A frame without area shows the whole picture rather than nothing.
    if (layer == 0)
        m_size = hasArea(record.frameSize) ? record.frameSize
                                           : cPoint{static_cast<float>(imageWidth), static_cast<float>(imageHeight)};
    // Fires once per overrun: the time is then held at the end, so a later refresh with no new
    // advance does not fire again.
    if (ended && record.onEnd)
        record.onEnd();
}

cTextureResource* cSprite::takeLayerTexture(uint32_t layer)
{
    layer = slot(layer);
    // Fetches on demand, even when no geometry refresh has run yet.
    if (m_layerPictureDirty[layer])
        fetchLayerTexture(layer);
    return m_textures[layer];
}

void cSprite::takeModel(cSceneResource*& resource, cModelInstance*& instance)
{
    if (m_modelDirty)
        rebuildModel();
    resource = m_modelResource;
    instance = m_modelInstance.get();
}

void cSprite::copyRenderBlock(const cRenderBlock& other)
{
    // Corners, transform and layer coordinates are recomputed from this sprite's fields at the
    // next refreshGeometry. The copied colors and offsets stay as they are.
    m_block = other;
    m_allDirty = true;
}

void cSprite::reacquireResources()
{
    // Pointers are nulled first so that the fetches below ask the manager again, even for names
    // that have not changed.
    m_textures[0] = m_textures[1] = nullptr;
    m_modelResource = nullptr;
    m_modelInstance.reset();
    m_block.shader = nullptr;
    m_layerPictureDirty[0] = m_layerPictureDirty[1] = true;
    m_modelDirty = m_shaderDirty = true;
    fetchLayerTexture(0);
    fetchLayerTexture(1);
    rebuildModel();
    resolveShader();
}

void cSprite::setLayerTextureRect(uint32_t layer, const cRect& rect)
{
    layer = slot(layer);
    m_textureRects[layer] = rect;
    // A new rect can change layer 0's size, so corners and transform follow.
    m_layerFrameDirty[layer] = m_cornersDirty = m_transformDirty = true;
}

void cSprite::setLayerFrameCount(uint32_t layer, uint32_t count)
{
    layer = slot(layer);
    // Only the frame is refreshed; the grid depends on frame size and image size, not on the
    // count.
    m_layers[layer].frameCount = count;
    m_layerFrameDirty[layer] = true;
}

void cSprite::setLayerFrameSize(uint32_t layer, const cPoint& size)
{
    layer = slot(layer);
    m_layers[layer].frameSize = size;
    // The grid depends on the frame size, so it is redone at once.
    regrid(layer);
    m_layerFrameDirty[layer] = m_cornersDirty = m_transformDirty = true;
}

void cSprite::setLayerTime(uint32_t layer, float time)
{
    layer = slot(layer);
    m_layers[layer].time = time;
    m_layerFrameDirty[layer] = m_cornersDirty = true;
}

void cSprite::setLayerFrame(uint32_t layer, uint32_t frame)
{
    layer = slot(layer);
    float start = 0.0f;
    // Frame 0, a frame starting past the length, or a layer with no frames throws instead of being
    // clamped.
    if (!m_layers[layer].frameStartTime(frame, start))
        throw "New value of animation frame is incorrect.";
    m_layers[layer].time = start;
    m_layerFrameDirty[layer] = m_cornersDirty = m_transformDirty = true;
}

void cSprite::startLayerAnimation(uint32_t layer, const cAnimationDescription& d, int32_t origin, float value)
{
    layer = slot(layer);
    float start = 0.0f;
    // originCurrent reads the old layer's wrapped time before its length is replaced; time 2.5 in
    // a looped 2-second layer gives 0.5. originPercent 50 with length 4 gives 2.
    switch (origin) {
    case originStart: start = 0.0f; break;
    case originCurrent: start = m_layers[layer].wrappedTime(); break;
    case originEnd: start = d.length; break;
    case originPercent: start = value * 0.01f * d.length; break;
    case originTime: start = value; break;
    default: throw L"Bad animation origin has been specified.";
    }
    setTexture(layer, d.picture);
    cAnimationLayer& record = m_layers[layer];
    record.looped = d.looped;
    record.length = d.length;
    record.frameCount = d.frameCount;
    // A zero frame width means the description carries no frame size, so the layer keeps its own.
    if (d.frameSize.x != 0.0f)
        setLayerFrameSize(layer, d.frameSize);
    // The start snaps to the beginning of its frame: count 10, length 2 and start 0.35 give frame
    // 2, at time 0.2.
    setLayerFrame(layer, startFrame(d, start));
}

void cSprite::setLayerEndCallback(uint32_t layer, std::function<void()> callback)
{
    m_layers[slot(layer)].onEnd = std::move(callback);
}

void cSprite::advanceLayer(uint32_t layer, float step)
{
    layer = slot(layer);
    // Not settled here; wrapping or holding, and onEnd, happen at the next frame refresh.
    m_layers[layer].time += step;
    m_layerFrameDirty[layer] = m_cornersDirty = true;
}

void cSprite::readAnimationParams(const cIniReader& ini, const cWideString& section, cAnimationDescription& out) const
{
    out.read(cConfigSection(ini, section));
}

void cSprite::readAnimationParams(const cTextNode& node, cAnimationDescription& out) const
{
    out.read(cConfigSection(node));
}

void cSprite::readLayerKeys(const cConfigSection& config)
{
    // One row per layer, with the columns in the order they are read below.
    static const char* const keys[2][5] = {
        {"anim_frame_count", "anim_length", "anim_looped", "anim_frame_size", "texture_rect"},
        {"anim2_frame_count", "anim2_length", "anim2_looped", "anim2_frame_size", "texture2_rect"},
    };
    for (uint32_t layer = 0; layer < 2; ++layer) {
        cAnimationLayer& record = m_layers[layer];
        // Each reader leaves the record as it was when its key is missing, so a section without
        // anim2 keys keeps layer 1 unchanged.
        readFrameCount(config, keys[layer][0], record.frameCount);
        readAnimLength(config, keys[layer][1], record.length);
        config.get(keys[layer][2], record.looped);
        readFrameSize(config, keys[layer][3], record.frameSize);
        cRect& rect = m_textureRects[layer];
        // Seeded with the current edges, so a missing key leaves the rect as it was.
        float edges[4] = {rect.m_leftTop.x, rect.m_leftTop.y, rect.m_rightBottom.x, rect.m_rightBottom.y};
        config.get(keys[layer][4], edges);
        rect.makeRect(edges[0], edges[1], edges[2], edges[3]);
        // A texture fetched before this load keeps a grid of the old frame size otherwise.
        regrid(layer);
    }
}

void cSprite::readParams(const cIniReader& ini, const cWideString& section)
{
    readKeys(cConfigSection(ini, section));
}

void cSprite::readNodeParams(const cTextNode& node)
{
    readKeys(cConfigSection(node));
}

void cSprite::readKeys(const cConfigSection& config)
{
    cDrawable::readKeys(config);

    config.get("position", m_position);
    config.get("transform_origin", m_transformOrigin);
    config.get("transform_flags", m_transformFlags);
    config.get("angle", m_rotation);
    if (config.isNode()) {
        // A node without a scale gives scale (0, 0), applied through the setter.
        cPoint scale;
        config.get("scale", scale);
        setScaleXY(scale);
    } else {
        // Set directly without the setter; the transform is rebuilt through m_allDirty, which is
        // set at the end.
        config.get("scale", m_scale);
    }

    // The shared alpha is applied first, then each corner's key may override it, defaulting to the
    // value just set. Only the low byte is kept, so alpha 300 becomes 44.
    uint32_t alpha = 255;
    config.get("alpha", alpha);
    setAlpha(static_cast<uint8_t>(alpha & 0xFF));
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t vertexAlpha = getVertexAlpha(i);
        config.get(vertexKey(i, "_alpha"), vertexAlpha);
        setVertexAlpha(i, static_cast<uint8_t>(vertexAlpha & 0xFF));
    }
    // Same pattern as alpha: white by default, then per-corner overrides.
    uint32_t color = 0xFFFFFF;
    config.getColor("color", color);
    setColor(color);
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t vertexColor = getVertexColor(i);
        config.getColor(vertexKey(i, "_color"), vertexColor);
        setVertexColor(i, vertexColor);
    }

    static const struct {
        const char* key;
        uint32_t bit;
    } transformKeys[] = {
        {"mirror_x", transformMirrorX}, {"mirror_y", transformMirrorY}, {"centered", transformCentered}};
    for (const auto& key : transformKeys) {
        // A node without the key clears the bit; a section keeps it.
        bool on = !config.isNode() && testTransformFlag(key.bit);
        config.get(key.key, on);
        setTransformFlag(key.bit, on);
    }
    // Document nodes carry no sprite flags.
    static const struct {
        const char* key;
        uint32_t bit;
    } flagKeys[] = {{"overlay", spriteOverlay},
                    {"alphaless", spriteAlphaless},
                    {"write_to_stencil", spriteWriteToStencil},
                    {"use_stencil", spriteUseStencil},
                    {"clear_stencil", spriteClearStencil},
                    {"use_filtering", spriteUseFiltering},
                    {"overlay_less_1", spriteOverlayLess1}};
    if (!config.isNode()) {
        for (const auto& key : flagKeys) {
            bool on = testFlag(key.bit);
            config.get(key.key, on);
            setFlag(key.bit, on);
        }
    }

    config.get("multiplier", m_block.m_multiplier);
    for (uint32_t i = 0; i < 4; ++i)
        config.get(vertexKey(i, "_offset"), m_block.offsets[i]);
    readLayerKeys(config);
    // Everything read here goes through the full rebuild at the next refreshGeometry.
    m_allDirty = true;
}

void cSprite::addFrameTask(FrameTask task)
{
    m_frameTasks.push_back(std::move(task));
}

void cSprite::runFrameTasks()
{
    for (auto it = m_frameTasks.begin(); it != m_frameTasks.end();) {
        // A task that returns true is done and is removed. erase returns the next iterator, so the
        // loop continues from there.
        if ((*it)())
            it = m_frameTasks.erase(it);
        else
            ++it;
    }
}
