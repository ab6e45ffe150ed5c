#include "graphicsFixture.h"

#include "engine/graphics/cTexturePages.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace graphicstest;

namespace {

class TexturePagesTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here";
        startScreen();
    }
    // A block of these sides, border included.
    static cTexturePages::cBlock block(uint32_t width, uint32_t height)
    {
        return {width, height, std::vector<uint32_t>(size_t(width) * height, 0xFF102030u)};
    }
};

// A block goes to the shelf of any page that leaves the fewest rows empty beside it (the first
// of equals), then to a new shelf on the first page with room, then to a new page: a short
// block never makes a shelf taller, and a later short one still finds the short shelf.
TEST_F(TexturePagesTest, ABlockTakesTheShelfThatFitsItMostClosely)
{
    const struct {
        uint32_t width, height;
        size_t page;
        uint32_t x, y;
    } steps[] = {
        {1000, 100, 0, 0, 0}, // the first shelf, 100 rows
        {1000, 300, 0, 0, 100}, // too tall for it: a shelf of its own below
        {1000, 90, 0, 1000, 0}, // 10 rows to spare beside the first, 210 beside the second
        {1000, 290, 0, 1000, 100}, // 10 rows to spare beside the second
        {48, 100, 0, 2000, 0}, // the first shelf's last columns
        {49, 80, 0, 0, 400}, // no shelf has the columns left: a new one
        {1028, 1028, 0, 0, 480}, // taller than every shelf: a new one
        {1028, 1028, 1, 0, 0}, // neither a shelf nor the rows for one: a new page
        {1000, 60, 0, 49, 400}, // the closest shelf is on the first page
        {1000, 1000, 0, 1028, 480}, // as close on both pages: the first
        {500, 500, 1, 1028, 0}, // a shelf with room on the second page before a new shelf on the first
        {540, 540, 0, 0, 1508}, // a new shelf on the first page with the rows for it
    };
    cTexturePages pages;
    // Pages as they were first given out; the places keep them.
    std::vector<cTexturePages::cPlace> held;
    std::vector<std::shared_ptr<cTexturePages::cPage>> order;
    for (const auto& step : steps) {
        const cTexturePages::cPlace place = pages.place(block(step.width, step.height));
        ASSERT_NE(place.page, nullptr) << step.width << "x" << step.height;
        held.push_back(place);
        if (std::find(order.begin(), order.end(), place.page) == order.end())
            order.push_back(place.page);
        const size_t page = size_t(std::find(order.begin(), order.end(), place.page) - order.begin());
        EXPECT_EQ(page, step.page) << step.width << "x" << step.height;
        EXPECT_EQ(place.x, step.x + cTexturePages::border) << step.width << "x" << step.height;
        EXPECT_EQ(place.y, step.y + cTexturePages::border) << step.width << "x" << step.height;
    }
    EXPECT_EQ(pages.pageCount(), 2u);
}

} // namespace
