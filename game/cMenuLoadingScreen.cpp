/*
 * Builds the menu loading screen from four pictures: background and logo centred, the loading box
 * below them, and the progress bar placed on the box. The constructor loads every texture up front
 * and calls holdFade. The destructor plays slide, hides and releases the pictures, unloads the
 * textures and ends with restoreFade. Because of m_slid, slide plays only once.
 */
#include "game/cMenuLoadingScreen.h"

#include "ui/cPicture.h"

#include <exception>

namespace {
const char* const menuBackground = "Menu/Surfaces/background1.dds";
const char* const logoTexture = "Menu/Surfaces/logo.dds";
const char* const boxTexture = "Menu/Surfaces/loading.dds";
const char* const menuBar = "Menu/Surfaces/loading_progress.dds";

// A frame that reports no time still moves the box by one nominal frame, so
// the slide cannot wait forever on a stopped clock.
constexpr float nominalFrame = 1.0f / 60.0f;

std::unique_ptr<cPicture> makePicture(cWidget* parent, const char* texture, const cPoint& position, float depth)
{
    auto picture = std::make_unique<cPicture>(parent);
    picture->setTexture(0, texture);
    picture->setPosition(position);
    picture->setDepth(depth);
    picture->show();
    return picture;
}
} // namespace

// Counts the exceptions already in flight, so the destructor can tell unwinding from a normal
// close.
cMenuLoadingScreen::cMenuLoadingScreen() : m_uncaughtAtStart(std::uncaught_exceptions())
{
    loadTextures({menuBackground, logoTexture, boxTexture, menuBar});
    m_background = makePicture(this, menuBackground, {400.0f, 300.0f}, 50.0f);
    m_logo = makePicture(this, logoTexture, {400.0f, 300.0f}, 75.0f);
    m_loadingBox = makePicture(this, boxTexture, {400.0f, 450.0f}, 100.0f);
    m_progressBar = std::make_unique<cPicture>(this);
    m_progressBar->setTexture(0, menuBar);
    placeBar(*m_progressBar, m_loadingBox->getPosition(), 110.0f);
    holdFade();
}

cMenuLoadingScreen::~cMenuLoadingScreen()
{
    // Frames run during unwinding could throw again and end the program.
    if (std::uncaught_exceptions() <= m_uncaughtAtStart)
        slide();
    hide();
    disable();
    m_background.reset();
    m_logo.reset();
    m_loadingBox.reset();
    m_progressBar.reset();
    unloadTextures();
    restoreFade();
}

int32_t cMenuLoadingScreen::slide()
{
    if (m_slid)
        return 0;
    m_slid = true;
    runFrame();
    int32_t frames = 1;
    // The target is fixed from the starting height, so the box always ends at least 300 units
    // lower. With dt at 1/60, the first step moves 5 units and speed rises to about 333, so each
    // later step is longer.
    const float target = m_loadingBox->getPosition().y + 300.0f;
    float speed = 300.0f;
    while (m_loadingBox->getPosition().y < target) {
        float dt = getScaledFrameDelta();
        // The negated test also catches a NaN delta, since every comparison with NaN is false.
        if (!(dt > 0.0f))
            dt = nominalFrame;
        const float distance = dt * speed;
        speed += dt * 2000.0f;
        m_loadingBox->moveBy({0.0f, distance});
        m_progressBar->moveBy({0.0f, distance});
        runFrame();
        ++frames;
    }
    return frames;
}

void cMenuLoadingScreen::setProgress(int32_t step, int32_t total)
{
    showProgress(*m_progressBar, step, total);
}
