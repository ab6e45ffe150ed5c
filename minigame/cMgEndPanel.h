#pragma once
// What the minigame's two end panels share: the game's score with a
// congratulation chosen by it, one button that closes the panel (as Escape and
// Enter do once it rests; the result stays 0), and the status bar muted while
// the panel is up. Each panel owns its controls, made and loaded in its own
// order, and hands them here once they are loaded.
#include "minigame/cMgCongratulations.h"
#include "minigame/cMgPanel.h"
#include "ui/cHandler.h"

#include <cstdint>
#include <initializer_list>

class cExpandingButton;
class cIniReader;
class cPicture;
class cSprite;
class cText;

class cMgEndPanel : public cMgPanel {
public:
    cText* getLevelScoreText() const { return m_score; }
    cExpandingButton* getButton() const { return m_close; }
    cPicture* getCongratulationPicture() const { return m_picture; }
    cText* getCongratulationText() const { return m_words; }
    const cMgCongratulations& getCongratulations() const { return m_congratulations; }

protected:
    struct cParts {
        cText& levelScore;
        cExpandingButton& button;
        cPicture& congratulationPicture;
        cText& congratulationText;
    };

    using cMgPanel::cMgPanel;

    // With the panel and every control loaded from ini: the congratulations
    // from its COMMON section, the controls arranged in the order given, the
    // button and the keys, then the panel placed above the screen.
    void finishLoad(const cIniReader& ini, const cParts& parts, std::initializer_list<cSprite*> controls,
                    cHandler onButton);
    // The score as a decimal number, and the congratulation it reaches.
    void showScore(int32_t score);

private:
    // The panel's own controls, as finishLoad was given them.
    cText* m_score = nullptr;
    cExpandingButton* m_close = nullptr;
    cPicture* m_picture = nullptr;
    cText* m_words = nullptr;
    cMgCongratulations m_congratulations;
};
