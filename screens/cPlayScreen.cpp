/*
 * Runs the level picker: a panel with one preview and caption per stage above a single row of
 * level buttons laid out stage after stage, of which only the buttons inside m_viewport are shown.
 * The arrows and the mouse wheel call scrollStage, which switches m_currentStage at once and
 * leaves m_remaining pixels for update to cover frame by frame in stepScroll, fading the pictures
 * and sliding the buttons. The arrows, START, BACK, the level buttons and the wheel stay off until
 * the slide ends. The selected button drives the replay note and the level that start writes to
 * the profile before the page fades out.
 */
#include "screens/cPlayScreen.h"

#include "engine/base/conversions.h"
#include "engine/config/cConfigSection.h"
#include "engine/input/cInputManager.h"
#include "game/cLevelRecord.h"
#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "game/cUpgradeInfo.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cLevelButton.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <limits>
#include <utility>

cPlayScreen::cPlayScreen(cWidget* parent)
    : cDropScreen(parent),
      m_panel(std::make_unique<cPanel>(this)),
      m_title(std::make_unique<cText>(this)),
      m_replayNote(std::make_unique<cText>(this)),
      m_background(std::make_unique<cPicture>(this)),
      m_next(std::make_unique<cTextButton>(this)),
      m_previous(std::make_unique<cTextButton>(this)),
      m_start(std::make_unique<cExpandingButton>(this)),
      m_back(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_play_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_panel->load(ini, L"PLAY_PANEL");
    m_start->load(ini, L"BUTTON_START");
    m_start->setPressHandler([this] { start(); });
    m_back->load(ini, L"BUTTON_BACK");
    // Escape presses BACK and Enter presses START.
    setEscapeButton(m_back.get());
    setEnterButton(m_start.get());
    m_back->setPressHandler([this] { back(); });
    m_next->load(ini, L"BUTTON_NEXT");
    m_next->setPressHandler([this] { scrollStage(-1); });
    m_previous->load(ini, L"BUTTON_PREVIOUS");
    m_previous->setPressHandler([this] { scrollStage(1); });
    m_title->load(ini, L"TEXT_TITLE");
    m_background->load(ini, L"PANEL_BACKGROUND");
    m_replayNote->load(ini, L"TEXT_REPLAY");
    for (cSprite* control : {static_cast<cSprite*>(m_start.get()), static_cast<cSprite*>(m_back.get()),
                             static_cast<cSprite*>(m_next.get()), static_cast<cSprite*>(m_previous.get()),
                             static_cast<cSprite*>(m_title.get()), static_cast<cSprite*>(m_background.get()),
                             static_cast<cSprite*>(m_replayNote.get())})
        m_panel->arrangeControls(*control);

    const cConfigSection list(ini, L"LIST_PARAMS");
    list.get("stages_number", m_stageCount);
    list.get("levels_per_stage", m_levelsPerStage);
    list.get("scroll_speed", m_scrollSpeed);
    // Without a stage or a level per stage there is nothing to divide by:
    // one stage of one level keeps the page usable.
    for (auto [key, value] : {std::pair{"stages_number", &m_stageCount}, {"levels_per_stage", &m_levelsPerStage}})
        *value = list.clamped(key, *value, 1u, std::numeric_limits<uint32_t>::max());
    // The button size gives both the width of a stage and the height of the viewport.
    cConfigSection(ini, L"LEVEL_BUTTON").get("size", m_buttonSize);
    createLevelButtons(ini);

    placePanel(*m_panel, 1.0f);
    // Both calls need m_currentStage and m_selected, which createLevelButtons has just set.
    updateStageButtons();
    updateReplayNote();
    deactivate();
}

cPlayScreen::~cPlayScreen()
{
    unbindWheel();
    hide();
    disable();
    m_selected = nullptr;
    m_hovered = nullptr;
}

// Stages are numbered from 1, so stage 0 or one past the count gives null.
cPicture* cPlayScreen::getStagePreview(uint32_t stage) const
{
    return stage >= 1 && stage <= m_previews.size() ? m_previews[stage - 1].get() : nullptr;
}

cPicture* cPlayScreen::getStageCaption(uint32_t stage) const
{
    return stage >= 1 && stage <= m_captions.size() ? m_captions[stage - 1].get() : nullptr;
}

void cPlayScreen::createLevelButtons(const cIniReader& ini)
{
    // One stage spans levelsPerStage buttons side by side: 5 buttons 50 wide give 250.
    m_stageWidth = static_cast<float>(m_levelsPerStage) * m_buttonSize.x;
    const cPlayerProfile* profile = getPlayerProfile();
    const cPlayerRecord* player = profile ? profile->getPlayer(profile->getCurrentPlayerIndex()) : nullptr;
    // Without a profile or a player, only level 1 counts as reached.
    const int32_t reached = player ? player->reachedLevel : 1;

    // Stage n reads the sections STAGEn_PREVIEW_PICTURE and STAGEn_TEXT_PICTURE and is stored at
    // index n-1.
    for (uint32_t n = 1; n <= m_stageCount; ++n) {
        const std::wstring stage = L"STAGE" + toString(static_cast<int32_t>(n)).str();
        auto preview = std::make_unique<cPicture>(this);
        preview->load(ini, cWideString(stage + L"_PREVIEW_PICTURE"));
        m_panel->arrangeControls(*preview);
        auto caption = std::make_unique<cPicture>(this);
        caption->load(ini, cWideString(stage + L"_TEXT_PICTURE"));
        m_panel->arrangeControls(*caption);
        m_previews.push_back(std::move(preview));
        m_captions.push_back(std::move(caption));
    }

    const uint32_t total = m_stageCount * m_levelsPerStage;
    for (uint32_t i = 1; i <= total; ++i) {
        auto button = std::make_unique<cLevelButton>(this, *this);
        button->setDelay(i);
        // Levels past the reached one are locked and show no expert mark. Levels before it count
        // as won, while the reached level itself does not.
        if (static_cast<int32_t>(i) > reached) {
            button->setAvailable(false);
            button->setExpert(0);
        } else {
            const cLevelRecord* record = player ? player->level(static_cast<int32_t>(i)) : nullptr;
            button->setExpert(record ? record->values[cLevelRecord::expert] : 0);
        }
        button->load(ini, cWideString());
        button->setWon(static_cast<int32_t>(i) < reached);
        // Button i is moved (i-1) button widths right of where it loaded, so the stages follow
        // each other in one long row.
        button->setPosition(button->getPosition() + cPoint(static_cast<float>(i - 1) * button->getSize().x, 0.0f));
        // Numbered within its world, as the level's status bar and panels number it.
        const auto place = profile ? profile->findLevel(static_cast<int32_t>(i)) : std::nullopt;
        button->getCaption()->setString(toString(place ? place->level : static_cast<int32_t>(i)));
        m_panel->arrangeControls(*button);
        m_levelButtons.push_back(std::move(button));
    }

    // The window of one stage, from the first button where it stands now
    // (the controls are placed on the screen, panel included).
    if (!m_levelButtons.empty()) {
        // With the first button at x 100 and a 50 by 40 button, the window runs from x 75 to 75
        // plus the stage width, and spans 20 above and below the button's y.
        const cPoint first = m_levelButtons.front()->getPosition();
        const float left = first.x - m_buttonSize.x / 2.0f;
        const float top = first.y - m_buttonSize.y / 2.0f;
        m_viewport.makeRect(left, top, left + m_stageWidth, top + m_buttonSize.y);
    }

    // A current level outside the stages opens the nearest one.
    const int32_t level = std::clamp(profile ? profile->getLevel() : 1, 1, static_cast<int32_t>(total));
    // The stage is rounded up: with 5 levels per stage, level 7 gives (7+4)/5 = 2.
    m_currentStage = (static_cast<uint32_t>(level) + m_levelsPerStage - 1) / m_levelsPerStage;
    for (uint32_t n = 1; n <= m_stageCount; ++n) {
        if (n == m_currentStage)
            continue;
        // Only the current stage's pictures stay visible; the others wait transparent and hidden
        // until a scroll shows them and fades them in.
        for (cPicture* picture : {getStagePreview(n), getStageCaption(n)}) {
            picture->setAlpha(0);
            picture->hide();
        }
    }
    // The row slides left one stage width per earlier stage: for stage 2 with width 250, button 6
    // moves from 350 to 100 and lands in the window.
    moveLevelButtons(-static_cast<float>(m_currentStage - 1) * m_stageWidth);
    cLevelButton& current = *m_levelButtons[static_cast<size_t>(level - 1)];
    // The clamp on level keeps this index inside the button list.
    current.select();
    m_selected = &current;
    cullLevelButtons();
}

void cPlayScreen::moveLevelButtons(float dx)
{
    // Each moved button is arranged on the panel again.
    for (auto& button : m_levelButtons) {
        button->setPosition(button->getPosition() + cPoint(dx, 0.0f));
        m_panel->arrangeControls(*button);
    }
}

void cPlayScreen::cullLevelButtons()
{
    const cPoint& lt = m_viewport.m_leftTop;
    const cPoint& rb = m_viewport.m_rightBottom;
    for (auto& button : m_levelButtons) {
        const cPoint p = button->getPosition();
        // The window includes its edges, and a button is hidden and disabled, or shown and
        // enabled, only when its state has to change.
        const bool inside = lt.x <= p.x && p.x <= rb.x && lt.y <= p.y && p.y <= rb.y;
        if (button->isVisible() && !inside) {
            button->hide();
            button->disable();
        } else if (!button->isVisible() && inside) {
            button->show();
            button->enable();
        }
    }
}

void cPlayScreen::enableLevelButtons()
{
    for (auto& button : m_levelButtons)
        button->setAvailable(true);
}

void cPlayScreen::updateStageButtons()
{
    // PREVIOUS scrolls to stage minus 1 and NEXT to stage plus 1, so each arrow is off at its end
    // of the row.
    m_currentStage >= 2 ? m_previous->enable() : m_previous->disable();
    m_currentStage < m_stageCount ? m_next->enable() : m_next->disable();
    for (cPicture* button : {static_cast<cPicture*>(m_start.get()), static_cast<cPicture*>(m_back.get()),
                             static_cast<cPicture*>(m_next.get()), static_cast<cPicture*>(m_previous.get())})
        m_scrolling ? button->deactivate() : button->activate();
}

void cPlayScreen::scrollStage(int32_t direction)
{
    // A positive direction leads to an earlier stage and a negative one to a later stage; a move
    // past either end is ignored.
    if (!((direction > 0 && m_currentStage > 1) || (direction < 0 && m_currentStage < m_stageCount)))
        return;
    m_remaining = m_stageWidth;
    m_direction = direction;
    m_scrolling = true;
    updateStageButtons();
    const uint32_t outgoing = m_currentStage;
    // The stage switches at once, and direction 1 goes from stage 3 to stage 2.
    m_currentStage = static_cast<uint32_t>(static_cast<int32_t>(m_currentStage) - direction);
    unbindWheel();
    for (auto& button : m_levelButtons)
        button->deactivate();
    // The incoming pictures are shown at the alpha they were left with, and stepScroll fades them
    // in.
    getStagePreview(m_currentStage)->show();
    getStageCaption(m_currentStage)->show();
    // Only when moving to a later stage is the outgoing preview's depth lowered by 10; stepScroll
    // adds the 10 back at the end.
    if (direction < 0) {
        cPicture* preview = getStagePreview(outgoing);
        preview->setDepth(preview->getDepth() - 10.0f);
    }
}

void cPlayScreen::update()
{
    // A running slide advances before the replay note and the base update.
    if (m_scrolling)
        stepScroll();
    updateReplayNote();
    cDropScreen::update();
}

void cPlayScreen::updateReplayNote()
{
    // A level starts with the restaurant its own record keeps: playing an
    // earlier one again takes back what the shop sold after it.
    bool undoes = false;
    const cPlayerProfile* profile = getPlayerProfile();
    const cPlayerRecord* player = profile ? profile->getPlayer(profile->getCurrentPlayerIndex()) : nullptr;
    if (player && m_selected) {
        // The picked level is compared with the reached level's record, one upgrade value at a
        // time, starting at firstUpgrade.
        const cLevelRecord* picked = player->level(static_cast<int32_t>(m_selected->getNumber()));
        const cLevelRecord* latest = player->level(player->reachedLevel);
        if (picked && latest && picked != latest)
            for (int32_t f = 0; f < cUpgradeInfo::count; ++f) {
                const size_t index = static_cast<size_t>(cLevelRecord::firstUpgrade + f);
                undoes = undoes || picked->values[index] != latest->values[index];
            }
    }
    // The note is shown or hidden only when its state must change.
    if (undoes != m_replayNote->isVisible()) {
        if (undoes)
            m_replayNote->show();
        else
            m_replayNote->hide();
    }
}

void cPlayScreen::stepScroll()
{
    const int32_t direction = m_direction;
    // The stage has already switched, so the stage being left lies one direction step back.
    const uint32_t outgoing = static_cast<uint32_t>(static_cast<int32_t>(m_currentStage) + direction);
    // A speed of 0 or less would never arrive: such a scroll ends at once.
    float step = m_scrollSpeed > 0.0f
                     ? getScaledFrameDelta() * m_scrollSpeed * m_buttonSize.x * static_cast<float>(m_levelsPerStage)
                     : m_remaining;
    // The last step is cut short so the row moves exactly one stage width in total.
    step = std::min(step, m_remaining);
    m_remaining -= step;
    float out = 0.0f, in = 1.0f;
    // With a zero stage width the fade skips straight to fully in and fully out.
    if (m_stageWidth > 0.0f) {
        out = m_remaining / m_stageWidth;
        in = (m_stageWidth - m_remaining) / m_stageWidth;
        if (in > 1.0f) {
            in = 1.0f;
            out = 0.0f;
        }
    }
    cPicture* outPreview = getStagePreview(outgoing);
    cPicture* outCaption = getStageCaption(outgoing);
    // Only the outgoing caption fades; the outgoing preview stays as it is until it is hidden at
    // the end.
    outCaption->setAlpha(static_cast<uint8_t>(255.0f * out));
    getStagePreview(m_currentStage)->setAlpha(static_cast<uint8_t>(255.0f * in));
    getStageCaption(m_currentStage)->setAlpha(static_cast<uint8_t>(255.0f * in));
    if (m_remaining <= 0.0f) {
        if (direction < 0)
            outPreview->setDepth(outPreview->getDepth() + 10.0f);
        outPreview->setAlpha(0);
        outPreview->hide();
        outCaption->hide();
        m_direction = 0;
        m_scrolling = false;
        updateStageButtons();
        for (auto& button : m_levelButtons)
            button->activate();
        bindWheel();
    }
    // The buttons move by this frame's step on the final frame as well, after the controls are
    // back on.
    moveLevelButtons(static_cast<float>(direction) * step);
    cullLevelButtons();
}

void cPlayScreen::setHoveredButton(cLevelButton* button)
{
    // The previous hover target is reset to 0 before the new button gets its first layer's length.
    if (m_hovered)
        setHighlight(m_hovered, 0.0f);
    m_hovered = button;
    if (button)
        setHighlight(button, button->getLayerLength(0));
}

void cPlayScreen::setHighlight(cLevelButton* button, float length)
{
    // Only the hovered button rings: a ring on its neighbours would read as
    // three levels under the pointer.
    button->setTargetTime(length);
}

void cPlayScreen::onShown()
{
    bindWheel();
}

void cPlayScreen::bindWheel()
{
    // The flag keeps the callback from being bound twice. Scrolling, start, back and the
    // destructor unbind it, and the end of a scroll or onShown binds it again.
    if (m_wheelBound)
        return;
    bindMouse(&cPlayScreen::onWheel, this);
    m_wheelBound = true;
}

void cPlayScreen::unbindWheel()
{
    if (!m_wheelBound)
        return;
    unbindMouse(&cPlayScreen::onWheel, this);
    m_wheelBound = false;
}

void cPlayScreen::onWheel(int32_t code, int32_t value, void* context)
{
    // The context handed back by the input binding is this screen.
    auto* screen = static_cast<cPlayScreen*>(context);
    if (code != cInputManager::kMouseWheel || value == 0 || screen->m_scrolling)
        return;
    // Wheel up goes to the earlier stage and wheel down to the later one.
    screen->scrollStage(value > 0 ? 1 : -1);
}

void cPlayScreen::start()
{
    // With no selected button, START does nothing.
    if (!m_selected)
        return;
    if (cPlayerProfile* profile = getPlayerProfile())
        profile->setLevel(static_cast<int32_t>(m_selected->getNumber()));
    unbindWheel();
    m_choice = eChoice::start;
    setTransition(eTransition::fadeOut);
    setFinished(false);
}

void cPlayScreen::back()
{
    unbindWheel();
    m_choice = eChoice::back;
    setTransition(eTransition::leave);
    setFinished(true);
}
