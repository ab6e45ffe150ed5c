#pragma once
// The minigame's panels and status bar on the sample data: the level panels'
// engine with the minigame's pictures, a popup configuration of our own, and
// a stand-in for the scene that owns a status bar and notes each request for
// the pause panel.
#include "minigame/cMgPanel.h"
#include "minigame/cMgPanelOwner.h"
#include "minigame/cMgStatusPanel.h"
#include "screens/panelsFixture.h"

#include <filesystem>
#include <memory>

namespace mgpaneltest {

inline ::testing::AssertionResult samePoint(const cPoint& actual, const cPoint& expected)
{
    if (actual.x == expected.x && actual.y == expected.y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

class cTestScene : public cObject, public cMgPanelOwner {
public:
    cTestScene()
    {
        show();
        enable();
    }
    ~cTestScene() override
    {
        hide();
        disable();
    }

    cMgStatusPanel* getStatusPanel() override { return m_status.get(); }
    void openEscPanel() override { ++escRequests; }

    std::unique_ptr<cMgStatusPanel> m_status;
    int escRequests = 0;
};

class MgPanelsTest : public paneltest::PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        if (IsSkipped())
            return;
        copySampleFolders({"MiniGame"});
        // The popups' sections, whatever the scene's own file holds; the score
        // texts are laid out as no code of theirs would, so that a test sees the file's keys hold.
        filetest::writeBytes(data("Config/mg_loop.ini"),
                             filetest::iniBytes("[MESSAGES]\n"
                                                "picture=\"MiniGame/Panels/congratulation_1.dds\"\n"
                                                "deep=400\n"
                                                "[TEXT_SCORE]\n"
                                                "font=\"Fonts/main.vnf\"\n"
                                                "texture=\"Fonts/main.png\"\n"
                                                "align=\"RIGHT\"\n"
                                                "line_spacing=24\n"
                                                "deep=400\n"));
    }
    void TearDown() override
    {
        m_scene.reset();
        PanelsTest::TearDown();
    }
    void startScene()
    {
        startLevel();
        m_resources->loadList("MiniGame", true, 1);
        m_scene = std::make_unique<cTestScene>();
    }
    cMgStatusPanel& makeStatusBar()
    {
        m_scene->m_status = std::make_unique<cMgStatusPanel>(m_scene.get(), *m_scene);
        return *m_scene->m_status;
    }
    // As the scene does it: the panel comes in with its controls usable once it rests.
    void showPanel(cMgPanel& panel)
    {
        panel.show();
        panel.enable();
        panel.activateAll();
    }
    // As the scene does it once it has taken the closing.
    void putAway(cMgPanel& panel)
    {
        panel.hide();
        panel.disable();
        panel.deactivateAll();
    }

    std::unique_ptr<cTestScene> m_scene;
};

// Test sets whose every case runs on a started scene.
class MgStartedSceneTest : public MgPanelsTest {
protected:
    void SetUp() override
    {
        MgPanelsTest::SetUp();
        if (!IsSkipped())
            startScene();
    }
};

} // namespace mgpaneltest
