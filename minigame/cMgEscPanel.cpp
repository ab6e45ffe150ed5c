#include "minigame/cMgEscPanel.h"

#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"

namespace {

constexpr int32_t escapeKey = 0x101;

} // namespace

cMgEscPanel::cMgEscPanel(cWidget* parent)
    : cMgPanel(parent), m_title(std::make_unique<cPicture>(this)),
      m_continue(std::make_unique<cExpandingButton>(this)), m_menu(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mg_esc_panel.ini");
    load(ini, L"COMMON");
    m_title->load(ini, L"PICTURE_TITLE");
    m_continue->load(ini, L"BUTTON_CONTINUE");
    m_menu->load(ini, L"BUTTON_MENU");
    for (cExpandingButton* button : {m_continue.get(), m_menu.get()})
        button->setClickHandler(&cMgEscPanel::onButton);
    for (cDrawable* control : {static_cast<cDrawable*>(m_title.get()), static_cast<cDrawable*>(m_continue.get()),
                               static_cast<cDrawable*>(m_menu.get())})
        arrangeControls(*control);
    placeAndHide();
}

cMgEscPanel::~cMgEscPanel()
{
    hide();
    disable();
}

void cMgEscPanel::onShow()
{
    resetSlide();
    cMgPanel::onShow();
}

void cMgEscPanel::onEnable()
{
    if (!m_keyBound) {
        bindKey(escapeKey, &cMgEscPanel::onEscapeKey, this);
        m_keyBound = true;
    }
    cMgPanel::onEnable();
}

void cMgEscPanel::onDisable()
{
    if (m_keyBound) {
        unbindKey(escapeKey, &cMgEscPanel::onEscapeKey, this);
        m_keyBound = false;
    }
    cMgPanel::onDisable();
}

void cMgEscPanel::onButton(cExpandingButton* button)
{
    auto* panel = static_cast<cMgEscPanel*>(button->getParent());
    // The first choice stands: a rising panel keeps the result it rises with.
    if (panel->isLeaving())
        return;
    panel->setResult(button == panel->m_menu.get() ? resultMenu : resultContinue);
    panel->requestClose(true);
}

void cMgEscPanel::onEscapeKey(void* context)
{
    auto* panel = static_cast<cMgEscPanel*>(context);
    // Only a resting panel: during the drop its controls are not usable yet.
    if (!panel->isActive() || panel->getStep() || panel->getResult() != 0)
        return;
    panel->setResult(resultContinue);
    panel->requestClose(true);
}
