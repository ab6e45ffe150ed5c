#pragma once
// The scene object that is drawn: it carries a draw depth, sits in the engine's
// draw set while it is shown, and answers what the draw pass and the pointer's
// route ask of it. What it looks like and how it moves is cSprite's.
#include "engine/base/cString.h"
#include "engine/scene/cDrawSet.h"
#include "engine/scene/cObject.h"

#include <cstdint>

class cConfigSection;
class cIniReader;
class cModelInstance;
class cSceneResource;
class cTextNode;
class cTextureResource;
struct cRenderBlock;

class cDrawable : public cObject {
public:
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

    float getDepth() const { return m_depth; }
    // Keeps the draw set in order: a listed drawable moves to its new place.
    virtual void setDepth(const float& depth);

    // What the draw pass takes: the refreshed render block, each layer's
    // texture (fetched again when its picture changed), the model words and
    // the render flags.
    virtual const cRenderBlock& refreshGeometry() = 0;
    virtual cTextureResource* takeLayerTexture(uint32_t layer) = 0;
    virtual void takeModel(cSceneResource*& resource, cModelInstance*& instance) = 0;
    virtual uint32_t getFlags() const = 0;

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
    float m_depth = 0.0f;

private:
    cDrawSet::Entry drawEntry() const;
    bool isListed() const;
};
