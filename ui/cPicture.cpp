/*
 * Reads a picture's keys from an ini section or a text node through one readKeys. The texture,
 * model and shader setters only store a changed name and raise dirty flags, leaving the loading to
 * whatever reads them. Every scale and rotation setter re-applies automatic filtering. Show and
 * hide each queue their task as a frame task, which update runs before the plain widget update.
 */
#include "ui/cPicture.h"

#include "engine/config/cConfigSection.h"
#include "ui/cPanel.h"
#include "ui/hitTests.h"

#include <cmath>

cPicture::cPicture(cWidget* parent) : cSprite(parent) {}

cPicture::~cPicture()
{
    // Taken out of every panel first, so no panel's control list keeps a pointer to this picture.
    cPanel::forgetControl(this);
    hide();
    disable();
    m_frameTasks.clear();
}

void cPicture::update()
{
    runFrameTasks();
    cWidget::update();
}

void cPicture::load(const cIniReader& ini, const cWideString& section)
{
    readKeys(cConfigSection(ini, section));
}

void cPicture::loadAlt(const cTextNode& node)
{
    readKeys(cConfigSection(node));
}

void cPicture::readKeys(const cConfigSection& config)
{
    cSprite::readKeys(config);
    setTexture(0, config.name("picture"));
    setTexture(1, config.name("picture1"));
    setModelName(config.name("model"));
    const cNarrowString animation = config.name("model_animation_name");
    float length = 0.0f;
    float position = 0.0f;
    config.get("model_animation_length", length);
    config.get("model_animation_position", position);
    // An animation is set only with a name and a positive length.
    if (!animation.empty() && length > 0.0f)
        setModelAnimation(animation, length, position);
    setShader(config.name("shader"));
    config.get("auto_filtering", m_autoFiltering);
    applyAutoFiltering();
}

void cPicture::onShow()
{
    cSprite::onShow();
    queueTask(m_showTask, m_showTaskWaiting);
}

void cPicture::onHide()
{
    cSprite::onHide();
    queueTask(m_hideTask, m_hideTaskWaiting);
}

void cPicture::queueTask(const FrameTask& task, bool& waiting)
{
    if (!task || waiting)
        return;
    // The lambda holds a reference to the member flag, so it must not outlive this picture; the
    // destructor clears the frame tasks. The flag clears only on a call where the task returns
    // true, and the wrapper passes that result on.
    waiting = true;
    addFrameTask([task, &waiting] {
        if (!task())
            return false;
        waiting = false;
        return true;
    });
}

void cPicture::setScale(float scale)
{
    cSprite::setScale(scale);
    applyAutoFiltering();
}

void cPicture::setScaleXY(const cPoint& scale)
{
    cSprite::setScaleXY(scale);
    applyAutoFiltering();
}

void cPicture::setRotation(float degrees)
{
    cSprite::setRotation(degrees);
    applyAutoFiltering();
}

void cPicture::setRotationRadians(float radians)
{
    cSprite::setRotationRadians(radians);
    applyAutoFiltering();
}

void cPicture::setShader(const cNarrowString& name)
{
    if (name == m_shaderName)
        return;
    m_shaderName = name;
    m_shaderDirty = true;
}

void cPicture::setModelName(const cNarrowString& name)
{
    if (name == m_modelName)
        return;
    m_modelName = name;
    m_modelDirty = true;
}

void cPicture::setTexture(uint32_t layer, const cNarrowString& name)
{
    // Any non-zero layer uses the second slot.
    const uint32_t i = layer ? 1 : 0;
    if (name == m_textures[i])
        return;
    m_textures[i] = name;
    m_layerPictureDirty[i] = true;
    m_layerFrameDirty[i] = true;
    m_cornersDirty = true;
    m_transformDirty = true;
}

void cPicture::setAutoFiltering(bool on)
{
    m_autoFiltering = on;
    applyAutoFiltering();
}

void cPicture::applyAutoFiltering()
{
    // Switched off, the filtering flag is left as it stands.
    if (!m_autoFiltering)
        return;
    const cPoint& scale = getScale();
    // Either scale axis past its small tolerance around 1 forces filtering. Otherwise rotation
    // decides, by its magnitude modulo 90: 180 and -90 give 0 and stay unfiltered, 45 is filtered,
    // and 90.02 gives 0.02, below the lower bound, and stays unfiltered.
    const bool scaled = !(scale.x > 1.0f - 0.000488f && scale.x < 1.0f + 0.000488f) ||
                        !(scale.y > 1.0f - 0.000651f && scale.y < 1.0f + 0.000651f);
    if (scaled) {
        setFlag(spriteUseFiltering, true);
        return;
    }
    const float angle = std::fmod(std::fabs(getRotation()), 90.0f);
    setFlag(spriteUseFiltering, angle >= 0.027976f && angle <= 90.0f - 0.027976f);
}

bool cPicture::containsPoint(const cPoint& point) const
{
    const cPoint& size = getSize();
    // Centred, the rectangle starts half the size up and left: size (40,20) at (100,100) starts at
    // (80,90).
    const cPoint topLeft =
        testTransformFlag(transformCentered) ? getPosition() - cPoint(size.x / 2.0f, size.y / 2.0f) : getPosition();
    return hittest::inRectangle(point, topLeft, size);
}
