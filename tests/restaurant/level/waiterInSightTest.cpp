// The waiter and what he carries are always in sight. Whatever the room draws
// over him stands in front of him, lower on the screen than his feet, or is
// one of the room's notes to the player (the order clouds, the money on a
// table, the scores); the dust, sparkles and popping corn around him never
// are. Checked where the waiter can stand in every level's kitchen of both
// worlds, and on his walks with every effect they raise.
#include "playFixture.h"

#include "engine/records/cRenderBlock.h"
#include "engine/scene/depthBands.h"
#include "game/cObjectRegistry.h"
#include "game/cUpgradeInfo.h"
#include "restaurant/effects/cFxCorn.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"
#include "restaurant/objects/cItem.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace playtest {
namespace {

struct cBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool overlaps(const cBox& o) const
    {
        // Edges that only touch, or meet within a pixel, hide nothing.
        return std::min(right, o.right) - std::max(left, o.left) > 1.0f &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > 1.0f;
    }
};

// Where the drawable lies on the screen; false when it shows nothing (every
// corner transparent).
bool drawnBox(cDrawable& drawable, cBox& box)
{
    const cRenderBlock& block = drawable.refreshGeometry();
    box = {1e9f, 1e9f, -1e9f, -1e9f};
    bool seen = false;
    for (int i = 0; i < 4; ++i) {
        const cRenderVertex& v = block.vertices[i];
        seen = seen || (v.color >> 24) != 0;
        const float x = v.x + block.offsets[i].x;
        const float y = v.y + block.offsets[i].y;
        const float px =
            x * block.transform[0][0] + y * block.transform[1][0] + block.transform[2][0] + block.screenShift.x;
        const float py =
            x * block.transform[0][1] + y * block.transform[1][1] + block.transform[2][1] + block.screenShift.y;
        box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px), std::max(box.bottom, py)};
    }
    return seen;
}

bool within(const cWidget* widget, const cWidget* ancestor)
{
    for (; widget; widget = widget->getParent())
        if (widget == ancestor)
            return true;
    return false;
}

// The restaurant object a drawable belongs to: itself or its nearest such
// ancestor; null for what belongs to none (the room's pictures, effects).
const cGameObject* ownerOf(const cDrawable& drawable)
{
    for (const cWidget* widget = &drawable; widget; widget = widget->getParent())
        if (const auto* object = dynamic_cast<const cGameObject*>(widget))
            return object;
    return nullptr;
}

// How many places and the first of each kind of drawable found there.
std::string summary(std::vector<std::string> found)
{
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::ostringstream out;
    out << found.size() << " places";
    std::string lastKind;
    for (const std::string& line : found) {
        const std::string kind = line.substr(0, line.find(" at depth"));
        if (kind != lastKind)
            out << "\n  " << line;
        lastKind = kind;
    }
    return out.str();
}

std::string nameOf(const cDrawable& drawable)
{
    std::ostringstream out;
    out << typeid(drawable).name();
    if (const cGameObject* owner = ownerOf(drawable); owner && owner != &drawable)
        out << " of " << typeid(*owner).name();
    out << " at depth " << drawable.getDepth();
    return out.str();
}

// One drawable of the frame, in draw order.
struct cShown {
    cDrawable* drawable;
    float depth;
    uint64_t serial;
    cBox box;
    // The line its owner stands on; unset (-1) for what belongs to nothing on the floor.
    float standsOn;
};

class WaiterInSightTest : public PlayTest {
protected:
    // Every upgrade at `step` as far as its range allows (4: every one at its
    // highest); the level raises what it needs.
    cLevel& startKitchen(int32_t n, int32_t step)
    {
        startProfile(n);
        for (int field = 1; field <= cUpgradeInfo::count; ++field) {
            const cUpgradeInfo& info = cUpgradeInfo::get(field);
            m_profile->setUpgrade(field, std::clamp(step, info.minValue, info.maxValue));
        }
        return enterLevel(n);
    }

    // What the frame shows apart from the waiter and what he carries.
    std::vector<cShown> scene() const
    {
        std::vector<cShown> shown;
        const cWaiter& waiter = *m_level->getWaiter();
        for (const cDrawSet::Entry& entry : cLogicManager::drawSet()) {
            cDrawable& drawable = *entry.drawable;
            if (within(&drawable, &waiter))
                continue;
            cShown s{&drawable, entry.depth, entry.serial, {}, -1.0f};
            if (!drawnBox(drawable, s.box))
                continue;
            if (const cGameObject* owner = ownerOf(drawable)) {
                cBox ownerBox;
                drawnBox(const_cast<cGameObject&>(*owner), ownerBox);
                s.standsOn = ownerBox.bottom;
            }
            shown.push_back(s);
        }
        return shown;
    }

    // What hides the waiter or a hand of his where he stands now: each a line,
    // none when he is in sight.
    std::vector<std::string> hiding(const std::vector<cShown>& shown)
    {
        cWaiter& waiter = *m_level->getWaiter();
        const float feet = waiter.getPosition().y;
        std::vector<cDrawable*> his{&waiter};
        for (int32_t hand : {0, 1})
            if (waiter.getHandItem(hand) != eItemKind::none && waiter.getHandPicture(hand)->isVisible())
                his.push_back(waiter.getHandPicture(hand));
        std::vector<std::string> found;
        for (cDrawable* part : his) {
            cBox partBox;
            if (!drawnBox(*part, partBox))
                continue;
            const cDrawSet::Entry mine{part->getDepth(), serialOf(*part), part};
            for (const cShown& s : shown) {
                const cDrawSet::Entry other{s.depth, s.serial, s.drawable};
                if (!(mine < other) || s.depth >= depthband::kRoomNotes || !s.box.overlaps(partBox))
                    continue;
                if (s.standsOn >= feet)
                    continue;
                std::ostringstream out;
                out << nameOf(*s.drawable) << " over the waiter" << (part == &waiter ? "" : "'s dish") << " at ("
                    << waiter.getPosition().x << ", " << feet << ")";
                found.push_back(out.str());
            }
        }
        return found;
    }

    static uint64_t serialOf(const cDrawable& drawable)
    {
        for (const cDrawSet::Entry& entry : cLogicManager::drawSet())
            if (entry.drawable == &drawable)
                return entry.serial;
        return 0;
    }
};

// Every point of every aisle, in each world's kitchen from no upgrade to
// every upgrade: no station, counter, table or piece of the room stands over
// him unless it stands in front of him. A station stands where its world
// puts it whatever the level, so these kitchens hold every level's stations
// in every look they can have.
TEST_F(WaiterInSightTest, NothingBehindHimIsDrawnOverHimAnywhereHeWalks)
{
    int checked = 0;
    for (int32_t n : {25, 50}) {
        for (int32_t step = 0; step <= 4; ++step) {
            SCOPED_TRACE("level " + std::to_string(n) + ", upgrades at " + std::to_string(step));
            cLevel& level = startKitchen(n, step);
            cWaiter& waiter = *level.getWaiter();
            const std::vector<cShown> shown = scene();
            std::vector<std::string> found;
            for (const auto& [from, links] : waiter.graph().links())
                for (const cPoint& to : links) {
                    const float length = vectorLength(to - from);
                    for (float along = 0.0f; along <= length; along += 2.0f) {
                        waiter.setPosition(from + (to - from) * cPoint(along / length, along / length));
                        for (std::string& line : hiding(shown))
                            found.push_back(std::move(line));
                        ++checked;
                    }
                }
            EXPECT_TRUE(found.empty()) << summary(found);
        }
    }
    EXPECT_GT(checked, 10000);
}

// He walks every aisle of each world's fullest kitchen with a dish in each
// hand, the swiftest waiter the shop sells, whose slides raise dust and whose
// runs leave sparkles, past the popcorn machine at work: in every frame he
// and his dishes are in sight.
TEST_F(WaiterInSightTest, HisDustSparklesAndThePoppingCornNeverHideHimOrHisDishes)
{
    for (int32_t n : {25, 50}) {
        SCOPED_TRACE("level " + std::to_string(n));
        cLevel& level = startKitchen(n, 4);
        cWaiter& waiter = *level.getWaiter();
        auto* popcorn = static_cast<cPopcornStation*>(level.getStation(eObjectKind::popcornStation));
        ASSERT_NE(popcorn, nullptr);
        for (eObjectKind kind : {eObjectKind::refrigerator, eObjectKind::cakeStation}) {
            waiter.addTarget(level.getStation(kind));
            ASSERT_TRUE(runUntil([&] { return waiterIdle(); }, 20.0f));
        }
        ASSERT_NE(waiter.getHandItem(0), eItemKind::none);
        ASSERT_NE(waiter.getHandItem(1), eItemKind::none);

        size_t dust = 0, sparkles = 0, corn = 0;
        std::vector<std::string> found;
        const auto walkTo = [&](const cPoint& goal) {
            if (!waiter.findPath(goal))
                return;
            waiter.walker().startTrip(waiter.getPosition(), m_profile->getUpgrade(cPlayerProfile::waiterLevel));
            for (int frame = 0; frame < 600 && waiter.getWalker().hasRoute(); ++frame) {
                // Taken as soon as it is ready, it pops again at once.
                popcorn->onEvent(cEvent::done());
                tick();
                dust = std::max(dust, cObjectRegistry<cFxWaiterSmoke>::instances().size());
                sparkles = std::max(sparkles, cObjectRegistry<cFxWaiterStar>::instances().size());
                corn = std::max(corn, cObjectRegistry<cFxCorn>::instances().size());
                for (std::string& line : hiding(scene()))
                    found.push_back(std::move(line));
            }
        };
        // Every aisle both ways: from each path point to each of its neighbours
        // and back, and between the far ends of the room.
        std::vector<cPoint> points;
        for (const auto& [from, links] : waiter.graph().links())
            points.push_back(from);
        for (const cPoint& from : points)
            for (const cPoint& to : waiter.graph().links().at(from)) {
                walkTo(from);
                walkTo(to);
            }
        for (const cPoint& far : {points.front(), points.back(), points.front()})
            walkTo(far);
        EXPECT_GT(dust, 0u) << "he slid";
        EXPECT_GT(sparkles, 0u) << "he ran";
        EXPECT_GT(corn, 0u) << "the machine popped";
        EXPECT_TRUE(found.empty()) << summary(found);
    }
}

} // namespace
} // namespace playtest
