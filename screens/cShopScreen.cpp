/*
 * Runs one shop visit: it builds an item for each catalogue offer and a list button for each
 * sellable step, pages the list by scrolling, and sells the selected step through the cash. Each
 * frame, update drives the page scroll, the hover hint and a step pointer that fades in at the
 * start and fades out on finish or menu. Every change of page, selection or cash is followed by
 * refreshButtons, so that the buy, finish and paging buttons match the new state. m_finished marks
 * a completed fade-out, with m_result already set by finish or onPauseClosed.
 */
#include "screens/cShopScreen.h"

#include "engine/config/cConfigSection.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "game/cPlayerProfile.h"
#include "screens/cShopButton.h"
#include "screens/cShopCash.h"
#include "screens/cShopEscPanel.h"
#include "screens/cShopItem.h"
#include "screens/pageButtons.h"
#include "screens/screenConfig.h"
#include "screens/shopCatalogue.h"
#include "screens/shopPaging.h"
#include "screens/shopStep.h"
#include "ui/cHintCloud.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <cwctype>
#include <string>

namespace {

const char* const shopFile = "Config/shop.ini";

// The first word of the value.
cWideString firstWord(const cWideString& value)
{
    // Leading spaces are skipped and the word stops at the next space, so "  Page of" gives
    // "Page".
    const std::wstring& text = value.str();
    size_t start = 0;
    while (start < text.size() && std::iswspace(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !std::iswspace(text[end]))
        ++end;
    return cWideString(text.substr(start, end - start));
}

cWideString priceText(int32_t price)
{
    // Formats 1500 as $1500, with no digit grouping.
    return cWideString(L"$" + std::to_wstring(price));
}

} // namespace

cShopScreen::cShopScreen(cWidget* parent) : cObject(parent)
{
    cPlayerProfile* profile = getPlayerProfile();
    // Construction needs the profile for the world, the levels and the cash; without one it
    // throws.
    if (!profile)
        throw "Player profile is not created.";
    // Hidden and disabled while the children are made and configured; it is shown and enabled at
    // the end.
    hide();
    disable();
    m_buy = std::make_unique<cTextButton>(this);
    m_finish = std::make_unique<cTextButton>(this);
    m_menu = std::make_unique<cTextButton>(this);
    m_forward = std::make_unique<cTextButton>(this);
    m_backward = std::make_unique<cTextButton>(this);
    m_cashText = std::make_unique<cText>(this);
    m_pageText = std::make_unique<cText>(this);
    m_background = std::make_unique<cPicture>(this);
    m_everythingSold = std::make_unique<cPicture>(this);
    m_list = std::make_unique<cPicture>(this);
    m_itemHint = std::make_unique<cHintCloud>(this);
    // The panel reports its choice through onPauseClosed.
    m_escPanel = std::make_unique<cShopEscPanel>(this, [this](ePauseChoice choice) { onPauseClosed(choice); });
    m_world = profile->getWorld();
    m_cash = std::make_unique<cShopCash>(*profile);
    // The shop hint exists only in world 1 at the hint level; loadConfig and the fades test the
    // pointer.
    if (m_world == 1 && profile->getLevel() == hintLevel)
        m_shopHint = std::make_unique<cHintCloud>(this);

    loadConfig(screenConfig(shopFile), cWideString(L"COMMON"));

    // Starts inactive at fade 0; fadeInStep activates it once the fade reaches 255.
    deactivate();
    if (cGraphics* graphics = getGraphics())
        graphics->setFade(0.0f);
    m_step = &cShopScreen::fadeInStep;
    show();
    enable();
    setLogicPaused(false);
}

cShopScreen::~cShopScreen()
{
    hide();
    disable();
    // The buttons point at the items: they go first.
    m_selected = nullptr;
    m_hintedItem = nullptr;
    m_buttons.clear();
    m_items.clear();
}

void cShopScreen::loadConfig(const cIniReader& ini, const cWideString& section)
{
    cWidget::readKeys(cConfigSection(ini, section));
    if (m_shopHint) {
        const cConfigSection hint(ini, cWideString(L"SHOP_HINT_1"));
        // -1000 in both axes marks a missing cloud_size, and the cloud is then fitted to its text.
        cPoint size(-1000.0f, -1000.0f);
        cPoint position;
        hint.get("cloud_size", size);
        hint.get("cloud_position", position);
        m_shopHint->setString(hint.text("cloud_text"));
        m_shopHint->applyLayoutSpec(hint.name("cloud_layout"));
        m_shopHint->setPosition(position);
        if (size.x == -1000.0f && size.y == -1000.0f)
            m_shopHint->fitToText();
        else
            m_shopHint->setContentSize(size);
        m_shopHint->hide();
    }

    m_background->load(ini, section);
    m_everythingSold->load(ini, cWideString(L"EVERYTHING_SOLD"));
    m_list->load(ini, cWideString(L"LIST_BUTTONS"));
    const cConfigSection list(ini, cWideString(L"LIST_BUTTONS"));
    list.get("size", m_listSize);
    list.get("speed_scroll", m_scrollSpeed);
    list.get("num_buttons_visible", m_perPage);

    // Each button's section and handler; the lambda captures the member pointer, so a click calls
    // that handler on this shop.
    const struct {
        cTextButton* button;
        const wchar_t* section;
        void (cShopScreen::*handler)();
    } buttons[] = {
        {m_forward.get(), L"BUTTON_FORWARD", &cShopScreen::pageForward},
        {m_backward.get(), L"BUTTON_BACKWARD", &cShopScreen::pageBackward},
        {m_buy.get(), L"BUTTON_BUY", &cShopScreen::buySelected},
        {m_finish.get(), L"BUTTON_FINISH", &cShopScreen::finish},
        {m_menu.get(), L"BUTTON_MENU", &cShopScreen::openMenu},
    };
    for (const auto& entry : buttons) {
        entry.button->load(ini, cWideString(entry.section));
        entry.button->setClickHandler([this, handler = entry.handler] { (this->*handler)(); });
    }

    // m_keys is given the finish and menu buttons, which onEnterKey and onEscape press through it.
    m_keys.set(m_finish.get(), m_menu.get());
    cConfigSection(ini, cWideString(L"SHOP_BUTTON")).get("size", m_buttonSize);
    m_firstButton = m_list->getPosition();
    // Places the first button's centre half a button plus 4 inside the list's edge: a list 400
    // high at centre y 300, with buttons 50 high, gives 300 - (200 - 25 - 4) = 129.
    m_firstButton.y -= m_listSize.y / 2.0f - m_buttonSize.y / 2.0f - 4.0f;
    cConfigSection(ini, cWideString(L"PREVIEW_SCREEN")).get("position", m_previewOffset);

    // Needs the preview offset and the button geometry read above, since items and buttons are
    // placed with them.
    for (std::string_view object : shopObjects(m_world))
        buildItems(object);
    // The everything-sold picture stays shown only when no button was made.
    if (!m_buttons.empty()) {
        m_everythingSold->hide();
        m_everythingSold->disable();
    }

    const cConfigSection pages(ini, cWideString(L"TEXT_PAGES"));
    m_pageText->load(ini, cWideString(L"TEXT_PAGES"));
    m_pagesWord = firstWord(pages.text("string_pages"));
    m_ofWord = firstWord(pages.text("string_of"));
    updatePageText();
    const cConfigSection cash(ini, cWideString(L"TEXT_CASH"));
    cash.get("num_digits", m_digits);
    m_cashText->load(ini, cWideString(L"TEXT_CASH"));
    // The loaded string is kept as the prefix that shopCashText combines with the amount.
    m_cashPrefix = m_cashText->getString();
    updateCashText();
    updateAffordability();
}

void cShopScreen::buildItems(std::string_view object)
{
    cResourceManager* resources = getResourceManager();
    const cNarrowString file = shopObjectsFile(m_world);
    // A missing catalogue leaves this object out with a log line instead of failing the screen.
    if (!resources || !resources->isLoaded(file)) {
        gameLog(
            cNarrowString("Shop catalogue " + file.str() + " is missing; " + std::string(object) + " is not offered"));
        return;
    }
    const cIniReader& catalogue = *resources->getIniFile(file);
    cPlayerProfile* profile = getPlayerProfile();
    int32_t current = 0;
    int32_t highest = 0;
    if (profile)
        readUpgradeLevels(*profile, object, current, highest);
    std::wstring section;
    // Same upper-casing as the item's section name, so the interior flag can be read before any
    // item exists.
    for (char c : object)
        section += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    bool interior = false;
    cConfigSection(catalogue, cWideString(section)).get("interior", interior);
    for (const cShopOffer& offer : shopOffers(current, highest, interior)) {
        auto item = std::make_unique<cShopItem>(this);
        item->configure(catalogue, m_world, object, offer.level, offer.next, m_previewOffset);
        cShopItem* made = item.get();
        m_items.push_back(std::move(item));
        // An offer with next 0 appears in the preview but gets no button.
        if (offer.next == 0)
            continue;
        // A step that cannot be sold keeps the steps after it off the list too.
        if (!made->hasStep())
            break;
        createButton(made->getTitle(), priceText(made->getPrice()), made);
    }
    refreshButtons();
}

void cShopScreen::createButton(const cWideString& top, const cWideString& bottom, cShopItem* item)
{
    // The shop acts as the button's list, answering its area and idle tests.
    auto button = std::make_unique<cShopButton>(this, *this);
    button->setItem(item);
    button->load(screenConfig(shopFile), cWideString(L"SHOP_BUTTON"));
    // Buttons stack one button height apart in creation order, so the third sits at the first
    // slot's y plus 2 heights.
    button->setPosition({m_firstButton.x, m_firstButton.y + static_cast<float>(m_buttons.size()) * m_buttonSize.y});
    // Selection goes through select, which keeps only one button selected.
    button->setSelectHandler([this, chosen = button.get()] { select(chosen); });
    button->setTopText(top);
    button->setBottomText(bottom);
    m_buttons.push_back(std::move(button));
    refreshButtons();
}

bool cShopScreen::isInListArea(const cPoint& point) const
{
    // Inclusive bounds around the list picture's position, taken as its centre.
    const cPoint& centre = m_list->getPosition();
    return point.x >= centre.x - m_listSize.x / 2.0f && point.x <= centre.x + m_listSize.x / 2.0f &&
           point.y >= centre.y - m_listSize.y / 2.0f && point.y <= centre.y + m_listSize.y / 2.0f;
}

int32_t cShopScreen::getCash() const
{
    return m_cash->get();
}

void cShopScreen::addDebugCash()
{
    // A cash change needs the text, the buy button and the price font of each unselected button
    // redone.
    m_cash->addDebugCash();
    updateCashText();
    refreshButtons();
    updateAffordability();
}

bool cShopScreen::onDeveloperCode(const std::string& code)
{
    // Only the code "M" is taken; any other code is left to the caller by returning false.
    if (code != "M")
        return false;
    addDebugCash();
    return true;
}

int32_t cShopScreen::getPageCount() const
{
    return shopPageCount(static_cast<int32_t>(m_buttons.size()), m_perPage);
}

void cShopScreen::refreshButtons()
{
    enablePageButtons(*m_forward, *m_backward, m_page, getPageCount());
    // While a page scrolls, the selection is dropped and finish and paging are deactivated; they
    // come back when the scroll ends.
    if (m_scrolling) {
        if (m_selected)
            m_selected->deselect();
        m_selected = nullptr;
        for (cTextButton* button : {m_finish.get(), m_forward.get(), m_backward.get()})
            button->deactivate();
    } else {
        for (cTextButton* button : {m_finish.get(), m_forward.get(), m_backward.get()})
            button->activate();
    }
    // Buy needs a selected button whose price the cash covers.
    if (m_selected && m_selected->getItem() && m_cash->canAfford(m_selected->getItem()->getPrice()))
        m_buy->enable();
    else
        m_buy->disable();
}

void cShopScreen::updateCashText()
{
    m_cashText->setString(shopCashText(m_cashPrefix, m_cash->get(), m_digits));
}

void cShopScreen::updateAffordability()
{
    // The selected button is skipped, so its price font is left as it is.
    for (const auto& button : m_buttons)
        if (button.get() != m_selected)
            button->setCash(m_cash->get());
}

void cShopScreen::updatePageText()
{
    m_pageText->setString(shopPageText(m_pagesWord, m_ofWord, m_page, getPageCount()));
}

void cShopScreen::startScroll(int32_t direction)
{
    // A scroll covers one page, as shopPageScroll gives it from the buttons per page and their
    // height.
    m_scrollLeft = shopPageScroll(m_perPage, m_buttonSize.y);
    m_scrollDirection = direction;
    m_scrolling = true;
    // Direction -1 is forward and raises the page by one; the page number changes when the scroll
    // starts, before the buttons move.
    m_page -= direction;
    refreshButtons();
    // Any page turn dismisses the shop hint for good.
    dismissShopHint();
}

void cShopScreen::dismissShopHint()
{
    if (m_shopHintDismissed)
        return;
    m_shopHintDismissed = true;
    if (m_shopHint)
        m_shopHint->startDisappear();
}

void cShopScreen::pageForward()
{
    if (!m_scrolling && m_page < getPageCount() - 1)
        startScroll(-1);
}

void cShopScreen::pageBackward()
{
    if (!m_scrolling && m_page > 0)
        startScroll(1);
}

void cShopScreen::onWheel(int32_t code, int32_t value, void* screen)
{
    // The screen arrives as the untyped context given to bindMouse; a wheel turn during a scroll
    // is dropped.
    auto* shop = static_cast<cShopScreen*>(screen);
    if (code != cInputManager::kMouseWheel || shop->m_scrolling)
        return;
    // Negative values page forward and positive ones page back, only when that paging button is
    // enabled and active.
    if (value < 0 && shop->m_forward->isEnabled() && shop->m_forward->isActive())
        shop->pageForward();
    else if (value > 0 && shop->m_backward->isEnabled() && shop->m_backward->isActive())
        shop->pageBackward();
}

void cShopScreen::scrollStep()
{
    const float step = shopScrollStep(getFrameDelta(), m_scrollSpeed, m_listSize.y, m_scrollLeft);
    m_scrollLeft -= step;
    // The scroll ends when the distance left after this frame's step is exactly 0.
    const bool done = m_scrollLeft == 0.0f;
    if (done) {
        m_scrolling = false;
        refreshButtons();
        updatePageText();
    }
    // The list ends a scroll exactly on its page: no drift over many pages.
    const float pageTop = static_cast<float>(m_page) * shopPageScroll(m_perPage, m_buttonSize.y);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        cShopButton& button = *m_buttons[i];
        cPoint at = button.getPosition();
        // On the last frame each button snaps to its slot for the new page; on other frames it
        // moves by this frame's step in the scroll direction.
        if (done)
            at.y = m_firstButton.y + static_cast<float>(i) * m_buttonSize.y - pageTop;
        else
            at.y += static_cast<float>(m_scrollDirection) * step;
        button.setPosition(at);
    }
}

void cShopScreen::select(cShopButton* button)
{
    // Only a different button is deselected, so choosing the selected one again keeps it selected.
    if (m_selected && m_selected != button)
        m_selected->deselect();
    m_selected = button;
    refreshButtons();
}

void cShopScreen::buySelected()
{
    // A failed purchase leaves the selection and the screen unchanged.
    if (!m_selected || !m_selected->buy(*m_cash))
        return;
    // The sold button leaves the selection, so updateAffordability now sets its price font too.
    m_selected = nullptr;
    updateCashText();
    refreshButtons();
    updateAffordability();
}

void cShopScreen::finish()
{
    // Ignored while a fade runs or after the visit has ended.
    if (m_step || m_finished)
        return;
    deactivate();
    m_step = &cShopScreen::fadeOutStep;
    m_result = eShopResult::nextLevel;
}

void cShopScreen::openMenu()
{
    if (m_step || m_finished || m_escPanel->isVisible())
        return;
    // The shop stays inactive while the panel is up; onPauseClosed reactivates it or starts the
    // fade-out.
    deactivate();
    m_escPanel->show();
    m_escPanel->enable();
    m_escPanel->activate();
}

void cShopScreen::onEscape()
{
    if (takesEscape())
        m_keys.pressEscape();
}

void cShopScreen::onEnterKey()
{
    if (takesEnter())
        m_keys.pressEnter();
}

bool cShopScreen::takesKeys() const
{
    return isVisible() && isEnabled() && !m_scrolling && !m_step && !m_finished && !m_escPanel->isVisible();
}

void cShopScreen::onEnable()
{
    cObject::onEnable();
    // The wheel is bound only while the shop is enabled.
    bindMouse(&cShopScreen::onWheel, this);
}

void cShopScreen::onDisable()
{
    cObject::onDisable();
    unbindMouse(&cShopScreen::onWheel, this);
}

void cShopScreen::update()
{
    if (m_scrolling)
        scrollStep();
    updateItemHint();
    if (m_step)
        (this->*m_step)();
    cObject::update();
}

void cShopScreen::updateItemHint()
{
    // When several buttons report hover, the last one in list order wins.
    cShopItem* hovered = nullptr;
    for (const auto& button : m_buttons)
        if (button->isHovered())
            hovered = button->getItem();
    cHintCloud& cloud = *m_itemHint;
    // With nothing hovered the cloud fades out, and the hinted item is forgotten only once the
    // cloud is gone.
    if (!hovered) {
        if (m_hintedItem && !cloud.isVisible())
            m_hintedItem = nullptr;
        if (cloud.isVisible())
            cloud.startDisappear();
    } else if (hovered == m_hintedItem) {
        cloud.startAppear();
    } else if (!cloud.isVisible()) {
        m_hintedItem = hovered;
        hovered->showHint(cloud, m_previewOffset);
        cloud.startAppear();
    } else {
        cloud.startDisappear();
    }
}

void cShopScreen::onPauseClosed(ePauseChoice choice)
{
    // MENU starts the fade-out towards the menu; CONTINUE reactivates the shop and restores its
    // buttons.
    if (choice == ePauseChoice::menu) {
        deactivate();
        m_step = &cShopScreen::fadeOutStep;
        m_result = eShopResult::menu;
    } else {
        activate();
        refreshButtons();
    }
    // The panel hides itself as it ends its rise; the shop's activation must
    // not wake it.
    m_escPanel->deactivate();
}

void cShopScreen::fadeInStep()
{
    // Kept inactive on every frame of the fade.
    deactivate();
    cGraphics* graphics = getGraphics();
    // 300 fade units a second: from 0 the fade reaches 255 in 0.85 s.
    float level = (graphics ? graphics->getFade() : 0.0f) + getFrameDelta() * 300.0f;
    if (level >= 255.0f) {
        level = 255.0f;
        activate();
        refreshButtons();
        if (m_shopHint && !m_shopHintDismissed)
            m_shopHint->startAppear();
        m_step = nullptr;
    }
    if (graphics)
        graphics->setFade(level);
}

void cShopScreen::fadeOutStep()
{
    deactivate();
    cGraphics* graphics = getGraphics();
    // 800 units a second takes 255 down to 0 in about 0.32 s; without graphics the level starts
    // from 255.
    float level = (graphics ? graphics->getFade() : 255.0f) - getFrameDelta() * 800.0f;
    if (level <= 0.0f) {
        level = 0.0f;
        m_step = nullptr;
        // The visit is over from here; finish and openMenu then do nothing.
        m_finished = true;
    }
    if (graphics)
        graphics->setFade(level);
}
