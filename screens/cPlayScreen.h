#pragma once
// The level select: one numbered button per level of every stage in one long
// row, seen through a window of one stage, with a preview and a caption
// picture per stage. NEXT, PREVIOUS and the wheel scroll a stage at a time;
// START makes the picked level current and fades the scene to black before it
// reports the start; BACK reports going back at once.
#include "engine/base/cRect.h"
#include "screens/cDropScreen.h"
#include "ui/cLevelButtonOwner.h"

#include <memory>
#include <optional>
#include <vector>

class cExpandingButton;
class cLevelButton;
class cPicture;
class cText;
class cTextButton;

class cPlayScreen : public cDropScreen, public cLevelButtonOwner {
public:
    explicit cPlayScreen(cWidget* parent = nullptr);
    ~cPlayScreen() override;

    void update() override;

    // Every level button becomes selectable.
    void enableLevelButtons();
    void scrollStage(int32_t direction);
    void updateStageButtons();
    void cullLevelButtons();

    cLevelButton* getHoveredButton() override { return m_hovered; }
    void setHoveredButton(cLevelButton* button) override;
    cLevelButton* getSelectedButton() override { return m_selected; }
    void setSelectedButton(cLevelButton* button) override { m_selected = button; }
    uint32_t getCounter() override { return m_levelsPerStage; }

    uint32_t getCurrentStage() const { return m_currentStage; }
    bool isScrolling() const { return m_scrolling; }
    const std::vector<std::unique_ptr<cLevelButton>>& getLevelButtons() const { return m_levelButtons; }
    cPicture* getStagePreview(uint32_t stage) const;
    cPicture* getStageCaption(uint32_t stage) const;
    cExpandingButton* getStartButton() const { return m_start.get(); }
    cTextButton* getNextButton() const { return m_next.get(); }
    cTextButton* getPreviousButton() const { return m_previous.get(); }
    cText* getReplayNote() const { return m_replayNote.get(); }
    enum class eChoice { start, back };
    // Set once START or BACK was pressed.
    std::optional<eChoice> getChoice() const { return m_choice; }

    static void onWheel(int32_t code, int32_t value, void* screen);

protected:
    void onShown() override;
    bool finishesAfterLeave() const override { return false; }

private:
    void start();
    void back();
    void createLevelButtons(const cIniReader& ini);
    void stepScroll();
    void bindWheel();
    void unbindWheel();
    // The hovered button's highlight target.
    void setHighlight(cLevelButton* button, float length);
    void moveLevelButtons(float dx);
    // The note shows while the picked level would undo shop purchases made after it.
    void updateReplayNote();

    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cText> m_title;
    std::unique_ptr<cText> m_replayNote;
    std::unique_ptr<cPicture> m_background;
    std::unique_ptr<cTextButton> m_next;
    std::unique_ptr<cTextButton> m_previous;
    std::unique_ptr<cExpandingButton> m_start;
    std::unique_ptr<cExpandingButton> m_back;
    std::optional<eChoice> m_choice;
    uint32_t m_currentStage = 1;
    uint32_t m_stageCount = 0;
    uint32_t m_levelsPerStage = 0;
    int32_t m_direction = 0;
    float m_remaining = 0.0f;
    float m_stageWidth = 0.0f;
    float m_scrollSpeed = 0.0f;
    cPoint m_buttonSize;
    bool m_scrolling = false;
    std::vector<std::unique_ptr<cLevelButton>> m_levelButtons;
    std::vector<std::unique_ptr<cPicture>> m_previews;
    std::vector<std::unique_ptr<cPicture>> m_captions;
    cLevelButton* m_selected = nullptr;
    cLevelButton* m_hovered = nullptr;
    cRect m_viewport;
    bool m_wheelBound = false;
};
