/*
 * Builds the options page from one configuration file and keeps its three settings in step with
 * the profile and the sound mixer. The two sliders apply their volume on every change through the
 * helpers below, while the m_saved fields hold the values last kept, so cancelling and
 * setFinished(false) can put the volumes and controls back. OK copies the sliders into those
 * fields, switches the display only when the check box differs from the kept value, and reports a
 * save moment before the page leaves.
 */
#include "screens/cOptionsScreen.h"

#include "engine/settings/cSettingsManager.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveOwner.h"
#include "game/displayMode.h"
#include "screens/screenConfig.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTrackBar.h"

#include <algorithm>

namespace {

// Whatever range the sliders are given, the profile and the mixer take 0..100.
int32_t volumeOf(const cTrackBar& bar)
{
    // A bar standing at 120 gives 100 and one at -5 gives 0.
    return std::clamp(bar.getCurrent(), 0, 100);
}

void applyMusicVolume(int32_t volume)
{
    // The profile and the mixer are each skipped on their own when their getter returns null.
    if (cPlayerProfile* profile = getPlayerProfile())
        profile->setMusicVolume(volume);
    if (cSoundManager* sound = getSoundManager())
        sound->setMusicVolume(volume);
}

void applySoundVolume(int32_t volume)
{
    if (cPlayerProfile* profile = getPlayerProfile())
        profile->setSoundVolume(volume);
    if (cSoundManager* sound = getSoundManager())
        sound->setSoundVolume(volume);
}

} // namespace

cOptionsScreen::cOptionsScreen(cWidget* parent)
    : cDropScreen(parent),
      m_panel(std::make_unique<cPanel>(this)),
      m_title(std::make_unique<cPicture>(this)),
      m_musicLabel(std::make_unique<cText>(this)),
      m_soundLabel(std::make_unique<cText>(this)),
      m_ok(std::make_unique<cExpandingButton>(this)),
      m_cancel(std::make_unique<cExpandingButton>(this)),
      m_fullscreen(std::make_unique<cCheckButton>(this)),
      m_music(std::make_unique<cTrackBar>(this)),
      m_sound(std::make_unique<cTrackBar>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_options_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_panel->load(ini, L"PANEL_BUTTONS");
    m_ok->load(ini, L"BUTTON_OK");
    m_ok->setPressHandler([this] { close(true); });
    m_panel->arrangeControls(*m_ok);
    m_cancel->load(ini, L"BUTTON_CANCEL");
    // Escape presses CANCEL and Enter presses OK.
    setEscapeButton(m_cancel.get());
    setEnterButton(m_ok.get());
    m_cancel->setPressHandler([this] { close(false); });
    m_panel->arrangeControls(*m_cancel);
    m_fullscreen->load(ini, L"CHECKUTTON_FULLSCREEN");
    m_panel->arrangeControls(*m_fullscreen);
    // These saved values are what CANCEL and setFinished(false) restore.
    m_savedFullscreen = readFullscreen();
    m_fullscreen->setChecked(m_savedFullscreen);

    const cPlayerProfile* profile = getPlayerProfile();
    m_music->load(ini, L"TRACKBAR_MUSIC");
    m_panel->arrangeControls(*m_music);
    // Without a profile both volumes open at 100.
    m_savedMusic = profile ? profile->getMusicVolume() : 100;
    m_music->setCurrent(m_savedMusic);
    // The volume changes as the slider moves, before OK or CANCEL.
    m_music->setChangeHandler([this] { applyMusicVolume(volumeOf(*m_music)); });
    m_sound->load(ini, L"TRACKBAR_SOUND");
    m_panel->arrangeControls(*m_sound);
    m_savedSound = profile ? profile->getSoundVolume() : 100;
    m_sound->setCurrent(m_savedSound);
    m_sound->setChangeHandler([this] { applySoundVolume(volumeOf(*m_sound)); });

    m_title->load(ini, L"TITLE");
    m_panel->arrangeControls(*m_title);
    m_musicLabel->load(ini, L"TEXT_MUSIC_VOL");
    m_panel->arrangeControls(*m_musicLabel);
    m_soundLabel->load(ini, L"TEXT_SOUND_VOL");
    m_panel->arrangeControls(*m_soundLabel);
    // The sliders still keep the volumes for a later run with a device.
    if (cSoundManager* sound = getSoundManager(); sound && sound->getDevice().isSilent()) {
        m_soundOff = std::make_unique<cText>(this);
        m_soundOff->load(ini, L"TEXT_SOUND_OFF");
        m_panel->arrangeControls(*m_soundOff);
    }
    // The panel is placed after every control, the optional notice included, has been arranged on
    // it.
    placePanel(*m_panel);
    deactivate();
}

cOptionsScreen::~cOptionsScreen()
{
    hide();
    disable();
}

void cOptionsScreen::setFinished(bool finished)
{
    // The base class runs first, and only clearing the flag resets the controls.
    cDropScreen::setFinished(finished);
    if (finished)
        return;
    m_music->setCurrent(m_savedMusic);
    m_sound->setCurrent(m_savedSound);
    m_fullscreen->setChecked(m_savedFullscreen);
}

void cOptionsScreen::loadFullscreen()
{
    // The value read again replaces the kept one, so a later CANCEL restores it.
    m_savedFullscreen = readFullscreen();
    m_fullscreen->setChecked(m_savedFullscreen);
}

void cOptionsScreen::close(bool keep)
{
    if (keep) {
        // The clamped slider value becomes the kept one and is pushed to profile and mixer.
        m_savedMusic = volumeOf(*m_music);
        applyMusicVolume(m_savedMusic);
        m_savedSound = volumeOf(*m_sound);
        applySoundVolume(m_savedSound);
        const bool fullscreen = m_fullscreen->isChecked();
        // The display is switched only when the box differs from the kept setting.
        if (fullscreen != m_savedFullscreen) {
            switchFullscreen(fullscreen);
            m_savedFullscreen = fullscreen;
        }
        reportSaveMoment(eSaveMoment::optionsKept);
    } else {
        // Cancelling undoes any live slider changes by applying the kept volumes again.
        applyMusicVolume(m_savedMusic);
        applySoundVolume(m_savedSound);
    }
    // Both paths leave the same way, with the leave transition and the finished flag set.
    setTransition(eTransition::leave);
    setFinished(true);
}
