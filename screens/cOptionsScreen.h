#pragma once
// Full screen on or off and the music and sound volumes. The volumes act while
// the sliders move; OK keeps them and a changed full-screen setting, and has
// both written at once; CANCEL puts the volumes back to what they were when the page opened. Without
// a sound device a notice under the sliders says that the game is silent.
#include "screens/cDropScreen.h"

#include <memory>

class cCheckButton;
class cExpandingButton;
class cPicture;
class cText;
class cTrackBar;

class cOptionsScreen : public cDropScreen {
public:
    explicit cOptionsScreen(cWidget* parent = nullptr);
    ~cOptionsScreen() override;

    // Clearing the flag also puts the controls back to the kept values.
    void setFinished(bool finished) override;
    // The "fullscreen" setting read again into the check button.
    void loadFullscreen();

    cExpandingButton* getOkButton() const { return m_ok.get(); }
    cExpandingButton* getCancelButton() const { return m_cancel.get(); }
    cCheckButton* getFullscreenButton() const { return m_fullscreen.get(); }
    cTrackBar* getMusicBar() const { return m_music.get(); }
    cTrackBar* getSoundBar() const { return m_sound.get(); }
    // Null while a sound device plays.
    cText* getSoundOffNotice() const { return m_soundOff.get(); }

protected:
    bool finishesAfterLeave() const override { return false; }

private:
    // OK keeps the settings shown, CANCEL puts back those the page opened with.
    void close(bool keep);

    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cText> m_musicLabel;
    std::unique_ptr<cText> m_soundLabel;
    std::unique_ptr<cExpandingButton> m_ok;
    std::unique_ptr<cExpandingButton> m_cancel;
    std::unique_ptr<cCheckButton> m_fullscreen;
    std::unique_ptr<cTrackBar> m_music;
    std::unique_ptr<cTrackBar> m_sound;
    std::unique_ptr<cText> m_soundOff;
    int32_t m_savedMusic = 0;
    int32_t m_savedSound = 0;
    bool m_savedFullscreen = false;
};
