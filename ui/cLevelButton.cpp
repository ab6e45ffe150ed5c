/*
 * Builds a level button from fixed sections of the level file and drives it each frame. Load reads
 * the button, caption, selection frame, won mark and stage style. After that, each change of a
 * state bit goes through setState and applyState, which pick the look. Update keeps the owner's
 * hovered button in step with the mouse. It also steps the highlight animation towards the target
 * time, moving the frame along while the button is selected. A press selects the button and takes
 * the selection over from the owner's previous button.
 */
#include "ui/cLevelButton.h"

#include "engine/base/conversions.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "ui/cLevelButtonOwner.h"
#include "ui/cText.h"
#include "ui/controlStyle.h"

namespace {

// Fills the four looks in the order normal, hover, pressed, disabled, from keys such as
// "texture_normal" when the prefix is "texture".
void readLooks(cNarrowString (&out)[4], const cConfigSection& config, const char* prefix)
{
    static const char* const names[4] = {"_normal", "_hover", "_pressed", "_disabled"};
    for (int i = 0; i < 4; ++i)
        out[i] = config.name(cNarrowString(std::string(prefix) + names[i]));
}

} // namespace

cLevelButton::cLevelButton(cWidget* parent, cLevelButtonOwner& owner)
    : cButton(parent),
      m_owner(owner),
      m_frame(std::make_unique<cPicture>(this)),
      m_wonMark(std::make_unique<cPicture>(this))
{
    setCaption(std::make_unique<cText>(this));
}

cLevelButton::~cLevelButton()
{
    // Hiding and disabling here run onHide and onDisable, which touch the won mark while it still
    // exists.
    hide();
    disable();
}

void cLevelButton::load(const cIniReader& ini, const cWideString&)
{
    const cWideString button(L"LEVEL_BUTTON"), text(L"LEVEL_BUTTON_TEXT");
    const cConfigSection own(ini, button);
    cPicture::load(ini, button);
    m_soundActive = own.name("sound_active");
    m_soundPressed = own.name("sound_pressed");
    readLooks(m_fonts, cConfigSection(ini, text), "font");

    const cWideString frame(L"SELECTED_LEVEL_BUTTON_BACKGROUND");
    m_frame->load(ini, frame);
    readLooks(m_frameTextures, cConfigSection(ini, frame), "texture");
    // The frame starts on its normal texture and stays hidden until the button is selected.
    m_frame->setTexture(0, m_frameTextures[lookNormal]);
    // The frame rings the button wherever the button was configured to stand.
    m_frame->setPosition(getPosition());
    m_frame->hide();

    // Its "position" is taken from the button's centre.
    const cWideString won(L"LEVEL_BUTTON_WON");
    if (ini.hasSection(won)) {
        m_wonMark->load(ini, won);
        // Without the section the offset stays as it was and the mark has no texture, so
        // showWonMark keeps it hidden.
        m_wonOffset = m_wonMark->getPosition();
    }
    m_wonMark->setPosition(getPosition() + m_wonOffset);
    m_wonMark->hide();

    cText& caption = *getCaption();
    caption.load(ini, text);
    // The caption's configured position is kept as an offset from the button, and its rest place
    // is that offset from where the button stands.
    m_captionOffset = caption.getPosition();
    m_captionHome = m_captionOffset + getPosition();
    caption.setPosition(m_captionHome);

    own.get("size", m_size);
    // The hit rectangle needs the size, so it is built only after "size" is read.
    computeHitRect();

    if (m_expert) {
        m_styleSection = cWideString(L"LEVEL_BUTTON_EXPERT");
    } else {
        // Levels 1 to 5 with 5 per stage are stage 1. Without a count every
        // level counts as stage 1.
        const uint32_t perStage = m_owner.getCounter();
        // Level 7 with 5 per stage gives (7 + 4) / 5 = 2, so the style section is "LEVEL_BUTTON2".
        const uint32_t stage = perStage ? (m_number + perStage - 1) / perStage : 1;
        m_styleSection = cWideString(L"LEVEL_BUTTON" + toString(static_cast<int32_t>(stage)).str());
    }
    readLooks(m_textures, cConfigSection(ini, m_styleSection), "texture");
    setTexture(0, m_textures[lookNormal]);
}

void cLevelButton::setAvailable(bool available)
{
    m_available = available;
    m_state &= ~levelDisabled;
}

void cLevelButton::computeHitRect()
{
    const cPoint p = getPosition();
    // The size is centred on the position, one unit in from each side: a 40 by 20 button at (100,
    // 50) takes x 81 to 119 and y 41 to 59.
    m_hitRect.makeRect(p.x - m_size.x / 2.0f + 1.0f, p.y - m_size.y / 2.0f + 1.0f, p.x + m_size.x / 2.0f - 1.0f,
                       p.y + m_size.y / 2.0f - 1.0f);
}

bool cLevelButton::isInside(const cPoint& p) const
{
    return m_hitRect.m_leftTop.x <= p.x && p.x <= m_hitRect.m_rightBottom.x && m_hitRect.m_leftTop.y <= p.y &&
           p.y <= m_hitRect.m_rightBottom.y;
}

void cLevelButton::setPosition(const cPoint& position)
{
    cPicture::setPosition(position);
    // The caption's rest place follows the button, or the next highlight would
    // slide the caption in from where the button stood when it was loaded.
    m_captionHome = position + m_captionOffset;
    m_wonMark->setPosition(position + m_wonOffset);
    computeHitRect();
}

void cLevelButton::setWon(bool won)
{
    m_won = won;
    showWonMark(isVisible());
}

void cLevelButton::showWonMark(bool shown)
{
    // The mark shows only while the button is shown, its level is won and the mark has a texture.
    const bool on = shown && m_won && !m_wonMark->getTexture(0).str().empty();
    // Nothing happens when the mark already matches, so the calls from every show and hide do not
    // show and enable it again.
    if (on == m_wonMark->isVisible())
        return;
    if (on) {
        m_wonMark->show();
        m_wonMark->enable();
    } else {
        m_wonMark->hide();
        m_wonMark->disable();
    }
}

void cLevelButton::select()
{
    m_state |= levelSelected;
    // Selecting directly restarts the highlight at time zero and tells the owner nothing; onPress
    // is the path that updates the owner's selection.
    setLayerTime(0, 0.0f);
    m_targetTime = 0.0f;
    m_frame->show();
    m_frame->setLayerTime(0, 0.0f);
}

void cLevelButton::unselect()
{
    m_state &= ~levelSelected;
    m_frame->hide();
}

void cLevelButton::setState(uint32_t state)
{
    m_state = state;
    applyState();
}

void cLevelButton::applyState()
{
    // While hidden the word changes but the look stays; onShow sets the shown bit, and that picks
    // the look again.
    if (!(m_state & levelShown))
        return;
    setLook(pickLook((m_state & levelDisabled) != 0, (m_state & levelSelected) != 0, (m_state & levelHovered) != 0));
}

void cLevelButton::onShow()
{
    cPicture::onShow();
    setStateBit(levelShown, true);
    showWonMark(true);
}

void cLevelButton::onHide()
{
    cPicture::onHide();
    setStateBit(levelShown, false);
    showWonMark(false);
}

void cLevelButton::onEnable()
{
    cButton::onEnable();
    setStateBit(levelDisabled, false);
}

void cLevelButton::onDisable()
{
    cButton::onDisable();
    setStateBit(levelDisabled, true);
}

void cLevelButton::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    m_wonMark->setAlpha(alpha);
}

void cLevelButton::update()
{
    const bool inside = isMouseOver();
    // An unavailable level is forced disabled every frame and its hover bit is left alone; this
    // line never clears the disabled bit.
    if (!m_available)
        setStateBit(levelDisabled, true);
    else
        setStateBit(levelHovered, inside);

    // The owner is told only on a change. A button clears the owner's hover only when it was the
    // hovered one, so leaving one button does not wipe out another's hover.
    if (inside && (m_state & levelShown)) {
        if (m_owner.getHoveredButton() != this)
            m_owner.setHoveredButton(this);
    } else if (m_owner.getHoveredButton() == this) {
        m_owner.setHoveredButton(nullptr);
    }

    const float t = getLayerTime(0);
    const bool selected = (m_state & levelSelected) != 0;
    if (t != m_targetTime) {
        // The direction comes from the target, not from the step: a frame
        // that takes no time (a paused game) must not jump to the target.
        const bool forward = t < m_targetTime;
        const float step = forward ? getScaledFrameDelta() : getScaledFrameDelta() * -1.0f;
        advanceAnimation(step);
        // The frame moves only while selected, in step with the button from the time that select
        // or onPress gave it.
        if (selected)
            m_frame->advanceAnimation(step);
        const float now = getLayerTime(0);
        // Snapping stops the overshoot: going from 0.2 towards 0.5 with a step of 0.4, the time
        // would reach 0.6 and is set back to 0.5.
        if (forward ? now >= m_targetTime : now <= m_targetTime) {
            setLayerTime(0, m_targetTime);
            if (selected)
                m_frame->setLayerTime(0, m_targetTime);
        }
        // The caption is placed only on frames where the highlight moves.
        placeCaption();
    }
    cWidget::update();
}

void cLevelButton::placeCaption()
{
    // The number stays at home under its button, hovered or not: the ring
    // tells the hover, and the number is read where the player looks for it.
    getCaption()->setPosition({getPosition().x + m_captionOffset.x, m_captionHome.y});
}

void cLevelButton::onPress()
{
    // A press is ignored when the button is disabled, hidden, not under the mouse, or already
    // selected.
    if ((m_state & levelDisabled) || !(m_state & levelShown) || !isMouseOver() || (m_state & levelSelected))
        return;
    setStateBit(levelSelected, true);
    m_frame->show();
    // The frame joins the highlight at the button's current time, so the ring matches a highlight
    // already under way.
    m_frame->setLayerTime(0, getLayerTime(0));
    cLevelButton* previous = m_owner.getSelectedButton();
    // The previous button loses its frame before the owner learns of the new one. When the owner
    // already points here, the owner is not told again.
    if (previous != this) {
        if (previous)
            previous->unselect();
        m_owner.setSelectedButton(this);
    }
}
