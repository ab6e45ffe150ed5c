/*
 * Runs a customer table that carries a sample pizza and a work pizza at fixed offsets from its
 * current position. load reads the home position, the two offsets, the slide time and the pause.
 * setOrder puts the first pair straight on the table and parks any later pair, which starts a
 * change. update then waits out the pause, plays the appear sound once, slides the table from
 * m_home by m_away, swaps the parked pair in at the far end and slides back. placePizzas runs
 * after each move, so the pizzas follow the table.
 */
#include "minigame/cMgTable.h"

#include "engine/config/cConfigSection.h"
#include "engine/sound/cSoundManager.h"
#include "minigame/cMgOrderPizza.h"
#include "minigame/cMgPizzaView.h"
#include "minigame/mgField.h"

#include <cmath>

namespace {

// A slide longer than a minute would hold the belt's table away for good.
constexpr float maxChangeTime = 60.0f;

} // namespace

cMgTable::cMgTable(cWidget* parent, const cPoint& away) : cObject(parent), m_away(away) {}

// The table is hidden and disabled before the pizzas it owns are released, parked pair first.
cMgTable::~cMgTable()
{
    hide();
    disable();
    m_nextSample.reset();
    m_nextWork.reset();
    m_sample.reset();
    m_work.reset();
}

void cMgTable::load(const cIniReader& ini, const cWideString& section)
{
    loadVisibleEnabledActive(ini, section);
    const cConfigSection config(ini, section);
    // Home and current move together only when the key is present; without it the table keeps its
    // earlier position.
    if (getFieldPoint(config, "position", m_home))
        m_current = m_home;
    getFieldPoint(config, "offset_pizza_sample", m_sampleOffset);
    getFieldPoint(config, "offset_pizza_work", m_workOffset);
    config.get("time_change", m_changeTime);
    config.get("mirror_y_pizza", m_mirror);
    config.get("time_pause_after_complete", m_pauseTime);
    // A negative or unreadable duration would never end the slide.
    m_changeTime = config.clamped("time_change", m_changeTime, 0.0f, maxChangeTime);
    // Only non-finite pauses are replaced. A negative pause leaves m_pauseLeft at or below zero
    // after the first frame, so the slide starts at once.
    if (!std::isfinite(m_pauseTime))
        m_pauseTime = 0.0f;
}

bool cMgTable::wantsNewOrder() const
{
    // An empty table answers false, because it has no work pizza to be released.
    return m_work && m_work->isReleased();
}

void cMgTable::setOrder(std::unique_ptr<cMgPizzaView> sample, std::unique_ptr<cMgOrderPizza> work)
{
    if (!sample || !work)
        return;
    // Mirroring is set before either branch, so parked pizzas carry it too.
    if (m_mirror) {
        sample->setTransformFlag(transformMirrorY, true);
        work->setTransformFlag(transformMirrorY, true);
    }
    // m_empty is only ever cleared. After the first order, every new order goes through the slide.
    if (m_empty) {
        m_sample = std::move(sample);
        m_work = std::move(work);
        placePizzas();
        m_sample->show();
        m_sample->enable();
        m_work->show();
        m_work->enable();
        m_empty = false;
        return;
    }
    // The parked pair stays hidden until update swaps it in at the far end of the slide. The
    // appear sound is armed to play once the pause ends.
    sample->hide();
    work->hide();
    m_nextSample = std::move(sample);
    m_nextWork = std::move(work);
    m_changeState = 1;
    m_pauseLeft = m_pauseTime;
    m_appearSound = true;
}

void cMgTable::placePizzas()
{
    if (m_sample)
        m_sample->setPosition(m_current + m_sampleOffset);
    if (m_work)
        m_work->setPosition(m_current + m_workOffset);
}

void cMgTable::update()
{
    cObject::update();
    if (m_changeState == 0)
        return;
    const float dt = getFrameDelta();
    m_pauseLeft -= dt;
    if (m_pauseLeft > 0.0f)
        return;
    if (m_appearSound) {
        if (cSoundManager* sounds = getSoundManager())
            sounds->playSample(cNarrowString("sounds/mini_game/pizza_appear.ogg"), -1);
        m_appearSound = false;
    }
    // Progress grows by dt over the slide time. With a time of 0.5 s and 0.1 s frames, each frame
    // adds 0.2, so a leg takes about five frames. A zero time adds 1 at once, so each leg ends in
    // a single update.
    m_progress += m_changeTime > 0.0f ? dt / m_changeTime : 1.0f;
    if (m_changeState == 1) {
        m_current = m_home + vec2Scaled(m_away, m_progress);
        // At the far end the position snaps to exactly m_home + m_away, and progress restarts for
        // the return leg.
        if (m_progress >= 1.0f) {
            m_current = m_home + m_away;
            m_changeState = -1;
            m_progress = 0.0f;
            m_sample = std::move(m_nextSample);
            m_work = std::move(m_nextWork);
            placePizzas();
            // Both pizzas are shown through one cPicture loop; the null check skips either pointer
            // that is empty.
            for (cPicture* pizza : {static_cast<cPicture*>(m_sample.get()), static_cast<cPicture*>(m_work.get())}) {
                if (pizza) {
                    pizza->show();
                    pizza->enable();
                }
            }
        }
    } else {
        m_current = m_home + vec2Scaled(m_away, 1.0f - m_progress);
        // The return leg ends at exactly m_home and sets the state to idle, which ends isChanging.
        if (m_progress >= 1.0f) {
            m_current = m_home;
            m_changeState = 0;
            m_progress = 0.0f;
        }
    }
    placePizzas();
}
