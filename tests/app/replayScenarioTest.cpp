// The same game twice: the shop, a level and the minigame played from the same
// seed with the same injected input give the same trace of every frame (the
// guests, the money, the waiter, the random numbers and the drawn picture),
// in this process and in a second one.
#include "levelScenario.h"

#include "minigame/cMgLoop.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgStartPanel.h"
#include "restaurant/characters/cCustomer.h"
#include "screens/cShopButton.h"
#include "screens/cShopScreen.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Set in the second process: the file its trace goes to.
const char* const kTraceVariable = "OVENRUSH_REPLAY_TRACE";

class ReplayScenario : public scenario::LevelScenario {
protected:
    // One line a frame, written by the frame hook: after the updates, before
    // the frame is drawn, so the picture is that of the frame before.
    static std::vector<std::string>*& trace()
    {
        static std::vector<std::string>* lines = nullptr;
        return lines;
    }
    static void record()
    {
        ++tickCount();
        if (!trace())
            return;
        std::ostringstream line;
        line << trace()->size() << " state " << s_game->getState() << " random " << cRandom::state() << '/'
             << cRandom::drawCount() - s_firstDraw;
        if (auto* shop = dynamic_cast<cShopScreen*>(s_game->getShopScreen()))
            line << " shop " << shop->getCash();
        if (auto* play = dynamic_cast<cGameplayState*>(s_game->getGameplayState()); play && play->getLevel()) {
            cLevel* level = play->getLevel();
            line << " money " << getPlayerProfile()->getCash();
            const cPoint at = level->getWaiter()->getPosition();
            line << " waiter " << at.x << ',' << at.y << " guests";
            for (int32_t n = 1; n <= 6; ++n) {
                const cCustomer* customer = level->getOrderTable(n)->getCustomer();
                line << ' ' << (customer ? customer->getState() : -1);
            }
        }
        // Nothing is drawn before the first frame.
        if (!trace()->empty())
            line << " picture " << std::hex << pictureHash();
        trace()->push_back(line.str());
    }
    // A hash of the picture's bytes, by the standard library, read into a buffer kept
    // from frame to frame: a loop over the pixels in this file, built unoptimised under the
    // sanitizers, or fresh memory each frame took longer than the game's own frame.
    static uint64_t pictureHash()
    {
        cGraphics* graphics = getGraphics();
        if (!graphics)
            return 0;
        static std::vector<uint32_t> pixels;
        graphics->readPicture(0, 0, graphics->getWidth(), graphics->getHeight(), pixels);
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint32_t)));
    }

    cMgLoop* miniGame() const { return dynamic_cast<cMgLoop*>(m_game->getMiniGame()); }
    cMgPanel* miniGamePanel(cMgSceneUi::ePanel which) const
    {
        return static_cast<cMgPanelUi&>(miniGame()->getUi()).getPanel(which);
    }

    // A player at level 9 of the first world: the shop, the level, then the
    // minigame, a few hundred frames of each.
    void playSession(std::vector<std::string>& lines)
    {
        placeQuickSettings();
        placeSave(scenario::savedAtLevel(9, 2000));
        m_nowMs = 100000.0;
        ASSERT_TRUE(start());
        s_game = m_game.get();
        s_firstDraw = cRandom::drawCount();
        trace() = &lines;
        getLogicManager()->setFrameHook(&record);
        ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));

        cShopScreen* entered = enterShop();
        ASSERT_NE(entered, nullptr);
        cShopScreen& shop = *entered;
        for (const auto& button : shop.getButtons())
            if (button->isVisible())
                moveTo(button->getPosition().x, button->getPosition().y);
        for (const auto& button : shop.getButtons())
            if (button->isVisible()) {
                clickAt(button->getPosition().x, button->getPosition().y);
                clickAt(shop.getBuyButton()->getPosition().x, shop.getBuyButton()->getPosition().y);
                break;
            }
        clickAt(shop.getFinishButton()->getPosition().x, shop.getFinishButton()->getPosition().y);

        ASSERT_TRUE(runUntil(
            [&] {
                const cStartPanel* panel = state() ? state()->getStartPanel() : nullptr;
                return panel && panel->isVisible() && panel->getStep() == nullptr;
            },
            600));
        pressPanelButton(state()->getStartPanel()->getButton());
        for (int i = 0; i < 400; ++i) {
            playStep();
            frame();
        }

        m_game->setState(cGame::stateMiniGame);
        ASSERT_TRUE(runUntil([&] {
            return miniGame() && miniGamePanel(cMgSceneUi::panelStart)->isVisible() &&
                   miniGamePanel(cMgSceneUi::panelStart)->getStep() == nullptr;
        }));
        const cPoint go =
            static_cast<cMgStartPanel*>(miniGamePanel(cMgSceneUi::panelStart))->getButton()->getPosition();
        clickAt(go.x, go.y);
        // Whatever lies on the belt is picked up and laid down further on.
        for (int i = 0; i < 8; ++i) {
            moveTo(150.0f + 60.0f * static_cast<float>(i), 420.0f);
            pressButton(true);
            moveTo(200.0f + 50.0f * static_cast<float>(i), 300.0f);
            pressButton(false);
            frame(20);
        }
        getLogicManager()->setFrameHook([] { ++tickCount(); });
        trace() = nullptr;
        stop();
    }

    static void expectSame(const std::vector<std::string>& first, const std::vector<std::string>& second)
    {
        const size_t common = std::min(first.size(), second.size());
        for (size_t i = 0; i < common; ++i)
            ASSERT_EQ(first[i], second[i]) << "the runs part at frame " << i;
        EXPECT_EQ(first.size(), second.size());
    }

    static inline cGame* s_game = nullptr;
    static inline uint64_t s_firstDraw = 0;
};

// Two tests of two sessions each: three sessions in one test took longer than a test may.
TEST_F(ReplayScenario, TheSameSeedAndInputPlayTheSameGameTwiceInOneProcess)
{
    if (std::getenv(kTraceVariable))
        GTEST_SKIP() << "the second process plays only its own part";
    std::vector<std::string> first, second;
    ASSERT_NO_FATAL_FAILURE(playSession(first));
    ASSERT_GT(first.size(), 800u);
    ASSERT_NO_FATAL_FAILURE(playSession(second));
    expectSame(first, second);
}

TEST_F(ReplayScenario, TheSameSeedAndInputPlayTheSameGameInASecondProcess)
{
    if (std::getenv(kTraceVariable))
        GTEST_SKIP() << "the second process plays only its own part";
    std::vector<std::string> first;
    ASSERT_NO_FATAL_FAILURE(playSession(first));
    ASSERT_GT(first.size(), 800u);

    // This test program again, playing the same session alone.
    const std::string file = m_folder / "replay.trace";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    m_env.set(kTraceVariable, file);
    const std::string command =
        "'" + self + "' --gtest_filter=ReplayScenario.TheSecondProcessWritesItsTrace > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(file);
    std::vector<std::string> other;
    for (std::string line; std::getline(in, line);)
        other.push_back(line);
    expectSame(first, other);
}

TEST_F(ReplayScenario, TheSecondProcessWritesItsTrace)
{
    const char* path = std::getenv(kTraceVariable);
    if (!path)
        GTEST_SKIP() << "started by the replay test only";
    const std::string file = path;
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(playSession(lines));
    std::ofstream out(file);
    for (const std::string& line : lines)
        out << line << '\n';
    ASSERT_TRUE(out.good());
}

} // namespace
