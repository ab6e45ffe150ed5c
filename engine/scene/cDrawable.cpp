#include "engine/scene/cDrawable.h"

#include "engine/config/cConfigSection.h"
#include "engine/scene/cLogicManager.h"

#include <cmath>

cDrawable::cDrawable(cWidget* parent) : cObject(parent) {}

cDrawable::~cDrawable()
{
    // The base destructors call only their own hooks: leave the draw set here,
    // so that no draw pass ever reaches a destroyed drawable.
    hide();
    disable();
    cLogicManager::drawSet().erase(drawEntry());
    cLogicManager::forgetDrawable(this);
}

void cDrawable::readNodeParams(const cTextNode& node)
{
    readKeys(cConfigSection(node));
}

void cDrawable::readParams(const cIniReader& ini, const cWideString& section)
{
    readKeys(cConfigSection(ini, section));
}

void cDrawable::readKeys(const cConfigSection& config)
{
    cWidget::readKeys(config);
    float depth = 0.0f;
    config.get("deep", depth);
    if (depth != m_depth)
        cDrawable::setDepth(depth);
}

cDrawSet::Entry cDrawable::drawEntry() const
{
    return {m_depth, getSerial(), const_cast<cDrawable*>(this)};
}

bool cDrawable::isListed() const
{
    return cLogicManager::drawSet().count(drawEntry()) != 0;
}

void cDrawable::onShow()
{
    cLogicManager::drawSet().insert(drawEntry());
}

void cDrawable::onHide()
{
    cLogicManager::drawSet().erase(drawEntry());
}

void cDrawable::setDepth(const float& depth)
{
    // A NaN has no place in the depth order and would break the draw set.
    if (depth == m_depth || std::isnan(depth))
        return;
    // The argument may refer to a member of a child or of this drawable.
    const float newDepth = depth;
    const bool listed = isListed();
    if (listed)
        cLogicManager::drawSet().erase(drawEntry());
    m_depth = newDepth;
    if (listed)
        cLogicManager::drawSet().insert(drawEntry());
}
