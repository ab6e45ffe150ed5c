#pragma once
// The one concrete drawable: a textured quad with a 2D transform, a colour and
// an alpha per corner, a deformable grid, two animated texture layers and a
// word of render flags. Everything drawing needs lives in one render block,
// refreshed once per frame from the dirty flags. The derived classes own the
// names of the shader, the model and each layer's picture.
#include "engine/records/cRenderBlock.h"
#include "engine/scene/cDrawable.h"
#include "engine/sprites/cAnimationDescription.h"
#include "engine/sprites/cAnimationLayer.h"

#include <memory>

class cModelInstance;

class cSprite : public cDrawable {
public:
    explicit cSprite(cWidget* parent = nullptr);
    ~cSprite() override;

    void readNodeParams(const cTextNode& node) override;
    void readParams(const cIniReader& ini, const cWideString& section) override;
    // The loaders of both sources lead here; a node differs only where noted inside.
    void readKeys(const cConfigSection& config);

    const cPoint& getPosition() const override { return m_position; }
    // Moves every child sprite by the same distance.
    void setPosition(const cPoint& position) override;
    bool testTransformFlag(uint32_t mask) const override { return (m_transformFlags & mask) != 0; }
    void setTransformFlag(uint32_t mask, bool on) override;
    const cPoint& getTransformOrigin() const override { return m_transformOrigin; }
    void setTransformOrigin(const cPoint& origin) override;
    const cPoint& getScale() const override { return m_scale; }
    void setScale(float scale) override;
    void setScaleXY(const cPoint& scale) override;
    float getRotation() const override { return m_rotation; }
    void setRotation(float degrees) override;
    float getRotationRadians() const override { return m_rotation * 0.017453292f; }
    void setRotationRadians(float radians) override;
    // Indices above 3 read (0, 0) and change nothing.
    cPoint getVertexOffset(uint32_t index) const override;
    void setVertexOffset(uint32_t index, const cPoint& offset) override;
    cShiftSource* getShiftSource() const override { return m_shiftSource; }
    // Passed on to every child drawable.
    void setShiftSource(cShiftSource* source) override;
    // Children keep their distance in depth.
    void setDepth(const float& depth) override;
    // Indices above 3 read 0 and change nothing.
    uint8_t getVertexAlpha(uint32_t index) const override;
    void setAlpha(uint8_t alpha) override;
    void setVertexAlpha(uint32_t index, uint8_t alpha) override;
    // 0x00RRGGBB; the alpha of each vertex is kept.
    uint32_t getVertexColor(uint32_t index) const override;
    void setColor(uint32_t rgb) override;
    void setVertexColor(uint32_t index, uint32_t rgb) override;

    const cRect& getTextureRect() const override { return getLayerTextureRect(0); }
    void setTextureRect(const cRect& rect) override { setLayerTextureRect(0, rect); }
    const cRect& getTextureRect2() const override { return getLayerTextureRect(1); }
    void setTextureRect2(const cRect& rect) override { setLayerTextureRect(1, rect); }
    float getAnimLength() const override { return getLayerLength(0); }
    void setAnimLength(float length) override { setLayerLength(0, length); }
    uint32_t getAnimFrameCount() const override { return getLayerFrameCount(0); }
    void setAnimFrameCount(uint32_t count) override { setLayerFrameCount(0, count); }
    const cPoint& getAnimFrameSize() const override { return getLayerFrameSize(0); }
    void setAnimFrameSize(const cPoint& size) override { setLayerFrameSize(0, size); }
    uint32_t getAnimFrame() const override { return getLayerFrame(0); }
    void setAnimFrame(uint32_t frame) override { setLayerFrame(0, frame); }
    float getAnimTime() const override { return getLayerTime(0); }
    void setAnimTime(float time) override { setLayerTime(0, time); }
    bool getAnimLooped() const override { return getLayerLooped(0); }
    void setAnimLooped(bool looped) override { setLayerLooped(0, looped); }
    float getAnim2Length() const override { return getLayerLength(1); }
    void setAnim2Length(float length) override { setLayerLength(1, length); }
    uint32_t getAnim2FrameCount() const override { return getLayerFrameCount(1); }
    void setAnim2FrameCount(uint32_t count) override { setLayerFrameCount(1, count); }
    const cPoint& getAnim2FrameSize() const override { return getLayerFrameSize(1); }
    void setAnim2FrameSize(const cPoint& size) override { setLayerFrameSize(1, size); }
    uint32_t getAnim2Frame() const override { return getLayerFrame(1); }
    void setAnim2Frame(uint32_t frame) override { setLayerFrame(1, frame); }
    float getAnim2Time() const override { return getLayerTime(1); }
    void setAnim2Time(float time) override { setLayerTime(1, time); }
    bool getAnim2Looped() const override { return getLayerLooped(1); }
    void setAnim2Looped(bool looped) override { setLayerLooped(1, looped); }

    uint32_t getFlags() const override { return m_flags; }
    bool testFlag(uint32_t mask) const override { return (m_flags & mask) != 0; }
    void setFlag(uint32_t mask, bool on) override;
    // Keys "picture", "anim_looped", "anim_length", "anim_frame_count" and
    // "anim_frame_size"; a missing value other than the picture keeps the field.
    void readAnimationParams(const cIniReader& ini, const cWideString& section,
                             cAnimationDescription& out) const override;
    void readAnimationParams(const cTextNode& node, cAnimationDescription& out) const override;
    void startAnimation(const cAnimationDescription& description, int32_t origin, float value) override
    {
        startLayerAnimation(0, description, origin, value);
    }
    void rebuild() override;

    virtual const cPoint& getScreenShift() const { return m_block.screenShift; }
    virtual void setScreenShift(const cPoint& shift) { m_block.screenShift = shift; }
    virtual int32_t getDepthKey() const { return m_block.depthKey; }
    virtual void setDepthKey(int32_t key) { m_block.depthKey = key; }
    // The model's own place, apart from the sprite's; nothing without a model.
    virtual void setModelPosition(const cPoint& position);
    // (0, 0) without a model.
    virtual cPoint getModelPosition() const;
    virtual void startAnimation2(const cAnimationDescription& description, int32_t origin, float value)
    {
        startLayerAnimation(1, description, origin, value);
    }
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
    void moveBy(const cPoint& offset) { setPosition(getPosition() + offset); }
    void setPicture(const cNarrowString& name) { setTexture(0, name); }
    const cPoint& getSize() const { return m_size; }
    uint32_t getMultiplier() const { return m_block.m_multiplier; }
    cTextureResource* getLayerTexture(uint32_t layer) const { return m_textures[slot(layer)]; }

    cNarrowString getModelAnimationName() override;
    void setModelAnimation(const cNarrowString& name, float length, float position) override;
    void advanceModel(float step) override;
    uint32_t getSkinCount() override;
    cNarrowString getSkinName(uint32_t skin) override;
    uint32_t getSkinBoneCount(uint32_t skin) override;
    cNarrowString getSkinBoneName(uint32_t skin, uint32_t bone) override;
    platform::Matrix getSkinBoneOffset(uint32_t skin, uint32_t bone) override;
    void updateSkin(uint32_t skin, std::span<const platform::Matrix> matrices) override;
    cModelInstance* getModelInstance() const { return m_modelInstance.get(); }

    cTextureResource* takeLayerTexture(uint32_t layer) override;
    void takeModel(cSceneResource*& resource, cModelInstance*& instance) override;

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
