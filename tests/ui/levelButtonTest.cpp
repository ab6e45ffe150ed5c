/*
 * Checks level-select buttons against cTestPlayScreen, which records the hovered and selected
 * button and sets how far each button and its neighbours play their highlight layer. Each test
 * starts the engine and shows the screen, then builds numbered buttons in a row with makeButtons.
 * It drives the pointer and clock through moveTo, press, release and frames, and checks state
 * bits, textures, caption placement and sounds. The fixture owns the buttons in m_buttons while
 * the screen keeps raw pointers to the same objects in its own m_buttons, so the two vectors are
 * always filled and cleared together.
 */
#include "controlsFixture.h"
#include "engine/base/conversions.h"
#include "ui/cLevelButton.h"
#include "ui/cLevelButtonOwner.h"
#include "ui/cText.h"

#include <vector>

using namespace controlstest;

namespace {

// A level-select screen as the play screen keeps its buttons: the hovered one
// plays its highlight to the end, the others rest.
class cTestPlayScreen : public cObject, public cLevelButtonOwner {
public:
    cLevelButton* getHoveredButton() override { return m_hovered; }
    void setHoveredButton(cLevelButton* button) override
    {
        // The old hover goes back to time 0 before the switch, so only the new button runs its
        // highlight to the layer's full length. The neighbours of both buttons are held at 0.
        targets(m_hovered, 0.0f, 0.0f);
        m_hovered = button;
        if (button)
            targets(button, button->getLayerLength(0), 0.0f);
    }
    cLevelButton* getSelectedButton() override { return m_selected; }
    void setSelectedButton(cLevelButton* button) override { m_selected = button; }
    // The stage test changes this per case, and it decides where the LEVEL_BUTTON2 look begins.
    uint32_t getCounter() override { return m_perStage; }

    std::vector<cLevelButton*> m_buttons;
    cLevelButton* m_hovered = nullptr;
    cLevelButton* m_selected = nullptr;
    uint32_t m_perStage = 5;

private:
    // Treats the number as counted from 1, so index n is the next button and index n - 2 the
    // previous one. The size check and n > 1 keep both ends inside the vector. Example: button 2
    // of 3 gets its own time, while indexes 2 and 0 (buttons 3 and 1) get the neighbours' time.
    void targets(cLevelButton* button, float own, float neighbours)
    {
        if (!button)
            return;
        button->setTargetTime(own);
        const uint32_t n = button->getNumber();
        if (n < m_buttons.size())
            m_buttons[n]->setTargetTime(neighbours);
        if (n > 1)
            m_buttons[n - 2]->setTargetTime(neighbours);
    }
};

class LevelButtonTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_play = std::make_unique<cTestPlayScreen>();
    }
    void TearDown() override
    {
        // The buttons are built with the screen, so they are destroyed before it.
        m_buttons.clear();
        m_play.reset();
        ControlsTest::TearDown();
    }
    void startScreen()
    {
        startEngine();
        m_play->show();
        m_play->enable();
    }
    // Buttons 1..count side by side, 60 pixels apart, on the row y = 100.
    void makeButtons(uint32_t count, int32_t expert = 0)
    {
        // Button n sits at x = 60n, so buttons 1, 2 and 3 stand at 60, 120 and 180. Each gets
        // delay n and a caption showing n.
        for (uint32_t n = 1; n <= count; ++n) {
            auto b = std::make_unique<cLevelButton>(m_play.get(), *m_play);
            b->setDelay(n);
            b->setExpert(expert);
            b->load(ini("Config/level_button.ini"), L"ignored");
            b->setPosition({static_cast<float>(60 * n), 100.0f});
            b->getCaption()->setString(toString(static_cast<int32_t>(n)));
            m_play->m_buttons.push_back(b.get());
            m_buttons.push_back(std::move(b));
        }
    }
    std::unique_ptr<cTestPlayScreen> m_play;
    std::vector<std::unique_ptr<cLevelButton>> m_buttons;
};

} // namespace

TEST_F(LevelButtonTest, TheStageOfTheLevelPicksTheLook)
{
    startScreen();
    const struct {
        uint32_t perStage;
        int32_t expert;
        uint32_t count;
        const wchar_t* section;
        const char* normal;
    } cases[] = {
        {5, 0, 5, L"LEVEL_BUTTON1", "Menu/Controls/level1_normal.png"},
        {5, 0, 6, L"LEVEL_BUTTON2", "Menu/Controls/level2_normal.png"},
        {5, 1, 1, L"LEVEL_BUTTON_EXPERT", "Menu/Controls/level_expert_normal.png"},
        {0, 0, 7, L"LEVEL_BUTTON1", "Menu/Controls/level1_normal.png"}, // no count: no division by zero
    };
    // Each case rebuilds the row from scratch, so the last button's number equals count. With 5 a
    // stage, button 5 still uses LEVEL_BUTTON1 and button 6 uses LEVEL_BUTTON2. A count of 0 falls
    // back to LEVEL_BUTTON1.
    for (const auto& c : cases) {
        m_buttons.clear();
        m_play->m_buttons.clear();
        m_play->m_perStage = c.perStage;
        makeButtons(c.count, c.expert);
        const cLevelButton& last = *m_buttons.back();
        EXPECT_EQ(last.getStyleSection().str(), c.section) << c.count;
        EXPECT_EQ(last.getTexture(0).str(), c.normal) << c.count;
    }
}

TEST_F(LevelButtonTest, TheHitRectangleIsInsetByOne)
{
    startScreen();
    makeButtons(1);
    cLevelButton& b = *m_buttons[0];
    // The button is 48 wide and centred at 60. Half of that is 24, less one gives 23, so the hit
    // box spans x 37..83 and y 77..123. That puts 36.9, 83.1, 76.5 and 124 outside.
    EXPECT_FLOAT_EQ(b.getSize().x, 48.0f);
    const struct {
        float x, y;
        bool inside;
    } points[] = {
        {60, 100, true}, {37, 100, true}, {83, 100, true},    {36.9f, 100, false}, {83.1f, 100, false},
        {60, 77, true},  {60, 123, true}, {60, 76.5f, false}, {60, 124, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(b.isInside({p.x, p.y}), p.inside) << p.x << "," << p.y;
}

TEST_F(LevelButtonTest, HoverPlaysTheHighlightAndTheNumberStaysAtHome)
{
    startScreen();
    makeButtons(3);
    cLevelButton& middle = *m_buttons[1];
    // The hover timings below depend on a 0.4 layer.
    const float length = middle.getLayerLength(0);
    ASSERT_FLOAT_EQ(length, 0.4f);
    // (300, 180) is away from every button, so this plays no hover sound.
    moveTo(300, 180);
    EXPECT_EQ(middle.getCaption()->getVertexAlpha(0), 255) << "untouched until the first highlight";
    EXPECT_TRUE(takeSounds().empty());

    // x 120 is the middle button. Its neighbours get target time 0 through targets().
    moveTo(120, 100);
    EXPECT_EQ(m_play->getHoveredButton(), &middle);
    EXPECT_TRUE(middle.getState() & cLevelButton::levelHovered);
    EXPECT_EQ(middle.getTexture(0).str(), "Menu/Controls/level_hover.png");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/menu/hover.ogg"});
    EXPECT_FLOAT_EQ(m_buttons[0]->getTargetTime(), 0.0f);
    EXPECT_FLOAT_EQ(m_buttons[2]->getTargetTime(), 0.0f);

    // Ten frames are enough to reach the full length. The caption rests at y 140, which is 40
    // below the row at y 100.
    frames(10);
    EXPECT_FLOAT_EQ(middle.getLayerTime(0), length);
    EXPECT_FLOAT_EQ(m_buttons[0]->getLayerTime(0), 0.0f) << "the neighbours do not ring";
    EXPECT_EQ(middle.getCaption()->getVertexAlpha(0), 255);
    EXPECT_FLOAT_EQ(middle.getCaption()->getPosition().y, 140.0f) << "the number stays under the button";
    EXPECT_EQ(m_buttons[0]->getCaption()->getVertexAlpha(0), 255) << "half-way the number stays readable";
    EXPECT_FLOAT_EQ(m_buttons[0]->getCaption()->getPosition().y, 140.0f) << "at home below its button";

    // Leaving clears the hover and restores the normal texture at once. The layer then runs back,
    // part way after 3 frames and at 0 after 10 more.
    moveTo(300, 180);
    EXPECT_EQ(m_play->getHoveredButton(), nullptr);
    EXPECT_EQ(middle.getTexture(0).str(), "Menu/Controls/level1_normal.png");
    frames(3);
    EXPECT_GT(middle.getLayerTime(0), 0.0f);
    EXPECT_LT(middle.getLayerTime(0), length);
    frames(10);
    EXPECT_FLOAT_EQ(middle.getLayerTime(0), 0.0f) << "back to the start at the same speed";
    EXPECT_EQ(middle.getCaption()->getVertexAlpha(0), 255) << "the number stays once the pointer has passed";
    EXPECT_FLOAT_EQ(middle.getCaption()->getPosition().y, 140.0f);
}

TEST_F(LevelButtonTest, APressSelectsOneButtonAtATime)
{
    startScreen();
    makeButtons(2);
    cLevelButton& first = *m_buttons[0];
    cLevelButton& second = *m_buttons[1];
    // Drains the hover sound so only the click is checked.
    moveTo(60, 100);
    takeSounds();
    press();
    EXPECT_TRUE(first.getState() & cLevelButton::levelSelected);
    EXPECT_TRUE(first.getFrame()->isVisible());
    EXPECT_EQ(m_play->getSelectedButton(), &first);
    EXPECT_EQ(first.getTexture(0).str(), "Menu/Controls/level_pressed.png");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/menu/click.ogg"});

    // A second press on the already selected button plays no sound.
    release();
    press();
    EXPECT_TRUE(takeSounds().empty()) << "pressing the selected button changes nothing";

    moveTo(120, 100);
    press();
    EXPECT_EQ(m_play->getSelectedButton(), &second);
    EXPECT_FALSE(first.getState() & cLevelButton::levelSelected);
    EXPECT_FALSE(first.getFrame()->isVisible());
    EXPECT_TRUE(second.getFrame()->isVisible());

    // Selecting through code shows the frame again and keeps the highlight target at 0.
    second.unselect();
    first.select();
    EXPECT_TRUE(first.getFrame()->isVisible());
    EXPECT_FLOAT_EQ(first.getTargetTime(), 0.0f);
}

TEST_F(LevelButtonTest, AnUnavailableButtonTurnsDisabledAtItsNextUpdate)
{
    startScreen();
    makeButtons(1);
    cLevelButton& b = *m_buttons[0];
    // enable() clears the disabled bit. The next update, run by moveTo, sets it again because the
    // button is unavailable.
    b.setAvailable(false);
    b.disable();
    b.enable();
    EXPECT_FALSE(b.getState() & cLevelButton::levelDisabled) << "enabling clears the bit";
    moveTo(60, 100);
    EXPECT_TRUE(b.getState() & cLevelButton::levelDisabled);
    EXPECT_EQ(b.getTexture(0).str(), "Menu/Controls/level_disabled.png");
    // A disabled button takes no press, so nothing is selected.
    press();
    EXPECT_EQ(m_play->getSelectedButton(), nullptr);
    EXPECT_FALSE(b.getState() & cLevelButton::levelSelected);
}

TEST_F(LevelButtonTest, APausedGameHoldsTheHighlightWhereItIs)
{
    startScreen();
    makeButtons(1);
    cLevelButton& b = *m_buttons[0];
    // A second speed of 0 stops time, so the highlight stays at 0. Restoring speed 1 lets ten
    // frames reach the full length.
    m_timer->setSecondSpeed(0.0f);
    moveTo(60, 100);
    ASSERT_EQ(m_play->getHoveredButton(), &b);
    frames(3);
    EXPECT_FLOAT_EQ(b.getLayerTime(0), 0.0f) << "no time passed, the highlight has not moved";
    EXPECT_FLOAT_EQ(b.getCaption()->getPosition().y, 140.0f) << "the caption is still at home";

    m_timer->setSecondSpeed(1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(b.getLayerTime(0), b.getLayerLength(0));
    EXPECT_FLOAT_EQ(b.getCaption()->getPosition().y, 140.0f);
}
