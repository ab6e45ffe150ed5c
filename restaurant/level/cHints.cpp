/*
 * Builds the hint layers of one tutorial from Config/hints_<n>.ini and runs the handover between
 * them. load reads an optional lead hint HINT_0, then HINT_1, HINT_2 and so on until a section has
 * no position. nextHint advances the index and starts a transition that step runs each frame. The
 * transition sends the previous hint away once it has fully appeared, and brings in the current
 * hint only after the previous one is hidden.
 */
#include "restaurant/level/cHints.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/scene/depthBands.h"
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/objects/animationCheck.h"
#include "restaurant/objects/cPlacement.h"
#include "ui/cPicture.h"

#include <string>

namespace {

// Hint files end their list at the first hint whose "position" is not two numbers.
const cPoint missingPosition{-100.0f, -100.0f};

// The sentinel is preset, so when the key is absent or unreadable the value stays at -100,-100 and
// the section counts as missing.
bool readPosition(const cIniReader& ini, const std::string& section)
{
    cPoint position = missingPosition;
    cConfigSection(ini, cNarrowString(section).toWide()).get("position", position);
    return position.x != missingPosition.x || position.y != missingPosition.y;
}

// Turns a direction word into an arrow rotation in degrees. Any other word, including an empty
// one, gives 0.
float directionDegrees(const cWideString& direction)
{
    if (direction == cWideString(L"UP"))
        return 180.0f;
    if (direction == cWideString(L"LEFT"))
        return 90.0f;
    if (direction == cWideString(L"RIGHT"))
        return 270.0f;
    return 0.0f;
}

} // namespace

cHints::cHints(cWidget* parent, int32_t fileNumber) : cObject(parent), m_fileNumber(fileNumber)
{
    load();
    show();
    enable();
}

cHints::~cHints() = default;

void cHints::load()
{
    // Without the file the hint set stays empty, and step then ends any transition at once.
    const cIniReader* ini = cPlacement::findIni(cNarrowString("Config/hints_" + std::to_string(m_fileNumber) + ".ini"));
    if (!ini)
        return;
    cAnimationDescription arrowAnimation;
    arrowAnimation.read(cConfigSection(*ini, cWideString(L"ARROW")));
    checkAnimation(arrowAnimation, cNarrowString("Config/hints_" + std::to_string(m_fileNumber) + ".ini [ARROW]"));
    // One hint is seen at a time: all share the band's foot. HINT_0, when the
    // file has one, is up before the first step.
    const float base = depthband::kHints;
    if (readPosition(*ini, "HINT_0"))
        m_lead = makeLayer(*ini, 0, base, arrowAnimation);
    for (int32_t k = 1;; ++k) {
        if (!readPosition(*ini, "HINT_" + std::to_string(k)))
            break;
        m_layers.push_back(makeLayer(*ini, k, base, arrowAnimation));
    }
}

std::unique_ptr<cHintLayer> cHints::makeLayer(const cIniReader& ini, int32_t k, float base,
                                              const cAnimationDescription& arrowAnimation)
{
    const std::string hint = "HINT_" + std::to_string(k);
    auto layer = std::make_unique<cHintLayer>(this);
    auto picture = std::make_unique<cPicture>(layer.get());
    picture->load(ini, cNarrowString(hint).toWide());
    picture->setDepth(base + 1.0f);
    layer->setPicture(std::move(picture));
    for (int32_t arrowNumber = 1; arrowNumber <= 2; ++arrowNumber) {
        const std::string section = hint + "_ARROW_" + std::to_string(arrowNumber);
        if (!readPosition(ini, section))
            continue;
        auto arrow = std::make_unique<cPicture>(layer.get());
        arrow->load(ini, cNarrowString(section).toWide());
        // Arrows 1 and 2 get depths base + 2 and base + 3, above the picture at base + 1.
        arrow->setDepth(base + 1.0f + static_cast<float>(arrowNumber));
        arrow->startLayerAnimation(0, arrowAnimation, originStart, 0.0f);
        arrow->setRotation(directionDegrees(cConfigSection(ini, cNarrowString(section).toWide()).text("direction")));
        if (arrowNumber == 1)
            layer->setFirstArrow(std::move(arrow));
        else
            layer->setSecondArrow(std::move(arrow));
    }
    // The picture keys may have shown the layer's pictures; the layer itself starts hidden.
    layer->hide();
    layer->disable();
    return layer;
}

void cHints::update()
{
    if (m_active)
        step();
    cObject::update();
}

cHintLayer* cHints::getLayer(int32_t index) const
{
    // -1 returns the lead hint, which may be null. Other indices outside the list return null.
    if (index == -1)
        return m_lead.get();
    if (index < 0 || index >= getHintCount())
        return nullptr;
    return m_layers[static_cast<size_t>(index)].get();
}

void cHints::nextHint()
{
    ++m_currentIndex;
    m_active = true;
}

void cHints::skipHint()
{
    // Moves the index without starting a transition, so no fade runs for this move.
    ++m_currentIndex;
}

void cHints::showCurrent()
{
    if (cHintLayer* layer = getLayer(m_currentIndex))
        layer->startAppear();
}

void cHints::hideCurrent()
{
    if (cHintLayer* layer = getLayer(m_currentIndex))
        layer->startDisappear();
}

bool cHints::pulseCurrent()
{
    // While one hint gives way to the next, both may be on the screen.
    bool pulsed = false;
    for (int32_t index = -1; index < getHintCount(); ++index) {
        cHintLayer* layer = getLayer(index);
        if (layer && layer->isVisible() && layer->hasShownArrow()) {
            layer->pulse();
            pulsed = true;
        }
    }
    return pulsed;
}

void cHints::step()
{
    const int32_t i = m_currentIndex;
    const int32_t n = getHintCount();
    // Also ends a transition of an empty set at once.
    if (n == 0 || i < 0 || i > n) {
        m_active = false;
        return;
    }
    // At index 0 the previous layer is the lead hint, null when the file has none.
    cHintLayer* previous = getLayer(i - 1);
    // Only a layer that has fully appeared is sent away, so a hint still fading in completes
    // first. startDisappear clears isFinished, so this fires once.
    if (previous && previous->isVisible() && previous->isFinished())
        previous->startDisappear();
    const bool previousGone = !previous || !previous->isVisible();
    // i == n means the last hint has been passed, and the transition only waits for it to fade
    // out.
    if (i == n) {
        if (previousGone)
            m_active = false;
        return;
    }
    if (previousGone) {
        cHintLayer& current = *m_layers[static_cast<size_t>(i)];
        if (!current.isVisible())
            current.startAppear();
        // startAppear cleared isFinished, so the transition lasts until the new hint reaches full
        // alpha.
        if (current.isFinished())
            m_active = false;
    }
}
