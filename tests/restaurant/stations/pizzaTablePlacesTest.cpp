// The waiter at a pizza table, as the sample data places them in both rooms:
// he stands in front of the table, so the pizza on it lies behind him, and
// the arrows over a queued table stay clear of his head.
#include "restaurant/level/levelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

using leveltest::readSource;

// The "x,y" value of key in the text from `from` on.
cPoint pointAfter(const std::string& text, size_t from, const std::string& key)
{
    std::smatch value;
    const std::string rest = text.substr(from);
    if (!std::regex_search(rest, value, std::regex(key + "=?([-0-9.]+),([-0-9.]+)")))
        return cPoint(NAN, NAN);
    return cPoint(std::stof(value[1].str()), std::stof(value[2].str()));
}

TEST(PizzaTablePlaces, TheWaiterStandsBeforeThePizzaAndUnderTheArrows)
{
    const std::string tables = readSource("data/Config/o_table_pizza.ini");
    const std::string waiter = readSource("data/Config/c_waiter.ini");
    const std::string pointer = readSource("data/Game/Effects/pointer.paint");
    ASSERT_FALSE(tables.empty() || waiter.empty() || pointer.empty());
    const cPoint tableSize = pointAfter(tables, tables.find("[COMMON]"), "anim_frame_size");
    const cPoint figureOffset = pointAfter(waiter, waiter.find("[COMMON]"), "off_sprite");
    const cPoint figureSize = pointAfter(waiter, waiter.find("[STAND]"), "anim_frame_size");
    std::smatch arrow;
    ASSERT_TRUE(std::regex_search(pointer, arrow, std::regex("picture Game/Effects/pointer.dds [0-9]+ ([0-9]+)")));
    const float arrowHeight = std::stof(arrow[1].str());
    // Both rooms' path documents: without and with the popcorn machine.
    for (const char* paths : {"data/Packs/Paths/1.xml", "data/Packs/Paths/2.xml"}) {
        const std::string document = readSource(paths);
        ASSERT_FALSE(document.empty()) << paths;
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::string(paths) + " table " + std::to_string(n));
            const size_t section = tables.find("[TABLE_" + std::to_string(n) + "]");
            ASSERT_NE(section, std::string::npos);
            const cPoint position = pointAfter(tables, section, "position");
            const cPoint stand =
                pointAfter(document, document.find("<TABLE_PIZZA_" + std::to_string(n) + ">"), "<control_point>");
            // A figure's depth is its y on the floor; the table's pizza lies
            // two above the table's middle.
            const float pizzaDepth = position.y + tableSize.y / 2.0f + 2.0f;
            EXPECT_GT(stand.y, pizzaDepth) << "the pizza would be drawn over him";
            const float headTop = stand.y + figureOffset.y - figureSize.y / 2.0f;
            for (const char* key : {"pointer_offset", "pointer1_offset"}) {
                const float arrowBottom = position.y + pointAfter(tables, section, key).y + arrowHeight / 2.0f;
                EXPECT_LE(arrowBottom, headTop) << key << " crosses his head";
            }
        }
    }
}

} // namespace
