#include "screens/cOptionsScreen.h"

#include "engine/core/cSettingsManager.h"
#include "engine/devices/cSoundManager.h"
#include "game/cPlayerProfile.h"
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
    return std::clamp(bar.getCurrent(), 0, 100);
}

void applyMusicVolume(int32_t volume)
{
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
    m_ok->setPressHandler(&cOptionsScreen::onButton);
    m_panel->arrangeControls(*m_ok);
    m_cancel->load(ini, L"BUTTON_CANCEL");
    setEscapeButton(m_cancel.get());
    m_cancel->setPressHandler(&cOptionsScreen::onButton);
    m_panel->arrangeControls(*m_cancel);
    m_fullscreen->load(ini, L"CHECKUTTON_FULLSCREEN");
    m_panel->arrangeControls(*m_fullscreen);
    m_savedFullscreen = readFullscreen();
    m_fullscreen->setChecked(m_savedFullscreen);

    const cPlayerProfile* profile = getPlayerProfile();
    m_music->load(ini, L"TRACKBAR_MUSIC");
    m_panel->arrangeControls(*m_music);
    m_savedMusic = profile ? profile->getMusicVolume() : 100;
    m_music->setCurrent(m_savedMusic);
    m_music->setChangeHandler(&cOptionsScreen::onTrackBar);
    m_sound->load(ini, L"TRACKBAR_SOUND");
    m_panel->arrangeControls(*m_sound);
    m_savedSound = profile ? profile->getSoundVolume() : 100;
    m_sound->setCurrent(m_savedSound);
    m_sound->setChangeHandler(&cOptionsScreen::onTrackBar);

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
    cDropScreen::setFinished(finished);
    if (finished)
        return;
    m_music->setCurrent(m_savedMusic);
    m_sound->setCurrent(m_savedSound);
    m_fullscreen->setChecked(m_savedFullscreen);
}

void cOptionsScreen::loadFullscreen()
{
    m_savedFullscreen = readFullscreen();
    m_fullscreen->setChecked(m_savedFullscreen);
}

void cOptionsScreen::onTrackBar(cTrackBar* trackBar)
{
    auto* screen = static_cast<cOptionsScreen*>(trackBar->getParent());
    if (trackBar == screen->m_music.get())
        applyMusicVolume(volumeOf(*trackBar));
    else if (trackBar == screen->m_sound.get())
        applySoundVolume(volumeOf(*trackBar));
}

void cOptionsScreen::onButton(cExpandingButton* button)
{
    auto* screen = static_cast<cOptionsScreen*>(button->getParent());
    if (button == screen->m_ok.get()) {
        screen->m_savedMusic = volumeOf(*screen->m_music);
        applyMusicVolume(screen->m_savedMusic);
        screen->m_savedSound = volumeOf(*screen->m_sound);
        applySoundVolume(screen->m_savedSound);
        const bool fullscreen = screen->m_fullscreen->isChecked();
        if (fullscreen != screen->m_savedFullscreen) {
            switchFullscreen(fullscreen);
            screen->m_savedFullscreen = fullscreen;
        }
    } else if (button == screen->m_cancel.get()) {
        applyMusicVolume(screen->m_savedMusic);
        applySoundVolume(screen->m_savedSound);
    } else {
        return;
    }
    screen->setTransition(transitionLeave);
    screen->setFinished(true);
}
