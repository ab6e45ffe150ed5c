#include "ui/cListItems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cListItems listOf(int count)
{
    cListItems items;
    for (int i = 0; i < count; ++i)
        items.add(cWideString(std::to_wstring(i)));
    return items;
}

} // namespace

TEST(ListItemsTest, AddingSelectsTheFirstEqualItem)
{
    cListItems items;
    items.add(L"ann");
    items.add(L"bob");
    EXPECT_EQ(items.selected(), 1);
    items.add(L"ann");
    EXPECT_EQ(items.selected(), 0) << "the first equal item wins";
    EXPECT_EQ(items.find(L"bob"), 1);
    EXPECT_EQ(items.find(L"eve"), -1);
    EXPECT_EQ(items.get(2).str(), L"ann");
    EXPECT_TRUE(items.get(3).empty());
    EXPECT_TRUE(items.get(-1).empty());
}

TEST(ListItemsTest, SelectingTakesOnlyANewIndexInsideTheList)
{
    cListItems items = listOf(3);
    EXPECT_FALSE(items.select(2)) << "already selected";
    EXPECT_TRUE(items.select(0));
    EXPECT_FALSE(items.select(3));
    EXPECT_FALSE(items.select(-1));
    EXPECT_EQ(items.selected(), 0);
}

TEST(ListItemsTest, RemovingKeepsTheSelectionOnItsItem)
{
    const struct {
        int count, selected, removed;
        bool removes;
        int after;
    } cases[] = {
        {5, 3, 1, true, 2}, // before the selection: it follows its item
        {5, 3, 4, true, 3}, // after it: unchanged
        {5, 3, 3, true, 3}, // the selected one in the middle: the next item takes its place
        {5, 4, 4, true, 3}, // the selected last one: the one above
        {1, 0, 0, true, 0}, // the only one: the selection stays at 0
        {5, 3, 5, false, 3}, // outside the list: nothing
        {5, 3, -1, false, 3},
    };
    for (const auto& c : cases) {
        cListItems items = listOf(c.count);
        items.select(c.selected);
        EXPECT_EQ(items.remove(c.removed), c.removes) << c.removed;
        EXPECT_EQ(items.selected(), c.after) << c.count << " " << c.selected << " " << c.removed;
        EXPECT_EQ(items.count(), c.removes ? c.count - 1 : c.count);
    }
}

TEST(ListItemsTest, TheRowsFollowTheSelectionAndStayFilled)
{
    const struct {
        int count, selectFirst, selectThen, first;
    } cases[] = {
        {10, 0, 9, 6}, // the last of ten in four rows: items 6 to 9
        {10, 9, 2, 2}, // back up: the selection becomes the top row
        {10, 0, 3, 0}, // inside the window: no scrolling
        {3, 0, 2, 0}, // fewer items than rows
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        cListItems items = listOf(c.count);
        items.select(c.selectFirst);
        items.scroll(4);
        items.select(c.selectThen);
        items.scroll(4);
        EXPECT_EQ(items.first(), c.first) << c.count << " " << c.selectThen;
    }
    cListItems items = listOf(10);
    items.select(9);
    items.scroll(4);
    for (int i = 0; i < 5; ++i)
        items.remove(9 - i);
    items.scroll(4);
    EXPECT_EQ(items.first(), 1) << "removals pull the window back to stay full";
}

TEST(ListItemsTest, TheSliderStandsForTheNearestItem)
{
    const cListItems items = listOf(5);
    const struct {
        float offset, travel;
        int index;
    } cases[] = {
        {0, 100, 0}, {100, 100, 4}, {50, 100, 2}, {37, 100, 1}, {38, 100, 2}, {10, 0, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items.indexAlong(c.offset, c.travel), c.index) << c.offset << "/" << c.travel;
}
