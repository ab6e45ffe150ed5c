#pragma once
// An escape panel that offers going back (CONTINUE) or leaving for the main
// menu (MENU) under a title, built from one configuration file. tBase is the
// panel family it belongs to, which keeps its own way of closing and of
// reporting the choice; each opening replays the whole drop. The kinds hide
// and disable themselves on destruction, while their own hooks still run.
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cPicture.h"

#include <memory>
#include <utility>

template <class tBase>
class cEscChoicePanel : public tBase {
public:
    void onShow() override
    {
        this->resetSlide();
        tBase::onShow();
    }

    cPicture* getTitle() const { return m_title.get(); }
    cExpandingButton* getContinueButton() const { return m_continue.get(); }
    cExpandingButton* getMenuButton() const { return m_menu.get(); }

protected:
    // The family's own arguments follow the file's name.
    template <class... tBaseArgs>
    explicit cEscChoicePanel(const char* configFile, tBaseArgs&&... baseArgs)
        : tBase(std::forward<tBaseArgs>(baseArgs)...),
          m_title(std::make_unique<cPicture>(this)),
          m_continue(std::make_unique<cExpandingButton>(this)),
          m_menu(std::make_unique<cExpandingButton>(this))
    {
        const cIniReader& ini = screenConfig(configFile);
        this->load(ini, L"COMMON");
        m_title->load(ini, L"PICTURE_TITLE");
        m_continue->load(ini, L"BUTTON_CONTINUE");
        m_menu->load(ini, L"BUTTON_MENU");
        for (cDrawable* control : {static_cast<cDrawable*>(m_title.get()), static_cast<cDrawable*>(m_continue.get()),
                                   static_cast<cDrawable*>(m_menu.get())})
            this->arrangeControls(*control);
        this->placeAndHide();
    }

private:
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_continue;
    std::unique_ptr<cExpandingButton> m_menu;
};
