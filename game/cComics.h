#pragma once
// A picture story between parts of the game: pages shown one at a time, a
// "next" button, a fade out after the last page. Escape and Enter turn the
// page as the button does.
#include "engine/base/cPoint.h"
#include "ui/cMenuScreen.h"

#include <memory>
#include <vector>

class cExpandingButton;
class cIniReader;
class cPicture;

class cComics : public cMenuScreen {
public:
    // Reads section "COMICS_<number>" of "Config/comics.ini", which must be loaded.
    cComics(cWidget* owner, int32_t number);
    ~cComics() override;

    void loadPage(const cIniReader& ini, const cWideString& section);
    void nextPage();
    // From the end of the fade-in until the fade-out starts.
    bool takesEscape() const override;
    void onEscape() override;
    bool takesEnter() const override { return takesEscape(); }
    void onEnterKey() override { onEscape(); }
    const std::vector<cNarrowString>& getPictureList() const { return m_pagePictures; }

    int32_t getNumber() const { return m_number; }
    int32_t getPageCount() const { return m_pageCount; }
    int32_t getPage() const { return m_page; }
    cPicture* getPicture() const { return m_picture.get(); }
    cExpandingButton* getNextButton() const { return m_nextButton.get(); }

private:
    std::vector<cNarrowString> m_pagePictures;
    std::vector<cPoint> m_pagePositions;
    int32_t m_number;
    int32_t m_pageCount = 0;
    int32_t m_page = 0;
    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cExpandingButton> m_nextButton;
};
