#pragma once
// The general visible element: a sprite whose pictures, model and shader are
// named in configuration, which turns texture filtering on by itself when it
// is scaled or turned, and which queues a frame task when shown or hidden.
#include "engine/sprites/cSprite.h"

class cPicture : public cSprite {
public:
    explicit cPicture(cWidget* parent = nullptr);
    ~cPicture() override;

    int32_t getType() const override { return widgetPicture; }
    // The frame tasks, then the plain widget update.
    void update() override;
    // The drawable's loader slots lead here.
    void readNodeParams(const cTextNode& node) override { loadAlt(node); }
    void readParams(const cIniReader& ini, const cWideString& section) override { load(ini, section); }
    virtual void loadAlt(const cTextNode& node);
    virtual void load(const cIniReader& ini, const cWideString& section);
    // The picture's keys and its bases', from either source. Not virtual: a
    // control's own keys (a button's) are reached only through its load.
    void readKeys(const cConfigSection& config);
    void onShow() override;
    void onHide() override;

    void setScale(float scale) override;
    void setScaleXY(const cPoint& scale) override;
    void setRotation(float degrees) override;
    void setRotationRadians(float radians) override;
    cNarrowString getShader() const override { return m_shaderName; }
    void setShader(const cNarrowString& name) override;
    cNarrowString getModelName() const override { return m_modelName; }
    void setModelName(const cNarrowString& name) override;
    cNarrowString getTexture(uint32_t layer) const override { return m_textures[layer ? 1 : 0]; }
    void setTexture(uint32_t layer, const cNarrowString& name) override;

    virtual const FrameTask& getHideTask() const { return m_hideTask; }
    virtual void setHideTask(FrameTask task) { m_hideTask = std::move(task); }
    virtual const FrameTask& getShowTask() const { return m_showTask; }
    virtual void setShowTask(FrameTask task) { m_showTask = std::move(task); }

    void setAutoFiltering(bool on);
    bool getAutoFiltering() const { return m_autoFiltering; }
    // Filtering only when scaled or turned off the right angles.
    void applyAutoFiltering();

protected:
    // The name without a copy: the buttons compare it every frame.
    const cNarrowString& textureName(uint32_t layer) const { return m_textures[layer ? 1 : 0]; }
    // The frame's rectangle where the picture stands (its centre when centred), unscaled and unturned.
    bool containsPoint(const cPoint& point) const override;

private:
    // A task still waiting from an earlier show or hide is not queued again,
    // so a task that never finishes cannot fill the queue.
    void queueTask(const FrameTask& task, bool& waiting);

    cNarrowString m_textures[2];
    cNarrowString m_modelName;
    cNarrowString m_shaderName;
    FrameTask m_hideTask;
    FrameTask m_showTask;
    bool m_autoFiltering = false;
    bool m_hideTaskWaiting = false;
    bool m_showTaskWaiting = false;
};
