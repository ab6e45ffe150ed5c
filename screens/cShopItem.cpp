/*
 * Reads one object's catalogue section into a picture plus the texture paths of its current and
 * next-level looks, then swaps textures by state. configure must run first: it fills the paths,
 * the step and the optional highlight and second picture that setState, update and applyPurchase
 * use. setState chooses between the current and next-level paths, update fades the highlight up
 * and down while hovered, and applyPurchase pays through the cash and switches to the sold look.
 */
#include "screens/cShopItem.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "screens/cShopCash.h"
#include "ui/cHintCloud.h"
#include "ui/cText.h"

#include <cmath>

namespace {

// Upper-cases ASCII letters only, byte by byte, so "ab_c" names the section AB_C; every other
// character passes through unchanged.
cWideString sectionOf(std::string_view object)
{
    std::wstring section;
    for (char c : object)
        section += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return cWideString(section);
}

} // namespace

cShopItem::cShopItem(cWidget* parent) : cPicture(parent) {}

cShopItem::~cShopItem()
{
    hide();
    disable();
}

void cShopItem::configure(const cIniReader& catalogue, int32_t world, std::string_view object, int32_t level,
                          int32_t next, const cPoint& previewOffset)
{
    m_object = object;
    m_level = level;
    // Reset before reading: it stays 0 unless next is 2 to 4 and the catalogue has a step for it,
    // so hasStep holds only for a priced step in that range.
    m_next = 0;
    const cWideString section = sectionOf(object);
    const cConfigSection config(catalogue, section);
    cPicture::load(catalogue, section);
    config.get("interior", m_interior);
    if (next >= 2 && next <= 4)
        if (std::optional<cShopStep> step = readShopStep(config, next, object)) {
            m_step = *step;
            m_next = next;
        }
    bool second = false;
    config.get("sp", second);

    m_preview = shopPicture(shopPreviewPath(world, object, level, ""));
    if (second)
        m_secondPreview = shopPicture(shopPreviewPath(world, object, level, "_sp"));
    if (m_next != 0) {
        m_nextPreview = shopPicture(shopPreviewPath(world, object, m_next, ""));
        // An interior's active look is its plain next-level look.
        m_nextActivePreview = m_interior ? m_nextPreview : shopPicture(shopPreviewPath(world, object, m_next, "_a"));
        if (second)
            m_nextSecondPreview = shopPicture(shopPreviewPath(world, object, m_next, "_sp"));
        m_icon = shopPicture(shopIconPath(world, object, m_next, ""));
        m_soldIcon = shopPicture(shopIconPath(world, object, m_next, "_d"));
    }

    // The catalogue position is shifted by the preview offset; the highlight takes the same point,
    // and the second picture adds it to its own position.
    const cPoint at = getPosition() + previewOffset;
    setPosition(at);
    m_highlight = std::make_unique<cPicture>(this);
    m_highlight->load(catalogue, section);
    // Stays hidden until setState enters the hovered state.
    m_highlight->hide();
    m_highlight->setPosition(at);
    m_highlight->setDepth(getDepth() + 1.0f);
    m_highlight->setTexture(0, m_interior ? m_nextPreview : m_nextActivePreview);
    if (second) {
        m_second = std::make_unique<cPicture>(this);
        m_second->load(catalogue, cWideString(section.str() + L"_SP"));
        m_second->setPosition(m_second->getPosition() + at);
    }
    // m_state starts at stateNone, so this call always applies the normal look.
    setState(stateNormal);
}

void cShopItem::showLooks(const cNarrowString& main, const cNarrowString& second)
{
    setTexture(0, main);
    if (m_second)
        m_second->setTexture(0, second);
}

void cShopItem::setState(int32_t state)
{
    // Repeating the current state leaves the blink running instead of restarting it.
    if (state == m_state)
        return;
    // Leaving hover stops the blink: a direction of 0 makes update skip it.
    if (state != stateHovered && m_highlight && m_highlight->isVisible()) {
        m_highlight->hide();
        m_blinkDirection = 0.0f;
        m_blinkPause = 0.0f;
    }
    // An item without a step keeps showing the object as it is.
    const bool step = m_next != 0;
    switch (state) {
    case stateNormal: showLooks(m_preview, m_secondPreview); break;
    case stateHovered:
        if (step && !m_interior && m_highlight) {
            m_blinkDirection = 1.0f;
            m_blinkAlpha = 0.0f;
            m_highlight->setAlpha(0);
            m_highlight->show();
        }
        // Hover also shows the next-level look, as sold does.
        [[fallthrough]];
    case stateSold:
        if (step)
            showLooks(m_nextPreview, m_nextSecondPreview);
        break;
    case stateSelected:
        if (step)
            showLooks(m_interior ? m_nextPreview : m_nextActivePreview, m_nextSecondPreview);
        break;
    default: break;
    }
    m_state = state;
}

void cShopItem::update()
{
    cPicture::update();
    if (m_interior || m_blinkDirection == 0.0f || !m_highlight)
        return;
    const float dt = getFrameDelta();
    if (m_blinkPause > 0.0f) {
        m_blinkPause -= dt;
        if (m_blinkPause > 0.0f)
            return;
    }
    // At 4000 alpha units a second, a ramp of 255 takes about 0.064 s, and each end is then held
    // for the 0.2 s pause.
    m_blinkAlpha += 4000.0f * dt * m_blinkDirection;
    if (m_blinkDirection > 0.0f && m_blinkAlpha >= 255.0f) {
        m_blinkAlpha = 255.0f;
        m_blinkDirection = -1.0f;
        m_blinkPause = 0.2f;
    } else if (m_blinkDirection < 0.0f && m_blinkAlpha <= 0.0f) {
        m_blinkAlpha = 0.0f;
        m_blinkDirection = 1.0f;
        m_blinkPause = 0.2f;
    }
    // Each end is clamped above, so the value is always within 0 to 255 here.
    m_highlight->setAlpha(static_cast<uint8_t>(m_blinkAlpha));
}

void cShopItem::showHint(cHintCloud& cloud, const cPoint& previewOffset) const
{
    // The hint position is stored relative to the preview, so the offset that placed the item also
    // places the cloud.
    cloud.setPosition(m_step.cloudPosition + previewOffset);
    cloud.setString(m_step.cloudText);
    cloud.applyLayoutSpec(m_step.cloudLayout);
    // Auto size fits the cloud to its text; otherwise the size from the catalogue is used.
    if (m_step.cloudAutoSize)
        cloud.fitToText();
    else
        cloud.setContentSize(m_step.cloudSize);
}

bool cShopItem::applyPurchase(cShopCash& cash)
{
    // Without a step nothing is paid; on success the sold look replaces the current one.
    if (m_next == 0 || !cash.buy(m_object, m_next, m_step.price))
        return false;
    setState(stateSold);
    return true;
}
