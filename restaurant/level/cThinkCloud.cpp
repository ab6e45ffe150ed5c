/*
 * Drives a table's think-cloud: two order items, each in a bubble, whose showing and hiding
 * showFirstOrder and showSecondOrder only request and update plays out frame by frame. Each slot
 * keeps a state: 1 growing in, -1 shrinking out, 0 settled. The cloud's own layer animation is the
 * first bubble, run forward to grow and backward to shrink; the second slot only moves while the
 * first is settled. Both items share one alpha counter, so their fades run one at a time.
 */
#include "restaurant/level/cThinkCloud.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/animationCheck.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"

#include <string>

// m_number must be set before loadConfig, which picks the CLOUD_n section and picture by it; the
// cloud stays hidden and disabled until an order is shown.
cThinkCloud::cThinkCloud(cWidget* parent, int32_t number) : cPicture(parent), m_number(number)
{
    m_secondBubble = std::make_unique<cPicture>(this);
    m_firstItem = std::make_unique<cItem>(eObjectKind::thinkCloud, 0, 1, this, true);
    m_secondItem = std::make_unique<cItem>(eObjectKind::thinkCloud, 0, 1, this, true);
    m_firstItem->setAlpha(0);
    m_secondItem->setAlpha(0);
    loadConfig();
    hide();
    disable();
}

cThinkCloud::~cThinkCloud() = default;

void cThinkCloud::loadConfig()
{
    // With no config file the offsets stay zero and no animation starts.
    const cIniReader* ini = cPlacement::findIni("Config/o_cloud.ini");
    if (!ini)
        return;
    const cConfigSection common(*ini, cWideString(L"CLOUD_COMMON"));
    // Table 3 reads section CLOUD_3 and picture cloud_3.dds; the second bubble always uses
    // CLOUD_COMMON.
    const cConfigSection own(*ini, cNarrowString("CLOUD_" + std::to_string(m_number)).toWide());
    common.get("cloud_offset", m_secondOffset);
    own.get("table_offset", m_tableOffset);
    cAnimationDescription bubble;
    bubble.read(common);
    checkAnimation(bubble, "Config/o_cloud.ini [CLOUD_COMMON]");
    bubble.picture = "Game/Characters/Think/cloud_common.dds";
    m_secondBubble->startLayerAnimation(0, bubble, originStart, 0.0f);
    cAnimationDescription cloud;
    cloud.read(own);
    checkAnimation(cloud, cNarrowString("Config/o_cloud.ini [CLOUD_" + std::to_string(m_number) + "]"));
    cloud.picture = cNarrowString("Game/Characters/Think/cloud_" + std::to_string(m_number) + ".dds");
    startLayerAnimation(0, cloud, originStart, 0.0f);
}

void cThinkCloud::showFirstOrder(eItemKind kind)
{
    // None only marks the slot for hiding; update does the fading and shrinking.
    if (kind == eItemKind::none) {
        m_firstState = -1;
        return;
    }
    // Already there in full (the dish left of two): it does not fade in again.
    if (isVisible() && m_firstState == 0 && m_firstItem->getItemKind() == kind)
        return;
    show();
    enable();
    m_itemAlpha = 0.0f;
    m_firstItem->setAlpha(0);
    m_firstItem->setItemKind(kind);
    // Placed again so that the new kind's offset takes effect.
    m_firstItem->setPosition(m_firstItem->getBasePosition());
    m_firstState = 1;
}

void cThinkCloud::showSecondOrder(eItemKind kind)
{
    if (kind == eItemKind::none) {
        m_secondState = -1;
        return;
    }
    show();
    enable();
    m_secondBubble->show();
    m_secondBubble->enable();
    m_itemAlpha = 0.0f;
    m_secondItem->setAlpha(0);
    m_secondItem->setItemKind(kind);
    m_secondItem->setPosition(m_secondItem->getBasePosition());
    m_secondState = 1;
}

bool cThinkCloud::isSecondOrderShown() const
{
    // Judged by the item kind, which is cleared only once hiding has finished, so a second order
    // still fading out counts as shown.
    return m_secondItem->getItemKind() != eItemKind::none;
}

void cThinkCloud::setPosition(const cPoint& p)
{
    const cPoint cloud = p + m_tableOffset;
    // The children follow the cloud by themselves; each is then put in its place.
    cPicture::setPosition(cloud);
    m_secondBubble->setPosition(cloud + m_secondOffset);
    m_firstItem->setPosition(cloud);
    m_secondItem->setPosition(cloud + m_secondOffset);
}

// Layered just above the cloud: first item +0.1, second bubble +0.2, its item +0.3, so the second
// item sits over its bubble.
void cThinkCloud::setDepth(const float& depth)
{
    cPicture::setDepth(depth);
    m_firstItem->setDepth(depth + 0.1f);
    m_secondBubble->setDepth(depth + 0.2f);
    m_secondItem->setDepth(depth + 0.3f);
}

bool cThinkCloud::fadeIn(cItem& item, float dt)
{
    // At fadeRate 1500, a frame of 0.1 s adds 150, so a full fade from 0 to 255 takes about 0.17
    // s.
    m_itemAlpha += dt * fadeRate;
    if (m_itemAlpha < 255.0f) {
        item.setAlpha(static_cast<uint8_t>(m_itemAlpha));
        return false;
    }
    m_itemAlpha = 255.0f;
    item.setAlpha(255);
    return true;
}

bool cThinkCloud::fadeOut(cItem& item, float dt)
{
    m_itemAlpha -= dt * fadeRate;
    if (m_itemAlpha > 0.0f) {
        item.setAlpha(static_cast<uint8_t>(m_itemAlpha));
        return false;
    }
    m_itemAlpha = 0.0f;
    item.setAlpha(0);
    item.setItemKind(eItemKind::none);
    return true;
}

void cThinkCloud::update()
{
    const float dt = getFrameDelta();
    if (m_firstState == 1) {
        // Before frame 5 only the cloud grows; from then on the item fades in while the cloud
        // keeps growing, and the slot settles on the frame the fade completes.
        if (getLayerFrame(0) > 4 && fadeIn(*m_firstItem, dt))
            m_firstState = 0;
        else
            advanceAnimation(dt);
    } else if (m_firstState == -1 && isVisible()) {
        // The cloud shrinks by running its animation backward; once its time is back at zero the
        // item is cleared and the cloud hidden.
        if (getLayerTime(0) <= 0.0f) {
            m_firstItem->setItemKind(eItemKind::none);
            hide();
            disable();
            m_firstState = 0;
        } else {
            fadeOut(*m_firstItem, dt);
            advanceAnimation(-dt);
        }
    } else if (m_firstState == -1) {
        // Hidden already: nothing to take back; the second bubble is served below.
        m_firstState = 0;
    }
    if (m_firstState == 0 && m_secondState == 1) {
        // The second bubble waits until the cloud's animation has played to its end, and its item
        // waits until the bubble has fully grown.
        if (getLayerTime(0) >= getLayerLength(0)) {
            if (m_secondBubble->getLayerTime(0) < m_secondBubble->getLayerLength(0)) {
                m_secondBubble->advanceAnimation(dt);
                // The fade is shared with the first item, which may have just
                // finished its own: the second starts from nothing.
                m_itemAlpha = 0.0f;
            } else if (fadeIn(*m_secondItem, dt)) {
                m_secondState = 0;
            }
        }
        advanceAnimation(dt);
    } else if (m_firstState == 0 && m_secondState == -1) {
        // Hiding the second order mirrors the first: its item fades and its bubble runs backward
        // until the bubble's time reaches zero.
        if (m_secondBubble->getLayerTime(0) <= 0.0f) {
            m_secondState = 0;
            m_secondItem->setItemKind(eItemKind::none);
            m_secondBubble->hide();
            m_secondBubble->disable();
        } else {
            fadeOut(*m_secondItem, dt);
            m_secondBubble->advanceAnimation(-dt);
        }
    }
    cPicture::update();
}
