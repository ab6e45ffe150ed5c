#pragma once
// The five rows of the main high-score table, names and scores; OK leaves.
#include "screens/cDropScreen.h"

#include <memory>
#include <vector>

class cExpandingButton;
class cPicture;
class cText;

class cHighscoreScreen : public cDropScreen {
public:
    static constexpr int32_t rowCount = 5;

    explicit cHighscoreScreen(cWidget* parent = nullptr);
    ~cHighscoreScreen() override;

    cText* getNameText(size_t row) const { return row < m_names.size() ? m_names[row].get() : nullptr; }
    cText* getScoreText(size_t row) const { return row < m_scores.size() ? m_scores[row].get() : nullptr; }
    cExpandingButton* getOkButton() const { return m_ok.get(); }
    // What a row is: a total as it stood when a day was won.
    cText* getNote() const { return m_note.get(); }

private:
    void fillRows(const cIniReader& ini);

    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_ok;
    std::unique_ptr<cText> m_note;
    std::vector<std::unique_ptr<cText>> m_names;
    std::vector<std::unique_ptr<cText>> m_scores;
    cPoint m_nameStart;
    cPoint m_scoreStart;
    float m_nameOffset = 0.0f;
    float m_scoreOffset = 0.0f;
};
