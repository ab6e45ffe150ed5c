#pragma once
// The scene object that is drawn: it carries a draw depth, sits in the engine's
// draw set while it is shown, and declares the sprite interface that the one
// concrete drawable, cSprite, implements.
#include "engine/base/cRect.h"
#include "engine/base/cString.h"
#include "engine/records/cDrawRecord.h"
#include "engine/scene/cDrawSet.h"
#include "engine/scene/cObject.h"
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <functional>
#include <list>
#include <span>

struct cAnimationDescription;
class cConfigSection;
class cIniReader;
class cShiftSource;
class cTextNode;
struct cRenderBlock;

// Transform flags.
enum eTransformFlag : uint32_t {
    transformMirrorX = 1, // "mirror_x" turns it upside down: the y scale is negated
    transformMirrorY = 2, // "mirror_y" turns it left to right: the x scale is negated
    transformCentered = 4, // the position is the quad's centre, else its top-left corner
};

// Where startAnimation begins the new animation.
enum eAnimationOrigin : int32_t {
    originStart = 0,
    originCurrent = 1,
    originEnd = 2,
    originPercent = 3,
    originTime = 4,
};

class cDrawable : public cObject {
public:
    // Runs once per frame until it returns true.
    using FrameTask = std::function<bool()>;

    explicit cDrawable(cWidget* parent = nullptr);
    ~cDrawable() override;

    int32_t getType() const override { return widgetDrawable; }
    // The widget's loader of the same kind, then "deep".
    virtual void readNodeParams(const cTextNode& node);
    virtual void readParams(const cIniReader& ini, const cWideString& section);
    void readKeys(const cConfigSection& config);
    // The widget loaders' slots lead to the drawable's loaders.
    void loadVisibleEnabled(const cTextNode& section) override { readNodeParams(section); }
    void loadVisibleEnabledActive(const cIniReader& ini, const cWideString& section) override
    {
        readParams(ini, section);
    }
    void onShow() override;
    // Harmless when the drawable is not listed (a second hide without a show).
    void onHide() override;

    virtual const cPoint& getPosition() const = 0;
    virtual void setPosition(const cPoint& position) = 0;
    virtual bool testTransformFlag(uint32_t mask) const = 0;
    virtual void setTransformFlag(uint32_t mask, bool on) = 0;
    virtual const cPoint& getTransformOrigin() const = 0;
    virtual void setTransformOrigin(const cPoint& origin) = 0;
    virtual const cPoint& getScale() const = 0;
    virtual void setScale(float scale) = 0;
    virtual void setScaleXY(const cPoint& scale) = 0;
    virtual float getRotation() const = 0;
    virtual void setRotation(float degrees) = 0;
    virtual float getRotationRadians() const = 0;
    virtual void setRotationRadians(float radians) = 0;
    virtual cPoint getVertexOffset(uint32_t index) const = 0;
    virtual void setVertexOffset(uint32_t index, const cPoint& offset) = 0;
    virtual cShiftSource* getShiftSource() const = 0;
    virtual void setShiftSource(cShiftSource* source) = 0;
    virtual cNarrowString getShader() const = 0;
    virtual void setShader(const cNarrowString& name) = 0;
    // Keeps the draw set in order: a listed drawable moves to its new place.
    virtual void setDepth(const float& depth);
    virtual uint8_t getVertexAlpha(uint32_t index) const = 0;
    virtual void setAlpha(uint8_t alpha) = 0;
    virtual void setVertexAlpha(uint32_t index, uint8_t alpha) = 0;
    virtual uint32_t getVertexColor(uint32_t index) const = 0;
    virtual void setColor(uint32_t rgb) = 0;
    virtual void setVertexColor(uint32_t index, uint32_t rgb) = 0;

    // The layer shortcuts: cSprite's layer operations with the layer fixed. A name
    // without a digit is layer 0, one with "2" is layer 1 (the second layer, not a
    // second animation); "Anim" names the layer, moving or still.
    virtual const cRect& getTextureRect() const = 0;
    virtual void setTextureRect(const cRect& rect) = 0;
    virtual const cRect& getTextureRect2() const = 0;
    virtual void setTextureRect2(const cRect& rect) = 0;
    virtual float getAnimLength() const = 0;
    virtual void setAnimLength(float length) = 0;
    virtual uint32_t getAnimFrameCount() const = 0;
    virtual void setAnimFrameCount(uint32_t count) = 0;
    virtual const cPoint& getAnimFrameSize() const = 0;
    virtual void setAnimFrameSize(const cPoint& size) = 0;
    virtual uint32_t getAnimFrame() const = 0;
    virtual void setAnimFrame(uint32_t frame) = 0;
    virtual float getAnimTime() const = 0;
    virtual void setAnimTime(float time) = 0;
    virtual bool getAnimLooped() const = 0;
    virtual void setAnimLooped(bool looped) = 0;
    virtual float getAnim2Length() const = 0;
    virtual void setAnim2Length(float length) = 0;
    virtual uint32_t getAnim2FrameCount() const = 0;
    virtual void setAnim2FrameCount(uint32_t count) = 0;
    virtual const cPoint& getAnim2FrameSize() const = 0;
    virtual void setAnim2FrameSize(const cPoint& size) = 0;
    virtual uint32_t getAnim2Frame() const = 0;
    virtual void setAnim2Frame(uint32_t frame) = 0;
    virtual float getAnim2Time() const = 0;
    virtual void setAnim2Time(float time) = 0;
    virtual bool getAnim2Looped() const = 0;
    virtual void setAnim2Looped(bool looped) = 0;

    virtual cNarrowString getModelName() const = 0;
    virtual void setModelName(const cNarrowString& name) = 0;
    // The playing model; each first rebuilds a model whose name changed. Out-of-range skins and
    // bones answer empty values, except getSkinBoneOffset, which throws
    // "The index has exceed the bound.".
    virtual cNarrowString getModelAnimationName() = 0;
    virtual void setModelAnimation(const cNarrowString& name, float length, float position) = 0;
    virtual void advanceModel(float step) = 0;
    virtual uint32_t getSkinCount() = 0;
    virtual cNarrowString getSkinName(uint32_t skin) = 0;
    virtual uint32_t getSkinBoneCount(uint32_t skin) = 0;
    virtual cNarrowString getSkinBoneName(uint32_t skin, uint32_t bone) = 0;
    virtual platform::Matrix getSkinBoneOffset(uint32_t skin, uint32_t bone) = 0;
    // One matrix per bone; fewer leave the other bones as they were.
    virtual void updateSkin(uint32_t skin, std::span<const platform::Matrix> matrices) = 0;

    virtual uint32_t getFlags() const = 0;
    virtual bool testFlag(uint32_t mask) const = 0;
    virtual void setFlag(uint32_t mask, bool on) = 0;
    virtual void readAnimationParams(const cIniReader& ini, const cWideString& section,
                                     cAnimationDescription& out) const = 0;
    virtual void readAnimationParams(const cTextNode& node, cAnimationDescription& out) const = 0;
    virtual void startAnimation(const cAnimationDescription& description, int32_t origin, float value) = 0;
    virtual void rebuild() = 0;
    virtual void runFrameTasks();
    virtual cNarrowString getTexture(uint32_t layer) const = 0;
    virtual void setTexture(uint32_t layer, const cNarrowString& name) = 0;

    // What the draw pass takes: the refreshed render block, each layer's
    // texture (fetched again when its picture changed) and the model words.
    virtual const cRenderBlock& refreshGeometry() = 0;
    virtual cTextureResource* takeLayerTexture(uint32_t layer) = 0;
    virtual void takeModel(cSceneResource*& resource, cModelInstance*& instance) = 0;

    float getDepth() const { return m_depth; }
    void addFrameTask(FrameTask task);

    // The pointer's route (pointerRoute.h): whether a left press at the point
    // is this drawable's, then the press and, wherever the pointer went, its
    // release. Nothing takes a press unless it says so.
    virtual bool takesPress(const cPoint&) const { return false; }
    virtual void onPress() {}
    virtual void onRelease() {}
    // Shown as a modal panel: neither a press nor the Escape key reaches
    // anything drawn under it.
    virtual bool blocksBelow() const { return false; }
    // The cursor's active look while the pointer rests on this receiver.
    virtual bool showsActiveCursor() const { return false; }

protected:
    bool m_allDirty = true;
    bool m_layerPictureDirty[2] = {false, false};
    bool m_layerFrameDirty[2] = {false, false};
    bool m_cornersDirty = true;
    bool m_transformDirty = true;
    bool m_modelDirty = true;
    bool m_shaderDirty = true;
    float m_depth = 0.0f;
    std::list<FrameTask> m_frameTasks;

private:
    cDrawSet::Entry drawEntry() const;
    bool isListed() const;
};
