/*
 * Runs the player page as a small state machine driven by m_mode. setTransition records which drop
 * or rise is under way, and update steps that one each frame until it lands, then sets the mode
 * back to none. Every button funnels into answer, which ignores presses while anything moves and
 * starts the next transition. Selecting, creating and deleting a player all happen from answer,
 * and each is reported as a save moment. The four panels share m_motions for dropping and
 * m_hidden, 700 units up from their configured spot, for rising; the mouse wheel is bound once the
 * page has dropped in and unbound as it leaves.
 */
#include "screens/cPlayerSetupScreen.h"

#include "engine/config/cIniReader.h"
#include "engine/input/cInputManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "game/cSaveOwner.h"
#include "screens/cDropScreen.h"
#include "screens/playerNames.h"
#include "screens/screenConfig.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cListBox.h"
#include "ui/cPanel.h"
#include "ui/cText.h"

namespace {

// An index with no record yields an empty name, so the list still gets one row per counted player.
cWideString playerName(const cPlayerProfile& profile, int32_t i)
{
    const cPlayerRecord* player = profile.getPlayer(i);
    return player ? player->name.toWide() : cWideString();
}

void playErrorSound()
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample("sounds/menu/error.ogg", -1);
}

} // namespace

cPlayerSetupScreen::cPlayerSetupScreen(cWidget* parent)
    : cMenuScreen(parent),
      m_title(std::make_unique<cPicture>(this)),
      m_list(std::make_unique<cListBox>(this)),
      m_ok(std::make_unique<cExpandingButton>(this)),
      m_new(std::make_unique<cExpandingButton>(this)),
      m_delete(std::make_unique<cExpandingButton>(this)),
      m_deleteYes(std::make_unique<cExpandingButton>(this)),
      m_deleteNo(std::make_unique<cExpandingButton>(this)),
      m_deleteTop(std::make_unique<cText>(this)),
      m_deleteName(std::make_unique<cText>(this)),
      m_deleteBottom(std::make_unique<cText>(this)),
      m_newEdit(std::make_unique<cEditBox>(this)),
      m_newOk(std::make_unique<cExpandingButton>(this)),
      m_newText(std::make_unique<cText>(this)),
      m_existOk(std::make_unique<cExpandingButton>(this)),
      m_existText(std::make_unique<cText>(this))
{
    // The array starts with null pointers, so every panel must be made before any load or add
    // below uses it.
    for (auto& panel : m_panels)
        panel = std::make_unique<cPanel>(this);
    const cIniReader& ini = screenConfig("Config/mm_player_setup_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    // add reads the control's parameters from its own section, then arranges it into the named
    // panel.
    const auto add = [&](ePanel panel, cSprite& control, const wchar_t* section) {
        control.readParams(ini, section);
        m_panels[panel]->arrangeControls(control);
    };
    m_panels[panelButtons]->load(ini, L"PANEL_BUTTONS");
    add(panelButtons, *m_title, L"TITLE");
    add(panelButtons, *m_list, L"LISTBOX");
    add(panelButtons, *m_ok, L"BUTTON_OK");
    add(panelButtons, *m_new, L"BUTTON_NEW");
    add(panelButtons, *m_delete, L"BUTTON_DELETE");
    m_panels[panelDelete]->load(ini, L"PANEL_DELETE");
    add(panelDelete, *m_deleteYes, L"BUTTON_DELETE_YES");
    add(panelDelete, *m_deleteNo, L"BUTTON_DELETE_NO");
    add(panelDelete, *m_deleteTop, L"TEXT_DELETE_TOP");
    add(panelDelete, *m_deleteName, L"TEXT_DELETE_NAME");
    add(panelDelete, *m_deleteBottom, L"TEXT_DELETE_BOTTOM");
    m_panels[panelNew]->load(ini, L"PANEL_NEW");
    add(panelNew, *m_newEdit, L"EDITBOX_NEW");
    add(panelNew, *m_newOk, L"BUTTON_NEW_OK");
    add(panelNew, *m_newText, L"TEXT_NEW");
    // The prompt as loaded is kept so that NEW can restore it after an empty OK replaced it with
    // m_nameNeeded.
    m_newPrompt = m_newText->getString();
    ini.value(m_nameNeeded, L"TEXT_NEW", L"string_empty");
    m_panels[panelExist]->load(ini, L"PANEL_EXIST");
    add(panelExist, *m_existOk, L"BUTTON_EXIST_OK");
    add(panelExist, *m_existText, L"TEXT_EXIST");
    // Buttons of every panel report to answer with their own pointer, which answer compares to
    // tell them apart.
    for (cExpandingButton* button :
         {m_ok.get(), m_new.get(), m_delete.get(), m_deleteYes.get(), m_deleteNo.get(), m_newOk.get(), m_existOk.get()})
        button->setPressHandler([this, button] { answer(button); });
    // Escape in the box backs out of the panel; setRestingKeys gives the new-player panel no
    // Escape button because of this.
    m_newEdit->setEscapeHandler([this] { escapeNewPanel(); });

    fillList();
    // The three small panels start hidden and disabled until their transition drops them in.
    for (ePanel which : {panelDelete, panelNew, panelExist}) {
        m_panels[which]->hide();
        m_panels[which]->disable();
    }
    // Each panel's configured position becomes the rest point of its swing, and the panel itself
    // moves 700 units up to m_hidden, where every drop starts and every rise ends; a panel loaded
    // at y=300 starts at y=-400.
    for (size_t i = 0; i < panelCount; ++i) {
        cPanel& panel = *m_panels[i];
        m_motions[i] = makeSwingMotion(panel.getPosition());
        m_hidden[i] = panel.getPosition() - cPoint(0.0f, 700.0f);
        panel.setPosition(m_hidden[i]);
    }
    deactivate();
}

cPlayerSetupScreen::~cPlayerSetupScreen()
{
    if (m_mouseBound)
        unbindMouse(&cPlayerSetupScreen::onScroll, this);
    hide();
    disable();
}

// With no profile the list stays empty, m_playerCount stays 0 and DELETE is disabled.
void cPlayerSetupScreen::fillList()
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (profile) {
        for (int32_t i = 0; i < profile->getPlayerCount(); ++i) {
            m_list->addItem(playerName(*profile, i));
            ++m_playerCount;
        }
    }
    updateDeleteButton();
    if (profile)
        m_list->setSelected(profile->getCurrentPlayerIndex());
}

void cPlayerSetupScreen::updateDeleteButton()
{
    // DELETE needs two or more players, so the last player cannot be deleted from this page.
    m_playerCount >= 2 ? m_delete->enable() : m_delete->disable();
}

// Names are compared one by one, and no profile gives 0. Callers treat a result equal to the count
// as not found: 3 players with no match give 3.
int32_t cPlayerSetupScreen::findPlayer(const cWideString& name) const
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (!profile)
        return 0;
    for (int32_t i = 0; i < profile->getPlayerCount(); ++i)
        if (playerName(*profile, i) == name)
            return i;
    return profile->getPlayerCount();
}

cWideString cPlayerSetupScreen::selectedName() const
{
    // The profile index is then found by this name through findPlayer, not by the row.
    return m_list->getItem(m_list->getSelected());
}

void cPlayerSetupScreen::selectPlayer()
{
    if (cPlayerProfile* profile = getPlayerProfile())
        profile->selectPlayer(findPlayer(selectedName()));
}

void cPlayerSetupScreen::deletePlayer()
{
    cPlayerProfile* profile = getPlayerProfile();
    if (!profile)
        return;
    const cWideString name = selectedName();
    const int32_t index = findPlayer(name);
    // No such player: the current one must not go in its place.
    if (index >= profile->getPlayerCount() || profile->getPlayerCount() < 2)
        return;
    // The row goes by its text, and the player is made current because deleteCurrentPlayer acts
    // only on the current one; selectPlayer then makes whatever row the list now highlights
    // current in the profile.
    m_list->removeItemByText(name);
    profile->selectPlayer(index);
    profile->deleteCurrentPlayer();
    --m_playerCount;
    selectPlayer();
    updateDeleteButton();
    reportSaveMoment(eSaveMoment::playerDeleted);
}

void cPlayerSetupScreen::createPlayer()
{
    // Trimmed of the whole set first, so "\tBob" is found as Bob.
    const cWideString name = trimPlayerName(m_newEdit->getText());
    // A name already in the list adds nothing and only sets the flag that stepPanelOut reads to
    // open the "exists" panel.
    if (!name.str().empty() && m_list->findItem(name) >= 0) {
        m_typedNameExists = true;
        return;
    }
    if (!name.str().empty()) {
        m_list->addItem(name);
        if (cPlayerProfile* profile = getPlayerProfile())
            profile->addPlayer(name);
        ++m_playerCount;
        reportSaveMoment(eSaveMoment::playerCreated);
    }
    updateDeleteButton();
}

void cPlayerSetupScreen::resetMotion(ePanel which)
{
    // drop reports landing as soon as running is 0, so each panel gets a new motion toward the
    // same rest point before it drops again.
    const cPoint target(m_motions[which].restX, m_motions[which].restY);
    m_motions[which] = makeSwingMotion(target);
}

void cPlayerSetupScreen::setTransition(eTransition mode)
{
    cMenuScreen::setTransition(mode);
    // Only the modes from dropIn to existOut are tracked here; any other mode leaves m_mode at
    // none, which stops update's stepping and lets keys through.
    m_mode = mode >= eTransition::dropIn && mode <= eTransition::existOut ? mode : eTransition::none;
    // Entering a drop takes any key held from before, so only a key pressed during this drop acts
    // when it lands.
    if (holdsKeys())
        takeHeldKey();
}

void cPlayerSetupScreen::update()
{
    cMenuScreen::update();
    // At most one transition is stepped per frame.
    switch (m_mode) {
    case eTransition::dropIn: stepScreenIn(); break;
    case eTransition::leave: stepScreenOut(); break;
    case eTransition::newIn: stepPanelIn(panelNew); break;
    case eTransition::newOut: stepPanelOut(panelNew); break;
    case eTransition::deleteIn: stepPanelIn(panelDelete); break;
    case eTransition::deleteOut: stepPanelOut(panelDelete); break;
    case eTransition::existIn: stepPanelIn(panelExist); break;
    case eTransition::existOut: stepPanelOut(panelExist); break;
    default: break;
    }
}

bool cPlayerSetupScreen::drop(ePanel which)
{
    cSwingMotion& motion = m_motions[which];
    // A running value of 0 means the swing is over and the panel rests; a phase of 0 is set to 1
    // before swingWidget steps it.
    if (motion.running == 0.0f)
        return true;
    if (motion.phase == 0.0f)
        motion.phase = 1.0f;
    swingWidget(*m_panels[which], motion);
    return false;
}

bool cPlayerSetupScreen::rise(ePanel which)
{
    cPanel& panel = *m_panels[which];
    // Each call moves the panel by (0,-1) through moveWidget until its y is no longer below
    // m_hidden's, then sets it to m_hidden exactly, undoing any overshoot.
    if (panel.getPosition().y > m_hidden[which].y) {
        moveWidget(panel, cPoint(0.0f, -1.0f));
        return false;
    }
    panel.setPosition(m_hidden[which]);
    return true;
}

void cPlayerSetupScreen::stepScreenIn()
{
    // The page is shown and enabled on its first frame but kept inactive until the button panel
    // has landed, so nothing is clicked mid-drop.
    if (!(isVisible() && isEnabled())) {
        show();
        enable();
    }
    if (isActive())
        deactivate();
    if (!drop(panelButtons))
        return;
    // The mode must be none before the held key acts, since answer ignores any press while a
    // transition runs.
    setTransition(eTransition::none);
    activate();
    setRestingKeys(panelButtons);
    if (!m_mouseBound) {
        bindMouse(&cPlayerSetupScreen::onScroll, this);
        m_mouseBound = true;
    }
    actOnHeldKey(panelButtons);
}

void cPlayerSetupScreen::stepScreenOut()
{
    // Input goes on the first frame: the wheel is unbound and the page deactivated before the
    // button panel starts to rise.
    if (isActive()) {
        if (m_mouseBound) {
            unbindMouse(&cPlayerSetupScreen::onScroll, this);
            m_mouseBound = false;
        }
        deactivate();
    }
    if (!rise(panelButtons))
        return;
    setFinished(true);
    setTransition(eTransition::none);
    hide();
    disable();
}

void cPlayerSetupScreen::stepPanelIn(ePanel which)
{
    cPanel& panel = *m_panels[which];
    // As long as the panel counts as active, its controls and the button panel's are deactivated,
    // so nothing is clicked mid-drop.
    if (panel.isActive()) {
        m_panels[panelButtons]->deactivateControls();
        panel.deactivateControls();
    }
    if (!panel.isVisible()) {
        panel.show();
        panel.enable();
    }
    if (!drop(which))
        return;
    setRestingKeys(which);
    setTransition(eTransition::none);
    panel.updateChildren();
    // The delete question and the "exists" panel both land with the error sound; the new-player
    // panel lands silently.
    if (which != panelNew)
        playErrorSound();
    actOnHeldKey(which);
}

void cPlayerSetupScreen::stepPanelOut(ePanel which)
{
    cPanel& panel = *m_panels[which];
    // Both sets of controls stay inactive on every frame of the rise.
    m_panels[panelButtons]->deactivateControls();
    panel.deactivateControls();
    if (!rise(which))
        return;
    setTransition(eTransition::none);
    // Leaving the new-player panel always clears its box. A name found taken chains straight into
    // the "exists" panel's drop, which sets m_mode again.
    if (which == panelNew) {
        m_newEdit->setText(cWideString());
        if (m_typedNameExists) {
            m_typedNameExists = false;
            resetMotion(panelExist);
            setTransition(eTransition::existIn);
        }
    }
    panel.hide();
    panel.disable();
    // Creating may have opened the "exists" panel, which keeps the list inactive.
    if (m_mode == eTransition::none) {
        m_panels[panelButtons]->updateChildren();
        setRestingKeys(panelButtons);
    }
}

void cPlayerSetupScreen::setRestingKeys(ePanel which)
{
    switch (which) {
    case panelButtons: setKeyButtons(m_ok.get(), m_ok.get()); break;
    case panelDelete: setKeyButtons(m_deleteNo.get(), m_deleteNo.get()); break;
    case panelExist: setKeyButtons(m_existOk.get(), m_existOk.get()); break;
    // Escape goes to the box, which backs out (escapeNewPanel).
    case panelNew: setKeyButtons(m_newOk.get(), nullptr); break;
    // Any other value leaves Enter and Escape with no button.
    default: setKeyButtons(nullptr, nullptr); break;
    }
}

bool cPlayerSetupScreen::takesKeys() const
{
    return m_mode == eTransition::none && cMenuScreen::takesKeys();
}

bool cPlayerSetupScreen::holdsKeys() const
{
    // The rising modes are not listed, so a key pressed while something leaves is not kept.
    return m_mode == eTransition::dropIn || m_mode == eTransition::newIn || m_mode == eTransition::deleteIn ||
           m_mode == eTransition::existIn;
}

void cPlayerSetupScreen::actOnHeldKey(ePanel which)
{
    // The held key is taken in either case, so it acts at most once.
    const eKeyPress key = takeHeldKey();
    // On the new-player panel Escape is its box's: it backs out.
    if (which == panelNew && key == eKeyPress::escape)
        escapeNewPanel();
    else
        actOnKey(key);
}

void cPlayerSetupScreen::escapeNewPanel()
{
    // Ignored while anything moves, such as Escape during this panel's own drop.
    if (m_mode != eTransition::none)
        return;
    // An empty name creates nothing when the panel has risen, as OK with nothing typed.
    m_newEdit->setText(cWideString());
    setTransition(eTransition::newOut);
}

void cPlayerSetupScreen::answer(cExpandingButton* button)
{
    // A second press or key of the same frame finds the panel moving already.
    if (m_mode != eTransition::none)
        return;
    // OK makes the highlighted player current, saves, and leaves.
    if (button == m_ok.get()) {
        selectPlayer();
        reportSaveMoment(eSaveMoment::playerChosen);
        setFinished(true);
        setTransition(eTransition::leave);
    } else if (button == m_new.get()) {
        // Each panel gets a fresh motion and its words before its drop starts; NEW restores the
        // plain prompt that an earlier empty OK may have replaced.
        resetMotion(panelNew);
        m_newText->setString(m_newPrompt);
        setTransition(eTransition::newIn);
    } else if (button == m_newOk.get()) {
        // No name yet: the panel stays and says so, as the first page does.
        if (trimPlayerName(m_newEdit->getText()).str().empty()) {
            m_newEdit->setText(cWideString());
            if (!m_nameNeeded.empty())
                m_newText->setString(m_nameNeeded);
            playErrorSound();
            return;
        }
        // Saved before the panel rises: a close or kill meanwhile keeps the name.
        createPlayer();
        setTransition(eTransition::newOut);
    } else if (button == m_delete.get()) {
        resetMotion(panelDelete);
        // The question names the highlighted player as it is when DELETE is pressed.
        m_deleteName->setString(selectedName());
        setTransition(eTransition::deleteIn);
    } else if (button == m_deleteYes.get() || button == m_deleteNo.get()) {
        // Both answers start the rise; YES also deletes at once, while the question is still
        // rising.
        setTransition(eTransition::deleteOut);
        if (button == m_deleteYes.get())
            deletePlayer();
    } else if (button == m_existOk.get()) {
        setTransition(eTransition::existOut);
    }
}

void cPlayerSetupScreen::onScroll(int32_t code, int32_t value, void* context)
{
    // Static, so it can be bound as a plain callback; bindMouse passes this screen as context.
    auto* screen = static_cast<cPlayerSetupScreen*>(context);
    if (code != cInputManager::kMouseWheel || value == 0)
        return;
    // A visible small panel blocks the wheel, so the list scrolls only while the plain page shows.
    for (ePanel which : {panelNew, panelDelete, panelExist})
        if (screen->m_panels[which]->isVisible())
            return;
    // The highlighted name's profile index serves as its row. A positive wheel value moves to the
    // row above and a negative one to the row below, so row 2 becomes 1 or 3.
    const int32_t index = screen->findPlayer(screen->selectedName());
    screen->m_list->setSelected(value > 0 ? index - 1 : index + 1);
}
