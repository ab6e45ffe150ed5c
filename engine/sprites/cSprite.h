#pragma once
// The one concrete drawable: a textured quad with a 2D transform, a colour and
// an alpha per corner, a deformable grid, two animated texture layers and a
// word of render flags. Everything drawing needs lives in one render block,
// refreshed once per frame from the dirty flags. The derived classes own the
// names of the shader, the model and each layer's picture.
#include "engine/base/cRect.h"
#include "engine/records/cDrawRecord.h"
#include "engine/records/cRenderBlock.h"
#include "engine/scene/cDrawable.h"
#include "engine/sprites/cAnimationDescription.h"
#include "engine/sprites/cAnimationLayer.h"
#include "platform/gpu/gpuTypes.h"

#include <functional>
#include <list>
#include <memory>
#include <span>

class cModelInstance;
class cShiftSource;

// Transform flags.
enum eTransformFlag : uint32_t {
    transformMirrorX = 1, // "mirror_x" turns it upside down: the y scale is negated
    transformMirrorY = 2, // "mirror_y" turns it left to right: the x scale is negated
    transformCentered = 4, // the position is the quad's centre, else its top-left corner
};

// Where startLayerAnimation begins the new animation.
enum eAnimationOrigin : int32_t {
    originStart = 0,
    originCurrent = 1,
    originEnd = 2,
    originPercent = 3,
    originTime = 4,
};

class cSprite : public cDrawable {
public:
    explicit cSprite(cWidget* parent = nullptr);
    ~cSprite() override;

    void readNodeParams(const cTextNode& node) override;
    void readParams(const cIniReader& ini, const cWideString& section) override;
    // The loaders of both sources lead here; a node differs only where noted inside.
    void readKeys(const cConfigSection& config);

    // Runs once per frame until it returns true.
    using FrameTask = std::function<bool()>;

    virtual const cPoint& getPosition() const { return m_position; }
    // Moves every child sprite by the same distance.
    virtual void setPosition(const cPoint& position);
    bool testTransformFlag(uint32_t mask) const { return (m_transformFlags & mask) != 0; }
    void setTransformFlag(uint32_t mask, bool on);
    const cPoint& getTransformOrigin() const { return m_transformOrigin; }
    void setTransformOrigin(const cPoint& origin);
    const cPoint& getScale() const { return m_scale; }
    virtual void setScale(float scale);
    virtual void setScaleXY(const cPoint& scale);
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);
    float getRotationRadians() const { return m_rotation * 0.017453292f; }
    virtual void setRotationRadians(float radians);
    // Indices above 3 read (0, 0) and change nothing.
    cPoint getVertexOffset(uint32_t index) const;
    void setVertexOffset(uint32_t index, const cPoint& offset);
    cShiftSource* getShiftSource() const { return m_shiftSource; }
    // Passed on to every child sprite.
    void setShiftSource(cShiftSource* source);
    virtual cNarrowString getShader() const = 0;
    virtual void setShader(const cNarrowString& name) = 0;
    // Children keep their distance in depth.
    void setDepth(const float& depth) override;
    // Indices above 3 read 0 and change nothing.
    uint8_t getVertexAlpha(uint32_t index) const;
    virtual void setAlpha(uint8_t alpha);
    void setVertexAlpha(uint32_t index, uint8_t alpha);
    // 0x00RRGGBB; the alpha of each vertex is kept.
    uint32_t getVertexColor(uint32_t index) const;
    void setColor(uint32_t rgb);
    void setVertexColor(uint32_t index, uint32_t rgb);

    uint32_t getFlags() const override { return m_flags; }
    bool testFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    virtual void setFlag(uint32_t mask, bool on);
    // Keys "picture", "anim_looped", "anim_length", "anim_frame_count" and
    // "anim_frame_size"; a missing value other than the picture keeps the field.
    void readAnimationParams(const cIniReader& ini, const cWideString& section, cAnimationDescription& out) const;
    void readAnimationParams(const cTextNode& node, cAnimationDescription& out) const;
    virtual void rebuild();
    void addFrameTask(FrameTask task);
    void runFrameTasks();
    virtual cNarrowString getTexture(uint32_t layer) const = 0;
    virtual void setTexture(uint32_t layer, const cNarrowString& name) = 0;
    virtual cNarrowString getModelName() const = 0;
    virtual void setModelName(const cNarrowString& name) = 0;

    virtual const cPoint& getScreenShift() const { return m_block.screenShift; }
    virtual void setScreenShift(const cPoint& shift) { m_block.screenShift = shift; }
    virtual int32_t getDepthKey() const { return m_block.depthKey; }
    virtual void setDepthKey(int32_t key) { m_block.depthKey = key; }
    // The model's own place, apart from the sprite's; nothing without a model.
    virtual void setModelPosition(const cPoint& position);
    // (0, 0) without a model.
    virtual cPoint getModelPosition() const;
    const cRenderBlock& refreshGeometry() override;
    // Every field of the other block; then everything is rebuilt.
    virtual void copyRenderBlock(const cRenderBlock& other);
    virtual void setShaderConstants(const cShaderConstantList* constants) { m_block.shaderConstants = constants; }
    // Drops the textures and the shader and fetches them again at once.
    virtual void reacquireResources();

    // Layer operations; the layer index is 0 or 1.
    virtual const cRect& getLayerTextureRect(uint32_t layer) const { return m_textureRects[slot(layer)]; }
    // Right or bottom 0: the whole image.
    virtual void setLayerTextureRect(uint32_t layer, const cRect& rect);
    virtual float getLayerLength(uint32_t layer) const { return m_layers[slot(layer)].length; }
    virtual void setLayerLength(uint32_t layer, float length) { m_layers[slot(layer)].length = length; }
    virtual uint32_t getLayerFrameCount(uint32_t layer) const { return m_layers[slot(layer)].frameCount; }
    virtual void setLayerFrameCount(uint32_t layer, uint32_t count);
    virtual const cPoint& getLayerFrameSize(uint32_t layer) const { return m_layers[slot(layer)].frameSize; }
    virtual void setLayerFrameSize(uint32_t layer, const cPoint& size);
    virtual float getLayerTime(uint32_t layer) const { return m_layers[slot(layer)].time; }
    virtual void setLayerTime(uint32_t layer, float time);
    virtual uint32_t getLayerFrame(uint32_t layer) const { return m_layers[slot(layer)].currentFrame(); }
    // Throws "New value of animation frame is incorrect." when the frame's
    // start lies outside 0 to the length.
    virtual void setLayerFrame(uint32_t layer, uint32_t frame);
    virtual bool getLayerLooped(uint32_t layer) const { return m_layers[slot(layer)].looped; }
    virtual void setLayerLooped(uint32_t layer, bool looped) { m_layers[slot(layer)].looped = looped; }
    // Origins: eAnimationOrigin; any other throws "Bad animation origin has been specified.".
    virtual void startLayerAnimation(uint32_t layer, const cAnimationDescription& description, int32_t origin,
                                     float value);

    // Called when a one-shot layer runs past an end, at every refresh that finds
    // it so, from within the draw pass: a callback that ends the sprite uses deleteLater.
    void setLayerEndCallback(uint32_t layer, std::function<void()> callback);
    cNarrowString getMainTexture() const { return getTexture(0); }
    void advanceLayer(uint32_t layer, float step);
    void advanceAnimation(float step) { advanceLayer(0, step); }

    // Shortcuts to the per-layer operations: layer 0, and "2" for layer 1.
    const cRect& getTextureRect() const { return getLayerTextureRect(0); }
    void setTextureRect(const cRect& rect) { setLayerTextureRect(0, rect); }
    const cRect& getTextureRect2() const { return getLayerTextureRect(1); }
    void setTextureRect2(const cRect& rect) { setLayerTextureRect(1, rect); }
    float getAnimLength() const { return getLayerLength(0); }
    void setAnimLength(float length) { setLayerLength(0, length); }
    uint32_t getAnimFrameCount() const { return getLayerFrameCount(0); }
    void setAnimFrameCount(uint32_t count) { setLayerFrameCount(0, count); }
    const cPoint& getAnimFrameSize() const { return getLayerFrameSize(0); }
    void setAnimFrameSize(const cPoint& size) { setLayerFrameSize(0, size); }
    uint32_t getAnimFrame() const { return getLayerFrame(0); }
    void setAnimFrame(uint32_t frame) { setLayerFrame(0, frame); }
    float getAnimTime() const { return getLayerTime(0); }
    void setAnimTime(float time) { setLayerTime(0, time); }
    bool getAnimLooped() const { return getLayerLooped(0); }
    void setAnimLooped(bool looped) { setLayerLooped(0, looped); }
    float getAnim2Length() const { return getLayerLength(1); }
    void setAnim2Length(float length) { setLayerLength(1, length); }
    uint32_t getAnim2FrameCount() const { return getLayerFrameCount(1); }
    void setAnim2FrameCount(uint32_t count) { setLayerFrameCount(1, count); }
    const cPoint& getAnim2FrameSize() const { return getLayerFrameSize(1); }
    void setAnim2FrameSize(const cPoint& size) { setLayerFrameSize(1, size); }
    uint32_t getAnim2Frame() const { return getLayerFrame(1); }
    void setAnim2Frame(uint32_t frame) { setLayerFrame(1, frame); }
    float getAnim2Time() const { return getLayerTime(1); }
    void setAnim2Time(float time) { setLayerTime(1, time); }
    bool getAnim2Looped() const { return getLayerLooped(1); }
    void setAnim2Looped(bool looped) { setLayerLooped(1, looped); }
    void startAnimation(const cAnimationDescription& description, int32_t origin, float value)
    {
        startLayerAnimation(0, description, origin, value);
    }
    void startAnimation2(const cAnimationDescription& description, int32_t origin, float value)
    {
        startLayerAnimation(1, description, origin, value);
    }
    void moveBy(const cPoint& offset) { setPosition(getPosition() + offset); }
    void setPicture(const cNarrowString& name) { setTexture(0, name); }
    const cPoint& getSize() const { return m_size; }
    uint32_t getMultiplier() const { return m_block.m_multiplier; }
    cTextureResource* getLayerTexture(uint32_t layer) const { return m_textures[slot(layer)]; }

    // The playing model; each first rebuilds a model whose name changed. Out-of-range skins and
    // bones answer empty values, except getSkinBoneOffset, which throws
    // "The index has exceed the bound.".
    cNarrowString getModelAnimationName();
    void setModelAnimation(const cNarrowString& name, float length, float position);
    void advanceModel(float step);
    uint32_t getSkinCount();
    cNarrowString getSkinName(uint32_t skin);
    uint32_t getSkinBoneCount(uint32_t skin);
    cNarrowString getSkinBoneName(uint32_t skin, uint32_t bone);
    platform::Matrix getSkinBoneOffset(uint32_t skin, uint32_t bone);
    // One matrix per bone; fewer leave the other bones as they were.
    void updateSkin(uint32_t skin, std::span<const platform::Matrix> matrices);
    cModelInstance* getModelInstance() const { return m_modelInstance.get(); }

    cTextureResource* takeLayerTexture(uint32_t layer) override;
    void takeModel(cSceneResource*& resource, cModelInstance*& instance) override;

protected:
    bool m_allDirty = true;
    bool m_layerPictureDirty[2] = {false, false};
    bool m_layerFrameDirty[2] = {false, false};
    bool m_cornersDirty = true;
    bool m_transformDirty = true;
    bool m_modelDirty = true;
    bool m_shaderDirty = true;
    std::list<FrameTask> m_frameTasks;

private:
    // Any index other than 0 means layer 1.
    static uint32_t slot(uint32_t layer) { return layer ? 1 : 0; }
    void fetchLayerTexture(uint32_t layer);
    // Frames per row and rows from the layer's frame size and its texture.
    void regrid(uint32_t layer);
    void refreshLayerFrame(uint32_t layer);
    void refreshCorners();
    void refreshTransform();
    void resolveShader();
    void rebuildModel();
    // Which of the sprite's values placeModel copies into the model instance.
    enum eModelPart : uint32_t { modelPosition = 1, modelDepth = 2, modelScale = 4, modelAll = 7 };
    // Rebuilds a dirty model, then copies the named values into its instance; the others stay,
    // so a model placed apart from the sprite keeps its place when the sprite is scaled.
    void placeModel(uint32_t parts);
    void readLayerKeys(const cConfigSection& config);

    cRenderBlock m_block;
    cPoint m_position;
    cPoint m_transformOrigin;
    cPoint m_scale{1.0f, 1.0f};
    float m_rotation = 0.0f;
    uint32_t m_transformFlags = transformCentered;
    cShiftSource* m_shiftSource = nullptr;
    cTextureResource* m_textures[2] = {nullptr, nullptr};
    cRect m_textureRects[2];
    cAnimationLayer m_layers[2];
    cPoint m_size;
    cSceneResource* m_modelResource = nullptr;
    std::unique_ptr<cModelInstance> m_modelInstance;
    uint32_t m_flags = 0;
};
