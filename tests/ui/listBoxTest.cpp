/*
 * Checks cListBox loaded from the LISTBOX section of list_box.ini. It covers which items fill its
 * fixed rows, where the cursor, slider and arrow buttons stand, and how clicks, arrows, slider
 * drags and removals move the selection. The change handler counts into g_changes, which separates
 * selections made by the user or setSelected from those made by adding items. The last test
 * patches the ini before the engine starts and reads the game log for the clamped row count.
 */
#include "controlsFixture.h"
#include "engine/log/cLogManager.h"
#include "ui/cListBox.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

// The change handler is a captureless lambda, so its count lives at namespace scope. SetUp zeroes
// it so tests do not see each other's counts.
int g_changes = 0;

// The sample list box: four rows 150 wide and 32 apart whose centres stand at
// x 200 and y 96, 128, 160, 192; the slider runs from y 100 to 200 at x 289.
class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        g_changes = 0;
    }
    std::unique_ptr<cListBox> sampleList(int items)
    {
        auto list = std::make_unique<cListBox>(m_screen.get());
        list->load(ini("Config/list_box.ini"), L"LISTBOX");
        list->setChangeHandler([] { ++g_changes; });
        for (int i = 0; i < items; ++i)
            list->addItem(cWideString(L"item " + std::to_wstring(i)));
        return list;
    }
    static std::vector<std::wstring> rows(const cListBox& list)
    {
        // Collects the text of every drawn row, including empty ones.
        std::vector<std::wstring> out;
        for (size_t i = 0; i < list.getRowCount(); ++i)
            out.push_back(list.getRow(i)->getString().str());
        return out;
    }
};

using Rows = std::vector<std::wstring>;

} // namespace

TEST_F(ListBoxTest, TheRowsShowTheWindowAroundTheSelection)
{
    startEngine();
    auto list = sampleList(10);
    EXPECT_EQ(list->getType(), 9);
    EXPECT_EQ(g_changes, 0) << "adding selects without the change handler";
    EXPECT_EQ(list->getSelected(), 9);
    // Ten items, with item 9 selected, in four rows give the window 6..9, ending on the last item.
    EXPECT_EQ(rows(*list), (Rows{L"item 6", L"item 7", L"item 8", L"item 9"}));
    EXPECT_FLOAT_EQ(list->getRow(0)->getPosition().y, 96.0f);
    EXPECT_FLOAT_EQ(list->getCursor()->getPosition().y, 192.0f) << "on the last row";
    EXPECT_FLOAT_EQ(list->getCursor()->getPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 200.0f) << "at the bottom for the last item";
    EXPECT_FLOAT_EQ(list->getUpButton()->getPosition().y, 90.0f) << "arrows are placed from the anchor";

    list->setSelected(1);
    EXPECT_EQ(g_changes, 1);
    EXPECT_EQ(rows(*list), (Rows{L"item 1", L"item 2", L"item 3", L"item 4"}));
    // The slider stands at 100 + 100 × index / (count − 1), which is about 111.11 for item 1 of
    // 10.
    EXPECT_NEAR(list->getSlider()->getPosition().y, 100.0f + 100.0f / 9.0f, 1e-3f);
    list->setSelected(1);
    list->setSelected(10);
    list->setSelected(-1);
    EXPECT_EQ(g_changes, 1) << "the same index or one outside the list changes nothing";

    // Removing item 0 shifts the indexes, so the selection moves from 1 to 0 and stays on "item 1"
    // without calling the handler.
    list->removeItemByText(L"item 0");
    EXPECT_EQ(list->getSelected(), 0);
    EXPECT_EQ(list->getItem(0).str(), L"item 1") << "the selection stays on its item";
    EXPECT_EQ(g_changes, 1);

    // Row 0 goes from y 96 to 106 and the slider from x 289 to 299: everything moves by the same
    // 10.
    list->setPosition({210, 160});
    EXPECT_FLOAT_EQ(list->getRow(0)->getPosition().y, 106.0f) << "everything moves with the list";
    EXPECT_FLOAT_EQ(list->getCursor()->getPosition().y, 106.0f);
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().x, 299.0f);
}

TEST_F(ListBoxTest, AnEmptyListHasEmptyRowsAndNoSlider)
{
    startEngine();
    auto list = sampleList(0);
    // With no items the four rows are empty, the slider is disabled at its top and the cursor
    // stays on row 0.
    EXPECT_EQ(rows(*list), (Rows{L"", L"", L"", L""}));
    EXPECT_FALSE(list->getSlider()->isEnabled());
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(list->getCursor()->getPosition().y, 96.0f) << "the stored selection's row";

    list->addItem(L"one");
    EXPECT_TRUE(list->getSlider()->isEnabled());
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 100.0f) << "one item: the slider's top";
    list->removeItem(0);
    EXPECT_FALSE(list->getSlider()->isEnabled());
}

TEST_F(ListBoxTest, ClickingARowSelectsItsItem)
{
    startEngine();
    auto list = sampleList(3);
    const struct {
        int x, y;
        int selected;
    } clicks[] = {
        {200, 96, 0}, // row 0's centre
        {126, 130, 1}, // row 1, near its left edge
        {200, 141, 1}, // rows touch: the upper one wins on the shared edge
        {200, 150, 2}, {200, 192, 2}, // row 3 holds no item: nothing happens
        {110, 96, 2}, // left of the rows
        {200, 76, 2}, // above them
    };
    // Each click is a full press and release. The last three points miss every item row, so the
    // selection stays at 2.
    for (const auto& c : clicks) {
        moveTo(c.x, c.y);
        press();
        release();
        EXPECT_EQ(list->getSelected(), c.selected) << c.x << "," << c.y;
    }
    // Deactivating alone is enough to make the list ignore a click on row 0.
    list->deactivate();
    moveTo(200, 96);
    press();
    EXPECT_EQ(list->getSelected(), 2) << "an inactive list takes no clicks";
}

TEST_F(ListBoxTest, ArrowsAndTheSliderMoveTheSelection)
{
    startEngine();
    auto list = sampleList(5);
    list->setSelected(0);
    g_changes = 0;
    // (289, 90) is the up arrow's spot, as the first test shows.
    moveTo(289, 90);
    press();
    release();
    EXPECT_EQ(list->getSelected(), 0) << "nothing above the first item";
    // Two presses at y 210 step the selection from 0 to 2, each calling the handler once.
    moveTo(289, 210);
    press();
    release();
    press();
    release();
    EXPECT_EQ(list->getSelected(), 2);
    EXPECT_EQ(g_changes, 2);

    // Drag the slider: it follows the cursor within its track.
    moveTo(289, 150);
    // y 150 is on the slider, so the press grabs it.
    press();
    EXPECT_TRUE(list->isSliderHeld());
    // 260 is past the track, which clamps to 200, the last item.
    moveTo(289, 260);
    EXPECT_EQ(list->getSelected(), 4) << "dragged to the bottom: the last item";
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 200.0f);
    // An offset of 37 out of 100 travel, over 4 steps, gives 1.48, so item 1. Likewise 163 gives
    // 2.52, so item 3, and while held the slider stays under the pointer.
    moveTo(289, 137);
    EXPECT_EQ(list->getSelected(), 1) << "37% of the way: the nearer item";
    moveTo(289, 163);
    EXPECT_EQ(list->getSelected(), 3);
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 163.0f);
    // On release the slider snaps to 100 + 3 × 25 = 175.
    release();
    EXPECT_FALSE(list->isSliderHeld());
    EXPECT_FLOAT_EQ(list->getSlider()->getPosition().y, 175.0f) << "released, it snaps to the item";
}

TEST_F(ListBoxTest, MoreRowsThanAListDrawsAreCutAndLogged)
{
    // The patch goes in before startEngine, so load reads 100000.
    patchConfig("Config/list_box.ini", {{"items_visible=4", "items_visible=100000"}});
    startEngine();
    std::unique_ptr<cLogManager> logs;
    // A log manager is created only when none exists, so the warning has somewhere to be written.
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    const auto list = sampleList(2);
    EXPECT_EQ(list->getRowCount(), 256u);
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    EXPECT_NE(log.find("Out of range: key \"items_visible\" of config/list_box.ini [LISTBOX]: \"100000\"; 256 is used"),
              std::string::npos)
        << log;
}
