/*
 * Reads four congratulation texts and pictures and up to three score thresholds from one config
 * section, then picks and shows the congratulation a score earns.
 */
#include "minigame/cMgCongratulations.h"

#include "engine/config/cConfigSection.h"
#include "ui/cPicture.h"
#include "ui/cText.h"

void cMgCongratulations::load(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection keys(ini, section);
    // Keys run from 1 to 4. Only 2 to 4 have thresholds, which are stored at index k - 2.
    for (int32_t k = 1; k <= 4; ++k) {
        m_texts[k - 1] = keys.text(numberedKey("congratulation_", k));
        m_pictures[k - 1] = keys.name(numberedKey("texture_congratulation_", k));
        if (k >= 2) {
            const cNarrowString key = numberedKey("score_congratulation_", k);
            int32_t threshold = 0;
            // Cleared first so that a reload without the key drops an earlier threshold.
            m_thresholds[k - 2].reset();
            // A value read in part keeps its leading number, as everywhere.
            if (keys.has(key)) {
                keys.get(key, threshold);
                m_thresholds[k - 2] = threshold;
            }
        }
    }
}

int32_t cMgCongratulations::choose(int32_t score) const
{
    // Tries 4 down to 2 and returns the first threshold the score reaches. With thresholds 100,
    // 200 and 300, a score of 250 gives 3.
    for (int32_t k = 4; k >= 2; --k)
        if (m_thresholds[k - 2] && score >= *m_thresholds[k - 2])
            return k;
    return 1;
}

void cMgCongratulations::show(int32_t score, cPicture& picture, cText& text) const
{
    const int32_t k = choose(score);
    picture.setTexture(0, m_pictures[k - 1]);
    text.setString(m_texts[k - 1]);
}
