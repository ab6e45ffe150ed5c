#pragma once
// Pages of help pictures, turned with FORWARD and BACKWARD; OK leaves.
#include "screens/cDropScreen.h"

#include <memory>
#include <vector>

class cExpandingButton;
class cPicture;

class cHelpScreen : public cDropScreen {
public:
    explicit cHelpScreen(cWidget* parent = nullptr);
    ~cHelpScreen() override;

    // A page outside the list keeps the current one; the buttons follow either way.
    void showPage(int32_t page);
    int32_t getPage() const { return m_page; }
    int32_t getPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    cPicture* getPagePicture() const { return m_picture.get(); }
    cExpandingButton* getOkButton() const { return m_ok.get(); }
    cExpandingButton* getForwardButton() const { return m_forward.get(); }
    cExpandingButton* getBackwardButton() const { return m_backward.get(); }

private:
    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cExpandingButton> m_ok;
    std::unique_ptr<cExpandingButton> m_forward;
    std::unique_ptr<cExpandingButton> m_backward;
    int32_t m_page = 0;
    std::vector<cNarrowString> m_pages;
};
