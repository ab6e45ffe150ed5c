/*
 * Keeps all live panels in one registry so a destroyed control can be dropped from each of them,
 * and gives each panel three vectors indexed alike: control pointers, home positions and home
 * depths. load takes the loaded position and depth as the reference. setPosition and setDepth then
 * place each control at its home plus the panel's offset from that reference. Show, hide, enable,
 * disable, alpha and activation are passed down to every registered control.
 */
#include "ui/cPanel.h"

#include <set>

namespace {

std::set<cPanel*>& livePanels()
{
    static std::set<cPanel*> panels;
    return panels;
}

} // namespace

cPanel::cPanel(cWidget* parent) : cPicture(parent)
{
    livePanels().insert(this);
}

cPanel::~cPanel()
{
    hide();
    disable();
    livePanels().erase(this);
    m_controls.clear();
    m_homePositions.clear();
    m_homeDepths.clear();
}

void cPanel::forgetControl(cSprite* control)
{
    // Walks each panel's controls from the end, so erasing index i leaves the indices still to
    // visit unchanged; every matching entry is removed.
    for (cPanel* panel : livePanels()) {
        for (size_t i = panel->m_controls.size(); i-- > 0;)
            if (panel->m_controls[i] == control)
                panel->removeControl(i);
    }
}

void cPanel::removeControl(size_t index)
{
    m_controls.erase(m_controls.begin() + static_cast<std::ptrdiff_t>(index));
    m_homePositions.erase(m_homePositions.begin() + static_cast<std::ptrdiff_t>(index));
    m_homeDepths.erase(m_homeDepths.begin() + static_cast<std::ptrdiff_t>(index));
}

void cPanel::update()
{
    cWidget::update();
}

void cPanel::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    m_referencePosition = getPosition();
    m_referenceDepth = getDepth();
}

void cPanel::arrangeControls(cSprite& control)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i] == &control) {
            m_homePositions[i] = control.getPosition();
            return;
        }
    }
    m_controls.push_back(&control);
    // home works out to the control's position plus the reference position: reference (100,50),
    // panel now at (130,50) and control at (10,20) give correction (-30,0) and home (110,70).
    const cPoint correction = m_referencePosition - getPosition();
    const cPoint home = control.getPosition() + getPosition() + correction;
    control.setPosition(home);
    m_homePositions.push_back(home);
    m_homeDepths.push_back(control.getDepth());
}

bool cPanel::takesPress(const cPoint& point) const
{
    // Even while it moves (its controls inactive), nothing under it is reached.
    return blocksBelow() || (isVisible() && isEnabled() && containsPoint(point));
}

bool cPanel::blocksBelow() const
{
    return m_modal && isVisible() && isEnabled();
}

void cPanel::setPosition(const cPoint& position)
{
    cSprite::setPosition(position);
    // With reference (100,50) and the panel at (100,-200), delta is (0,-250) and a control homed
    // at (110,70) lands at (110,-180).
    const cPoint delta = getPosition() - m_referencePosition;
    // A control's own operations may not destroy another control: walk a copy anyway.
    const std::vector<cSprite*> controls = m_controls;
    for (size_t i = 0; i < controls.size() && i < m_homePositions.size(); ++i)
        controls[i]->setPosition(m_homePositions[i] + delta);
}

void cPanel::setDepth(const float& depth)
{
    cSprite::setDepth(depth);
    // Controls keep their depth relative to the panel: reference 0.5, home depth 0.6 and the panel
    // set to 0.8 put the control at 0.9.
    const float base = getDepth() - m_referenceDepth;
    for (size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i]->setDepth(base + m_homeDepths[i]);
}

void cPanel::setAlpha(uint8_t alpha)
{
    cSprite::setAlpha(alpha);
    for (cSprite* control : m_controls)
        control->setAlpha(alpha);
}

void cPanel::onShow()
{
    cPicture::onShow();
    for (cSprite* control : std::vector<cSprite*>(m_controls))
        control->show();
}

void cPanel::onHide()
{
    cPicture::onHide();
    // Only the panel itself is made active again, undoing its own part of deactivateControls; its
    // controls keep their state.
    activate();
    for (cSprite* control : std::vector<cSprite*>(m_controls))
        control->hide();
}

void cPanel::enableChildren()
{
    cPicture::onEnable();
    for (cSprite* control : std::vector<cSprite*>(m_controls))
        control->enable();
}

void cPanel::disableChildren()
{
    cPicture::onDisable();
    for (cSprite* control : std::vector<cSprite*>(m_controls))
        control->disable();
}

void cPanel::updateChildren()
{
    activate();
    for (cSprite* control : m_controls)
        control->activate();
}

void cPanel::deactivateControls()
{
    deactivate();
    for (cSprite* control : m_controls)
        control->deactivate();
}
