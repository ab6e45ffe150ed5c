/*
 * Puts the belt on screen and joins it to the scene. load reads the settings and builds the
 * cMgBelt. Each update advances the belt, scales the roller animation to the belt's speed and
 * scrolls the tape texture by the belt's tape offset. It then gives a picture to an item the belt
 * has just laid and moves each picture onto its belt item. m_views pairs each belt item with its
 * picture. A picked-up item leaves the belt and m_views and stays in m_held until it is returned,
 * placed or thrown away. Lost items arrive through m_lostHandler, which penalizes the scene and
 * removes their picture.
 */
#include "minigame/cMgConveyor.h"

#include "engine/config/cConfigSection.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sound/cSoundManager.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgLoop.h"
#include "minigame/mgDragState.h"
#include "ui/cPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// The depth of new belt pictures and the lowest depth a returned item gets.
constexpr float lowestReturnDepth = 1110.0f;

} // namespace

cMgConveyor::cMgConveyor(cWidget* parent, cMgLoop& scene) : cObject(parent), m_scene(scene)
{
    m_refuseBin = std::make_unique<cPicture>(this);
    m_top = std::make_unique<cPicture>(this);
    m_roller = std::make_unique<cPicture>(this);
    m_tape = std::make_unique<cPicture>(this);
    // Built once and passed by reference to the belt's update every frame.
    m_lostHandler = [this](std::unique_ptr<cMgBeltItem> lost) { onLost(std::move(lost)); };
    setDraggedItem(nullptr);
}

cMgConveyor::~cMgConveyor()
{
    // Pictures and the held item go first. Clearing the drag afterwards leaves no dragged pointer
    // to them.
    m_views.clear();
    m_held.reset();
    setDraggedItem(nullptr);
}

void cMgConveyor::load(const cIniReader& ini, const cWideString& section)
{
    loadVisibleEnabledActive(ini, section);
    m_settings.load(cConfigSection(ini, section), m_endless);
    // The belt exists only from here on, so update, stop, pickUp and returnItem do nothing before
    // load.
    m_belt.emplace(m_settings, m_scene.getItemManager(), m_endless);
    m_refuseBin->load(ini, L"PICTURE_REFUSE_BIN");
    m_top->load(ini, L"PICTURE_TOP");
    m_tape->load(ini, L"PICTURE_TAPE");
    cConfigSection(ini, cWideString(L"PICTURE_TAPE")).get("size", m_tapeSize);
    m_tapeWindow = m_tape->getLayerTextureRect(0);
    // The tape period is the size y read from PICTURE_TAPE, so tapeTop wraps once per tape height.
    m_belt->setTapePeriod(m_tapeSize.y);
    m_roller->load(ini, L"ANIM_ROLLER");
    cAnimationDescription roller;
    m_roller->readAnimationParams(ini, L"ANIM_ROLLER", roller);
    m_roller->startLayerAnimation(0, roller, originStart, 0.0f);
    // The roller's cycle length at moveSpeed; update rescales it every frame.
    m_rollerPeriod = m_roller->getLayerLength(0);
}

void cMgConveyor::stop()
{
    m_stopped = true;
    if (m_belt)
        m_belt->stop();
}

cMgItem* cMgConveyor::itemAt(size_t index) const
{
    return index < m_views.size() ? m_views[index].second.get() : nullptr;
}

void cMgConveyor::update()
{
    cObject::update();
    if (!m_belt || isLogicPaused() || m_stopped)
        return;
    float dt = getFrameDelta();
    // Read before the belt's update, which may spawn and end the fast start. This way the roller's
    // dt matches the dt the belt used this frame.
    const bool fastStart = m_belt->spawned() < cMgBelt::fastStartCount;
    // The fourth value of rectForCapture is the belt's captureBottom, compared with item y.
    m_belt->update(dt, m_scene.getItemManager().rectForCapture[3], m_lostHandler);
    if (fastStart)
        dt *= 5.0f;
    // The roller spins faster as the belt speeds up.
    if (m_belt->speed() > 0.0f)
        m_roller->setLayerLength(0, m_rollerPeriod * m_settings.moveSpeed / m_belt->speed());
    m_roller->advanceAnimation(dt);
    scrollTape();
    giveNewItemsPictures();
    placeViews();
}

void cMgConveyor::scrollTape()
{
    cRect window = m_tapeWindow;
    const float top = m_belt->tapeTop();
    // Only the vertical edges of the window move, by whole pixels of tapeTop. The fraction shows
    // through the items' snapped y.
    window.m_leftTop.y = std::trunc(m_tapeWindow.m_leftTop.y + top);
    window.m_rightBottom.y = std::trunc(m_tapeWindow.m_rightBottom.y + top);
    m_tape->setLayerTextureRect(0, window);
}

void cMgConveyor::onLost(std::unique_ptr<cMgBeltItem> lost)
{
    const auto it = std::find_if(m_views.begin(), m_views.end(), [&](const cView& v) { return v.first == lost.get(); });
    // Without a matching picture there is no penalty or sound, and the belt item dies with lost.
    if (it == m_views.end())
        return;
    // The penalty sees the picture before erasing the view destroys it.
    m_scene.penalizeLostItem(it->second.get());
    m_views.erase(it);
    if (cSoundManager* sounds = getSoundManager())
        sounds->playSample(cNarrowString("sounds/mini_game/pizza_item_throw_out.ogg"), -1);
}

void cMgConveyor::giveNewItemsPictures()
{
    const cMgBelt::cItems& items = m_belt->items();
    // Only the back item can be new, and spawn adds at most one item per frame. Returned items go
    // to the front, so they are never taken for new ones.
    if (items.empty() ||
        std::any_of(m_views.begin(), m_views.end(), [&](const cView& v) { return v.first == items.back().get(); }))
        return;
    // The newest item was laid this frame.
    const cMgBeltItem* laid = items.back().get();
    const cMgItemDef* definition = m_scene.getItemManager().findDefinition(laid->type);
    // A type with no definition is taken off the belt and destroyed, so no belt item is left
    // without a picture.
    if (!definition) {
        m_belt->take(laid);
        return;
    }
    auto item = std::make_unique<cMgItem>(this, &m_scene);
    item->setDefinition(*definition);
    item->setDepth(lowestReturnDepth);
    item->setPosition(laid->position);
    item->show();
    item->enable();
    m_views.emplace_back(laid, std::move(item));
}

void cMgConveyor::placeViews()
{
    // Each picture follows its belt item. cMgItem::setPosition drops the fraction for drawing.
    for (cView& view : m_views)
        view.second->setPosition(view.first->position);
}

std::unique_ptr<cMgItem> cMgConveyor::takeHeld(cMgItem& item)
{
    // Only the item actually in the hand is handed over; any other gets null.
    if (m_held.get() != &item)
        return nullptr;
    return std::move(m_held);
}

void cMgConveyor::returnItem(cMgItem& item)
{
    if (m_held.get() != &item || !m_belt)
        return;
    // Puts the returned item above every belt picture, and never below lowestReturnDepth + 0.05.
    float depth = lowestReturnDepth;
    for (const cView& view : m_views)
        depth = std::max(depth, view.second->getDepth());
    item.setDepth(depth + 0.05f);
    item.setState(cMgItem::onBelt);
    const cMgRect& place = m_scene.getItemManager().rectForPlace;
    const cPoint cursor = getCursorPos();
    auto beltItem = std::make_unique<cMgBeltItem>();
    beltItem->type = item.getKind();
    // x is clamped to the place range, where the max guards a reversed pair; y stays at the
    // cursor. With place x from 100 to 400, a cursor at 50 gives 100.
    beltItem->position = cPoint(std::clamp(cursor.x, place[0], std::max(place[0], place[2])), cursor.y);
    item.setPosition(beltItem->position);
    // The item goes to the front of both lists, so spawn never measures its gap from it.
    m_views.insert(m_views.begin(), cView(beltItem.get(), std::move(m_held)));
    m_belt->returnItem(std::move(beltItem));
}

void cMgConveyor::pickUp(cMgItem& item)
{
    // Only one item can be in the hand; a press while one is held does nothing.
    if (m_held || !m_belt)
        return;
    const auto it =
        std::find_if(m_views.begin(), m_views.end(), [&](const cView& v) { return v.second.get() == &item; });
    if (it == m_views.end())
        return;
    // The belt item is destroyed here. The picture moves into m_held and keeps the type in its
    // definition.
    m_belt->take(it->first);
    m_held = std::move(it->second);
    m_views.erase(it);
}
