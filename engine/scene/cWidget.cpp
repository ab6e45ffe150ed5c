#include "engine/scene/cWidget.h"

#include "engine/config/cConfigSection.h"
#include "engine/scene/cLogicManager.h"

#include <iterator>
#include <vector>

namespace {

uint64_t takeSerial()
{
    static uint64_t next = 0;
    return ++next;
}

} // namespace

cWidget::cWidget(cWidget* parent) : m_serial(takeSerial()), m_parent(parent)
{
    if (m_parent) {
        m_parent->addChild(this);
        m_parentVisible = m_parent->isVisible();
        m_parentEnabled = m_parent->isEnabled();
    }
}

cWidget::~cWidget()
{
    // Only this class's hooks run here: the derived parts are gone already.
    hide();
    disable();
    // Each child is taken out before it goes, so a child that destroys a
    // sibling on its way leaves nothing behind to destroy twice.
    while (cWidget* child = m_children.takeFirst())
        delete child;
    if (m_parent)
        m_parent->removeChild(this);
    // Nothing may run on this object once it is gone, not even next frame.
    cLogicManager::forgetWidget(this);
}

void cWidget::update()
{
    if (m_updateCallback)
        (this->*m_updateCallback)();
    forEachChild(&cWidget::update);
}

void cWidget::loadVisibleEnabled(const cTextNode& section)
{
    readKeys(cConfigSection(section));
}

void cWidget::loadVisibleEnabledActive(const cIniReader& ini, const cWideString& section)
{
    readKeys(cConfigSection(ini, section));
}

void cWidget::readKeys(const cConfigSection& config)
{
    // A value that is not 0 or 1 counts as missing: true.
    const auto flag = [&](const char* key) {
        bool value = true;
        config.get(key, value);
        return value;
    };
    flag("visible") ? show() : hide();
    flag("enabled") ? enable() : disable();
    // Document nodes carry no active state.
    if (!config.isNode())
        flag("active") ? activate() : deactivate();
}

void cWidget::onEnable()
{
    if (!m_parent)
        registerForUpdate(this);
}

void cWidget::onDisable()
{
    if (!m_parent)
        unregisterFromUpdate(this);
}

void cWidget::addChild(cWidget* child)
{
    m_children.insert(child);
}

void cWidget::removeChild(cWidget* child)
{
    m_children.erase(child);
}

void cWidget::forEachChild(void (cWidget::*operation)())
{
    // A call may destroy its own child or any other (a table that lets its customer go), or make
    // new ones, and the children after it then move: after a call that changed the children, the
    // next one is the first made after the child just called.
    for (auto it = m_children.begin(); it != m_children.end();) {
        const uint64_t serial = it.serial();
        const uint64_t changes = m_children.changes();
        ((*it)->*operation)();
        it = m_children.changes() == changes ? std::next(it) : m_children.after(serial);
    }
}

void cWidget::show()
{
    if (m_visible)
        return;
    m_visible = true;
    if (isVisible()) {
        forEachChild(&cWidget::showByParent);
        onShow();
    }
}

void cWidget::showByParent()
{
    if (m_parentVisible)
        return;
    m_parentVisible = true;
    if (isVisible()) {
        forEachChild(&cWidget::showByParent);
        onShow();
    }
}

void cWidget::hide()
{
    if (!m_visible)
        return;
    if (m_parentVisible)
        forEachChild(&cWidget::hideByParent);
    m_visible = false;
    onHide();
}

void cWidget::hideByParent()
{
    if (!m_parentVisible)
        return;
    forEachChild(&cWidget::hideByParent);
    m_parentVisible = false;
    onHide();
}

void cWidget::enable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    if (isEnabled() && isVisible()) {
        forEachChild(&cWidget::enableByParent);
        onEnable();
    }
}

void cWidget::enableByParent()
{
    if (m_parentEnabled)
        return;
    m_parentEnabled = true;
    if (isEnabled() && isVisible()) {
        forEachChild(&cWidget::enableByParent);
        onEnable();
    }
}

void cWidget::disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    if (m_parentEnabled)
        forEachChild(&cWidget::disableByParent);
    onDisable();
}

void cWidget::disableByParent()
{
    if (!m_parentEnabled)
        return;
    m_parentEnabled = false;
    forEachChild(&cWidget::disableByParent);
    onDisable();
}

void cWidget::setShown(bool shown)
{
    if (shown) {
        show();
        enable();
    } else {
        hide();
        disable();
    }
}

void cWidget::activate()
{
    m_active = true;
    forEachChild(&cWidget::activate);
}

void cWidget::deactivate()
{
    m_active = false;
    forEachChild(&cWidget::deactivate);
}

void cWidget::registerForUpdate(cWidget* widget)
{
    cLogicManager::pendingAdditions().insert(widget);
}

void cWidget::unregisterFromUpdate(cWidget* widget)
{
    cLogicManager::pendingRemovals().insert(widget);
}

void deleteLater(cWidget* widget)
{
    cLogicManager::deleteLaterSet().insert(widget);
}
