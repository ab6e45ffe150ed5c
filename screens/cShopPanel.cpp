#include "screens/cShopPanel.h"

cShopPanel::cShopPanel(cWidget* parent) : cGamePanel(parent)
{
    setFreezesLogic(false);
}

cShopPanel::~cShopPanel()
{
    hide();
    disable();
}

void cShopPanel::setFinished(bool finished)
{
    m_finished = finished;
    if (finished && !isLeaving())
        setStep(&cGamePanel::stepDisappear);
}

bool cShopPanel::consumePending()
{
    if (!m_finished || getStep())
        return false;
    m_finished = false;
    return true;
}
