#include "screens/cShopEscPanel.h"

#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"

namespace {

constexpr int32_t escapeKey = 0x101;

} // namespace

cShopEscPanel::cShopEscPanel(cWidget* parent)
    : cShopPanel(parent), m_title(std::make_unique<cPicture>(this)),
      m_continue(std::make_unique<cExpandingButton>(this)), m_menu(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/shop_esc_panel.ini");
    load(ini, L"COMMON");
    m_title->load(ini, L"PICTURE_TITLE");
    m_continue->load(ini, L"BUTTON_CONTINUE");
    m_menu->load(ini, L"BUTTON_MENU");
    for (cExpandingButton* button : {m_continue.get(), m_menu.get()})
        button->setClickHandler(&cShopEscPanel::onButton);
    for (cDrawable* control : {static_cast<cDrawable*>(m_title.get()), static_cast<cDrawable*>(m_continue.get()),
                               static_cast<cDrawable*>(m_menu.get())})
        arrangeControls(*control);
    placeAndHide();
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}

void cShopEscPanel::onShow()
{
    resetSlide();
    cShopPanel::onShow();
}

void cShopEscPanel::onEnable()
{
    cShopPanel::onEnable();
    bindKey(escapeKey, &cShopEscPanel::onEscape, this);
}

void cShopEscPanel::onDisable()
{
    cShopPanel::onDisable();
    unbindKey(escapeKey, &cShopEscPanel::onEscape, this);
}

void cShopEscPanel::onButton(cExpandingButton* button)
{
    auto* panel = static_cast<cShopEscPanel*>(button->getParent());
    // Once the panel rises it keeps the choice it rises with.
    if (panel->getResult() != resultNone || panel->isLeaving())
        return;
    panel->setResult(button == panel->m_menu.get() ? resultMenu : resultContinue);
    panel->setFinished(true);
}

void cShopEscPanel::onEscape(void* context)
{
    auto* panel = static_cast<cShopEscPanel*>(context);
    if (!panel->isActive() || panel->getResult() != resultNone || panel->isLeaving())
        return;
    panel->setResult(resultContinue);
    panel->setFinished(true);
}
