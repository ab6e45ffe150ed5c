/*
 * Finishes the loading the two end panels share, and shows a score along with the congratulation
 * it earns.
 */
#include "minigame/cMgEndPanel.h"

#include "screens/panelNumbers.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

#include <utility>

void cMgEndPanel::finishLoad(const cIniReader& ini, const cParts& parts, std::initializer_list<cSprite*> controls,
                             cHandler onButton)
{
    // The controls stay owned by the derived panel; only plain pointers to them are kept here.
    m_score = &parts.levelScore;
    m_close = &parts.button;
    m_picture = &parts.congratulationPicture;
    m_words = &parts.congratulationText;
    m_congratulations.load(ini, L"COMMON");
    for (cSprite* control : controls)
        arrangeControls(*control);
    m_close->setClickHandler(std::move(onButton));
    // The close button serves as both key buttons.
    setKeyButtons(m_close, m_close);
    setMutesStatusBar(true);
    // Runs last, once every control is arranged.
    placeAndHide();
}

void cMgEndPanel::showScore(int32_t score)
{
    // Needs finishLoad first, since these pointers are null until then.
    m_score->setString(panelNumber(score));
    m_congratulations.show(score, *m_picture, *m_words);
}
