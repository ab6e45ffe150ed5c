/*
 * Tests the edit box loaded from the SAMPLE_EDIT section of the controls config: its look, typing
 * through the input manager's queue of typed characters, the width limit, the Enter and Escape
 * handlers, which of several boxes takes the typing, and the blinking cursor. sampleBox attaches
 * handlers that append to g_calls, which SetUp clears, so each test sees only its own calls in
 * order. type queues raw bytes and then runs frames, so the box takes them all in one pass.
 */
#include "controlsFixture.h"
#include "ui/cEditBox.h"
#include "ui/cText.h"

#include <string>
#include <vector>

using namespace controlstest;
using namespace inputtest;

namespace {

// Handler calls in the order they happen, compared as a whole sequence.
std::vector<std::string> g_calls;

void onEnter(cEditBox* box)
{
    // The box's text is recorded with the call, so a test can check what the box held when Enter
    // acted.
    g_calls.push_back("enter " + box->getText().toNarrow().str());
}

void onEscape(cEditBox*)
{
    g_calls.push_back("escape");
}

class EditBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        g_calls.clear();
    }
    std::unique_ptr<cEditBox> sampleBox()
    {
        auto box = std::make_unique<cEditBox>(m_screen.get());
        box->load(ini("Config/controls.ini"), L"SAMPLE_EDIT");
        // The lambdas capture the raw box pointer; the unique_ptr returned by sampleBox keeps the
        // box alive for as long as the test uses it.
        box->setEnterHandler([b = box.get()] { onEnter(b); });
        box->setEscapeHandler([b = box.get()] { onEscape(b); });
        return box;
    }
    void type(const std::string& text)
    {
        for (char c : text)
            m_input->addTypedChar(static_cast<uint8_t>(c));
        frames();
    }
};

} // namespace

TEST_F(EditBoxTest, LoadsItsLookFromTheStyleFile)
{
    startEngine();
    auto box = sampleBox();
    EXPECT_EQ(box->getType(), 8);
    EXPECT_EQ(box->getTexture(0).str(), "Menu/Controls/editbox.png");
    EXPECT_EQ(box->getTextElement()->getString().str(), L"Name") << "shown, not typed";
    EXPECT_TRUE(box->getText().empty());
    EXPECT_EQ(box->getTextElement()->getFontName().str(), "Fonts/main.vnf");
    EXPECT_EQ(box->getCursorElement()->getTexture(0).str(), "Fonts/main_dark.png");
    EXPECT_EQ(box->getTextElement()->getAlign(), 1);
    EXPECT_FLOAT_EQ(box->getTextElement()->getPosition().x, 108.0f) << "the box's position plus text_offset";
    EXPECT_FLOAT_EQ(box->getTextElement()->getDepth(), box->getDepth() + 1.0f);
    EXPECT_EQ(box->getMaxTextSize(), 170u);
}

TEST_F(EditBoxTest, TypingAppendsAndBackspaceDeletes)
{
    startEngine();
    auto box = sampleBox();
    frames();
    type("Bob\r");
    EXPECT_EQ(box->getText().str(), L"Bob") << "a carriage return is not typed";
    EXPECT_EQ(box->getTextElement()->getString().str(), L"Bob");
    type("\b");
    EXPECT_EQ(box->getText().str(), L"Bo");
    // Of these four backspaces, the first two empty "Bo", and the last two find an empty buffer.
    type("\b\b\b\b");
    EXPECT_TRUE(box->getText().empty()) << "backspace on an empty buffer does nothing";

    box->onChar(u'\u4E2D');
    EXPECT_TRUE(box->getText().empty()) << "a character the font cannot draw is dropped";

    box->deactivate();
    type("x");
    EXPECT_TRUE(box->getText().empty()) << "an inactive box takes no characters";
    box->activate();

    box->setText(L"Ann");
    EXPECT_EQ(box->getText().str(), L"Ann");
    EXPECT_EQ(box->getTextElement()->getString().str(), L"Ann");
}

TEST_F(EditBoxTest, TheWidthLimitStopsTypingButNotDeleting)
{
    startEngine();
    auto box = sampleBox();
    box->setText(L"");
    // Forty wide letters are more than fit in 170 pixels. Characters are taken until the width
    // reaches the limit, so the last one taken is the one that crosses it, as the next lines
    // check.
    for (int i = 0; i < 40; ++i)
        box->onChar(u'W');
    const size_t typed = box->getText().size();
    const float width = box->getTextElement()->getWidth();
    EXPECT_LT(typed, 40u);
    EXPECT_GE(width, 170.0f);
    box->setText(box->getText().str().substr(0, typed - 1));
    EXPECT_LT(box->getTextElement()->getWidth(), 170.0f) << "the last character crossed the limit";

    // A text of exactly the accepted count sits at the limit. Even the narrow 'i' is refused
    // there, but a backspace still shortens the text.
    box->setText(std::wstring(typed, L'W'));
    box->onChar(u'i');
    EXPECT_EQ(box->getText().size(), typed) << "at the limit every character is dropped";
    box->onChar(u'\b');
    EXPECT_EQ(box->getText().size(), typed - 1);
}

// Enter acts on its release; Escape comes by its route, on the press.
TEST_F(EditBoxTest, EnterActsOnItsReleaseAndEscapeOnItsPress)
{
    startEngine();
    auto box = sampleBox();
    frames();
    type("Al");
    // true pushes a press and false a release; a frame between them lets the box see each on its
    // own.
    pushKey(SDL_SCANCODE_RETURN, true);
    frames();
    EXPECT_TRUE(g_calls.empty()) << "not on the press";
    pushKey(SDL_SCANCODE_RETURN, false);
    frames();
    pushKey(SDL_SCANCODE_ESCAPE, true);
    frames();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enter Al", "escape"}));
    pushKey(SDL_SCANCODE_ESCAPE, false);
    frames();
    EXPECT_EQ(g_calls.size(), 2u) << "the release adds nothing";

    g_calls.clear();
    // While deactivated, the box ignores the real keys. While hidden, it ignores even direct calls
    // to onEnter and onEscape.
    box->deactivate();
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_RETURN, false);
    frames();
    box->activate();
    box->hide();
    box->onEnter();
    box->onEscape();
    EXPECT_TRUE(g_calls.empty()) << "inactive or hidden: nothing";

    box->show();
    box->disable();
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_RETURN, false);
    frames();
    EXPECT_TRUE(g_calls.empty()) << "a disabled box has no bindings";
}

TEST_F(EditBoxTest, DisablingABoxLeavesTheTypingOfAnother)
{
    startEngine();
    auto first = sampleBox();
    // Both boxes load the same section; the second, made later, is the one enabled last.
    auto second = sampleBox();
    frames();
    type("a");
    EXPECT_EQ(second->getText().str(), L"a") << "the last box enabled takes the typing";
    first->disable();
    type("b");
    EXPECT_EQ(second->getText().str(), L"ab");
    second->disable();
    type("c");
    EXPECT_EQ(second->getText().str(), L"ab");
    EXPECT_TRUE(first->getText().empty());
}

TEST_F(EditBoxTest, TheCursorBlinksAfterTheText)
{
    startEngine();
    auto box = sampleBox();
    box->setText(L"Tom");
    frames();
    EXPECT_FALSE(box->isCursorShown());
    EXPECT_TRUE(box->getCursorElement()->getString().empty()) << "the first phase hides the cursor";
    // Eight more frames still fall in the hidden phase, three more cross into the shown one, and
    // twelve after that span a whole phase to the next hidden one.
    frames(8);
    EXPECT_FALSE(box->isCursorShown());
    frames(3);
    ASSERT_TRUE(box->isCursorShown()) << "after half a second";
    EXPECT_EQ(box->getCursorElement()->getString().str(), L"|");
    // For left-aligned text, the cursor's x is the text's x plus its width, so it sits right after
    // the last character.
    EXPECT_FLOAT_EQ(box->getCursorElement()->getPosition().x,
                    box->getTextElement()->getPosition().x + box->getTextElement()->getWidth())
        << "left-aligned text: the cursor follows its end";
    frames(12);
    EXPECT_FALSE(box->isCursorShown()) << "each phase lasts cursor_speed";
}
