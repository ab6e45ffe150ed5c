/*
 * Runs, while active, as a timer that sends waves of cFxFlour puffs from a fixed table, each
 * placed relative to the point and depth given by place. update steps m_stage from 0 to one past
 * the last wave, and going inactive resets the stage and timer so the next activation replays the
 * burst. The destructor destroys every registered flour puff.
 */
#include "restaurant/effects/cFxCookBurst.h"

#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxFlour.h"

namespace {

// Seconds from a wave to the next.
constexpr float waveTimes[cFxCookBurst::waveCount] = {0.3f, 0.1f, 0.2f, 0.1f, 0.4f};

struct cPuff {
    int32_t wave;
    cPoint offset;
    float depth;
    cPoint direction;
    float speed;
    float maxScale;
    float angleRate;
    float alphaRate;
};

const cPuff puffs[] = {
    {0, {0, 2}, 0.1f, {-1, 0.1f}, 50, 1.0f, -50, -280},    {0, {0, 2}, 0.2f, {1, 0.1f}, 50, 1.0f, -50, -280},
    {0, {-10, 0}, 0.3f, {-1, 0.1f}, 10, 1.0f, -20, -100},  {0, {0, 5}, 0.4f, {1, 0.2f}, 10, 1.0f, -20, -100},
    {0, {0, 0}, 0.5f, {-1, 0.1f}, 10, 1.0f, -20, -100},    {0, {0, -10}, 0.6f, {1, 0.2f}, 10, 1.0f, -20, -100},
    {1, {-5, -2}, 0.7f, {-1, 0.1f}, 50, 1.0f, -50, -280},  {1, {5, 2}, 0.8f, {1, 0.1f}, 50, 1.0f, -50, -280},
    {1, {0, 0}, 0.9f, {-1, 0.1f}, 10, 1.0f, -20, -100},    {1, {0, -10}, 1.0f, {1, 0.2f}, 10, 1.0f, -20, -100},
    {1, {-10, 10}, 1.1f, {-1, 0.2f}, 10, 1.0f, -50, -120}, {1, {0, -10}, 1.2f, {1, 0.1f}, 10, 1.0f, -50, -120},
    {2, {-10, 10}, 1.3f, {-1, 0.2f}, 10, 1.0f, -50, -120}, {2, {0, -10}, 1.4f, {1, 0.1f}, 10, 1.0f, -50, -120},
    {3, {0, 0}, 1.5f, {-1, 0.1f}, 10, 1.0f, -20, -100},    {3, {0, -10}, 1.6f, {1, 0.2f}, 10, 1.0f, -20, -100},
    {4, {-10, 0}, 1.7f, {-1, 0.1f}, 10, 1.3f, -20, -100},  {4, {0, 5}, 1.8f, {1, 0.2f}, 10, 1.3f, -20, -100},
};

} // namespace

cFxCookBurst::cFxCookBurst(cWidget* parent) : cPicture(parent)
{
    show();
    enable();
}

cFxCookBurst::~cFxCookBurst()
{
    cObjectRegistry<cFxFlour>::destroyAll();
    hide();
    disable();
}

void cFxCookBurst::setDepth(const float&) {}

void cFxCookBurst::place(const cPoint& point, float depth)
{
    m_basePoint = point;
    m_baseDepth = depth;
}

void cFxCookBurst::update()
{
    cPicture::update();
    // The reset is what lets a later activation start again at wave 0 on its first active frame.
    if (!isActive()) {
        m_stage = 0;
        m_timer = 0.0f;
        return;
    }
    m_timer -= getFrameDelta();
    if (m_timer > 0.0f)
        return;
    // With the timer starting at 0, wave 0 leaves at once and the later waves follow at 0.3, 0.4,
    // 0.6 and 0.7 s. The last entry, 0.4, only delays the step to the silent stage.
    if (m_stage < waveCount) {
        m_timer = waveTimes[m_stage];
        sendWave(m_stage);
        ++m_stage;
    } else if (m_stage == waveCount) {
        // Silent from here on; the count stops one past the last wave.
        ++m_stage;
    }
}

void cFxCookBurst::sendWave(int32_t wave)
{
    // The table holds six puffs for each of waves 0 and 1 and two for each of waves 2 to 4,
    // eighteen in all.
    for (const cPuff& puff : puffs) {
        if (puff.wave != wave)
            continue;
        cFlourDesc description;
        description.position = m_basePoint + puff.offset;
        description.depth = m_baseDepth + puff.depth;
        description.direction = puff.direction;
        description.speed = puff.speed;
        description.speedRate = 0.0f;
        // Growth starts at 0.1 with rate 5 and slowing by 10 per second, so it stops after 0.5 s
        // unless maxScale caps it first.
        description.scale = 0.1f;
        description.scaleRate = 5.0f;
        description.scaleAccel = -10.0f;
        description.maxScale = puff.maxScale;
        description.angle = 0.0f;
        description.angleRate = puff.angleRate;
        description.angleAccel = 0.0f;
        description.alpha = 255.0f;
        description.alphaRate = puff.alphaRate;
        description.alphaAccel = 0.0f;
        // Created with the burst as parent. cFxFlour's constructor registers each puff, which is
        // how the destructor's destroyAll reaches them.
        new cFxFlour(this, description);
    }
}
