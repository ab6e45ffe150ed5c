/*
 * Builds the start panel's five controls up front and fills them on the first load. The layout
 * comes from the panel's own ini, then the paragraphs, picture and picture position come from the
 * mode's section of the given document, if that section exists. The button's click asks the panel
 * to close, which the scene sees through consumeClosed once the panel has risen. A control left
 * without text or texture is hidden when the panel shows.
 */
#include "minigame/cMgStartPanel.h"

#include "engine/config/cIniReader.h"
#include "screens/screenConfig.h"
#include "screens/startParagraph.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

#include <optional>

cMgStartPanel::cMgStartPanel(cWidget* parent, cMgPanelOwner& owner)
    : cMgPanel(parent, owner),
      m_title(std::make_unique<cPicture>(this)),
      m_description1(std::make_unique<cText>(this)),
      m_picture(std::make_unique<cPicture>(this)),
      m_description2(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this))
{
    // The start panel is one of the panels that switch the status bar off while up.
    setMutesStatusBar(true);
}

cMgStartPanel::~cMgStartPanel() = default;

void cMgStartPanel::load(const cIniReader& document, const cWideString& section)
{
    // Once the first load has placed the panel, any later call returns here, texts included.
    if (isPlaced())
        return;
    const cIniReader& ini = screenConfig("Config/mg_start_panel.ini");
    cMgPanel::load(ini, L"COMMON");
    m_title->load(ini, L"TITLE");
    m_description1->load(ini, L"DESCRIPTION_1");
    m_picture->load(ini, L"PICTURE");
    m_description2->load(ini, L"DESCRIPTION_2");
    m_button->load(ini, L"BUTTON");

    std::optional<cConfigSection> texts;
    // Without the section, texts stays empty, and the picture name and position below keep their
    // defaults.
    if (document.hasSection(section))
        texts.emplace(document, section);
    applyStartParagraph(*m_description1, texts, 1);
    m_description1->setShown(!m_description1->getString().str().empty());
    applyStartParagraph(*m_description2, texts, 2);
    cNarrowString picture;
    cPoint position;
    if (texts) {
        texts->getWord("picture", picture);
        texts->get("position", position);
    }
    // onShow hides the picture when this name is empty.
    m_picture->setTexture(0, picture);
    m_picture->setPosition(position);

    for (cSprite* control : {static_cast<cSprite*>(m_title.get()), static_cast<cSprite*>(m_description1.get()),
                             static_cast<cSprite*>(m_picture.get()), static_cast<cSprite*>(m_description2.get()),
                             static_cast<cSprite*>(m_button.get())})
        arrangeControls(*control);
    m_button->setClickHandler([this] { requestClose(true); });
    // The panel's one way on, for Enter and Escape alike, as the level's start panel.
    setKeyButtons(m_button.get(), m_button.get());
    placeAndHide();
}

void cMgStartPanel::onShow()
{
    cMgPanel::onShow();
    // Before the first load the panel is not placed and nothing is shown or hidden.
    if (!isPlaced())
        return;
    m_description1->setShown(!m_description1->getString().str().empty());
    m_description2->setShown(!m_description2->getString().str().empty());
    m_picture->setShown(!m_picture->getTexture(0).str().empty());
}
