/*
 * Keeps a whole-number value and a slider picture in step along a segment between two positions
 * from the style file. load reads the range and the style, then applyOrientation puts the slider
 * at the segment's start. setCurrent turns a value into a slider place; a drag moves the slider
 * with the pointer, and valueFromSlider turns its place back into a value. Both paths end in
 * placeSlider, which clamps the value and calls the change handler only when the value differs
 * from the last one reported.
 */
#include "ui/cTrackBar.h"

#include "engine/config/cConfigSection.h"
#include "engine/resources/cResourceManager.h"
#include "ui/hitTests.h"

#include <algorithm>
#include <cmath>

// The slider is a child picture owned by the bar through the unique_ptr.
cTrackBar::cTrackBar(cWidget* owner) : cButton(owner), m_slider(std::make_unique<cPicture>(this)) {}

cTrackBar::~cTrackBar()
{
    hide();
    disable();
}

void cTrackBar::load(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection own(ini, section);
    cPoint position = getPosition();
    own.get("position", position);
    setPosition(position);
    // The depth is only applied at the end, through setDepth, so the slider gets its offset from
    // the track too.
    float depth = getDepth();
    own.get("deep", depth);
    own.get("vertical", m_vertical);
    own.get("min", m_min);
    own.get("max", m_max);
    own.get("current", m_current);
    own.get("step", m_step);
    const cNarrowString styleName = own.name("ini");
    cResourceManager* resources = getResourceManager();
    // Without a resource manager, load throws a string that names the style file.
    if (!resources)
        throw "Resource '" + styleName.str() + "' is not loaded.";
    const cIniReader& style = *resources->getIniFile(styleName);
    const cConfigSection paths(style, cWideString(L"paths"));
    m_sliderPictureV = paths.name("name_pic_slider_vert");
    m_sliderPictureH = paths.name("name_pic_slider_horz");
    m_trackPictureV = paths.name("name_pic_track_bar_vert");
    m_trackPictureH = paths.name("name_pic_track_bar_horz");
    const cConfigSection sizes(style, cWideString(L"sizes"));
    // Slider positions are offsets from the bar's position; the value uses only y of the vertical
    // pair and x of the horizontal pair, and the other coordinate pins the slider across the track
    // during a drag.
    sizes.get("min_slider_pos_v", m_minSliderPosV);
    sizes.get("max_slider_pos_v", m_maxSliderPosV);
    sizes.get("slider_size_v", m_sliderSizeV);
    sizes.get("min_slider_pos_h", m_minSliderPosH);
    sizes.get("max_slider_pos_h", m_maxSliderPosH);
    sizes.get("slider_size_h", m_sliderSizeH);
    m_slider->show();
    m_slider->enable();
    setDepth(depth);
    // Needs the paths and sizes read above; the slider stands at the minimum end until placeSlider
    // runs, whatever "current" says.
    applyOrientation();
    show();
    enable();
}

void cTrackBar::applyOrientation()
{
    m_slider->setTexture(0, m_vertical ? m_sliderPictureV : m_sliderPictureH);
    m_slider->setPosition(getPosition() + minPos());
    setTexture(0, m_vertical ? m_trackPictureV : m_trackPictureH);
}

void cTrackBar::setDepth(const float& depth)
{
    const float value = depth;
    cPicture::setDepth(value);
    // Keeps the slider one depth unit from the track whenever the depth changes.
    m_slider->setDepth(value + 1.0f);
}

void cTrackBar::setAlpha(uint8_t alpha)
{
    cButton::setAlpha(alpha);
    m_slider->setAlpha(alpha);
}

void cTrackBar::onEnable()
{
    cButton::onEnable();
    // onMouseMove gets this bar as its context and reads every field through it.
    bindMouse(&cTrackBar::onMouseMove, this);
}

void cTrackBar::onDisable()
{
    cButton::onDisable();
    unbindMouse(&cTrackBar::onMouseMove, this);
}

void cTrackBar::setCurrent(int32_t value)
{
    m_current = value;
    placeSlider();
}

void cTrackBar::placeSlider()
{
    if (!m_placed) {
        m_placed = true;
        // The first call takes the incoming value as already reported, so it fires the handler
        // only if clamping changes that value.
        m_notified = m_current;
    }
    // With min above max the bounds become max and max, which keeps clamp's low-before-high rule,
    // and every value becomes max.
    m_current = std::clamp(m_current, std::min(m_min, m_max), m_max);
    // The share of the range from min; an empty range stands at its start.
    const float range = static_cast<float>(m_max) - static_cast<float>(m_min);
    const float percent =
        range > 0.0f ? (static_cast<float>(m_current) - static_cast<float>(m_min)) * 100.0f / range : 0.0f;
    const cPoint from = minPos();
    const cPoint to = maxPos();
    // Example: min 0, max 200, current 50 gives 25 percent; with the segment running from x 10 to
    // x 110, the slider stands 35 from the bar.
    const cPoint offset(from.x + (to.x - from.x) / 100.0f * percent, from.y + (to.y - from.y) / 100.0f * percent);
    m_slider->setPosition(getPosition() + offset);
    if (m_current != m_notified) {
        m_notified = m_current;
        if (m_changeHandler)
            m_changeHandler();
    }
}

void cTrackBar::valueFromSlider()
{
    const cPoint offset = m_slider->getPosition() - getPosition();
    const float from = m_vertical ? m_minSliderPosV.y : m_minSliderPosH.x;
    const float to = m_vertical ? m_maxSliderPosV.y : m_maxSliderPosH.x;
    const float at = m_vertical ? offset.y : offset.x;
    // Segment ends on one coordinate leave no length to share: the value is the minimum.
    const float share = to != from ? (at - from) / (to - from) * 100.0f : 0.0f;
    const double range = static_cast<double>(m_max) - static_cast<double>(m_min);
    // Example: min 0, max 10, segment from x 10 to x 110, slider at 65: share 55, and trunc(5.5)
    // makes the value 5; truncation goes toward zero.
    const double value = static_cast<double>(m_min) + std::trunc(range * static_cast<double>(share) / 100.0);
    // The double is clamped before the cast, since a double outside the int32 range cannot be
    // converted.
    m_current = static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
    placeSlider();
}

bool cTrackBar::sliderHolds(const cPoint& point) const
{
    const cPoint size = m_vertical ? m_sliderSizeV : m_sliderSizeH;
    // The slider's position is treated as its centre, so its rectangle reaches half a size each
    // way.
    const cPoint topLeft = m_slider->getPosition() - cPoint(size.x / 2.0f, size.y / 2.0f);
    return hittest::inRectangle(point, topLeft, size);
}

bool cTrackBar::takesPress(const cPoint& point) const
{
    // The bar's own state is checked here because sliderHolds ignores it.
    return cButton::takesPress(point) || (isEnabled() && isVisible() && isActive() && sliderHolds(point));
}

void cTrackBar::onPress()
{
    if (!isActive())
        return;
    // A press on the track away from the slider leaves m_dragging false, so the motion that
    // follows moves nothing.
    m_dragging = sliderHolds(getCursorPos());
}

void cTrackBar::onMouseMove(int32_t, int32_t, void* context)
{
    auto* bar = static_cast<cTrackBar*>(context);
    if (!bar->isActive() || !bar->m_dragging)
        return;
    // The value comes from the slider's place before this move, and placeSlider snaps the slider
    // there; the setPosition below then moves it to the pointer, so the value lags by one move
    // until the release.
    bar->valueFromSlider();
    cPoint rel = bar->getCursorPos() - bar->getPosition();
    if (bar->m_vertical) {
        rel.y = std::clamp(rel.y, std::min(bar->m_minSliderPosV.y, bar->m_maxSliderPosV.y),
                           std::max(bar->m_minSliderPosV.y, bar->m_maxSliderPosV.y));
        // The cross axis is pinned to the minimum position's coordinate.
        rel.x = bar->m_minSliderPosV.x;
    } else {
        rel.x = std::clamp(rel.x, std::min(bar->m_minSliderPosH.x, bar->m_maxSliderPosH.x),
                           std::max(bar->m_minSliderPosH.x, bar->m_maxSliderPosH.x));
        rel.y = bar->m_minSliderPosH.y;
    }
    bar->m_slider->setPosition(bar->getPosition() + rel);
}

void cTrackBar::onRelease()
{
    if (!isActive() || !m_dragging)
        return;
    m_dragging = false;
    // The final place sets the value, and placeSlider snaps the slider to the value's exact spot.
    valueFromSlider();
}
