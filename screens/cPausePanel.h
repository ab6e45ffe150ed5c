#pragma once
// A pause panel over a level, the shop or the minigame: a title and a row of
// buttons, each one choice, built from one configuration file. The first
// choice stands: a panel that rises keeps the choice it rises with, and once
// it is out of view its owner's follow-up hears that choice. Escape, and
// Enter, are RESUME while the panel rests without a choice; a panel that says
// so takes them during its drop as well, any other holds them for its
// landing. Each opening replays the whole drop. The
// kinds hide and disable themselves on destruction, while their hooks run.
#include "screens/pauseChoice.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cKeyButtons.h"
#include "ui/cPicture.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class tFamily>
class cPausePanel : public tFamily {
public:
    // A new showing starts without a choice.
    void onShow() override
    {
        m_choice = ePauseChoice::none;
        this->resetSlide();
        tFamily::onShow();
    }
    bool takesEscape() const override
    {
        const bool resting = this->isActive() && !this->getStep();
        return this->isVisible() && this->isEnabled() && m_choice == ePauseChoice::none && !this->isLeaving() &&
               (resting || m_escapeWhileDropping || this->isDropping());
    }
    void onEscape() override
    {
        if (this->isDropping() && !m_escapeWhileDropping)
            this->holdKey(eKeyPress::escape);
        else
            choose(ePauseChoice::resume);
    }
    // Back to the game is the default as well.
    bool takesEnter() const override { return takesEscape(); }
    void onEnterKey() override { onEscape(); }

    ePauseChoice getChoice() const { return m_choice; }
    cPicture* getTitle() const { return m_title.get(); }
    // The button of that choice, null when the panel has none.
    cExpandingButton* getButton(ePauseChoice choice) const
    {
        for (const auto& entry : m_buttons)
            if (entry.choice == choice)
                return entry.button.get();
        return nullptr;
    }

protected:
    struct cButtonSpec {
        const wchar_t* section;
        ePauseChoice choice;
    };
    // How a panel's buttons and the Escape key act.
    struct cManner {
        // The press chooses, else the click (a press and release over it).
        bool choosesOnPress;
        // Escape sends the dropping panel back as well.
        bool escapeWhileDropping;
    };

    // The family's own arguments follow the file, the title's section, the
    // buttons, the manner and the owner's follow-up.
    template <class... tFamilyArgs>
    cPausePanel(const char* configFile, const wchar_t* titleSection, std::initializer_list<cButtonSpec> buttons,
                cManner manner, cPauseFollowUp onClosed, tFamilyArgs&&... familyArgs)
        : tFamily(std::forward<tFamilyArgs>(familyArgs)...),
          m_title(std::make_unique<cPicture>(this)),
          m_onClosed(std::move(onClosed)),
          m_escapeWhileDropping(manner.escapeWhileDropping)
    {
        for (const cButtonSpec& spec : buttons)
            m_buttons.push_back({std::make_unique<cExpandingButton>(this), spec.choice});
        const cIniReader& ini = screenConfig(configFile);
        this->load(ini, L"COMMON");
        m_title->load(ini, titleSection);
        auto spec = buttons.begin();
        for (cButtonEntry& entry : m_buttons) {
            entry.button->load(ini, (spec++)->section);
            auto choose = [this, choice = entry.choice] { this->choose(choice); };
            manner.choosesOnPress ? entry.button->setPressHandler(choose) : entry.button->setClickHandler(choose);
        }
        this->arrangeControls(*m_title);
        for (cButtonEntry& entry : m_buttons)
            this->arrangeControls(*entry.button);
        this->placeAndHide();
    }

private:
    struct cButtonEntry {
        std::unique_ptr<cExpandingButton> button;
        ePauseChoice choice;
    };

    void choose(ePauseChoice choice)
    {
        if (m_choice != ePauseChoice::none || this->isLeaving())
            return;
        m_choice = choice;
        this->leave([this, choice] {
            if (m_onClosed)
                m_onClosed(choice);
        });
    }

    std::unique_ptr<cPicture> m_title;
    std::vector<cButtonEntry> m_buttons;
    ePauseChoice m_choice = ePauseChoice::none;
    cPauseFollowUp m_onClosed;
    bool m_escapeWhileDropping;
};
