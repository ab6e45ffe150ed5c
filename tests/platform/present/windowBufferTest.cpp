// Before Xlib's headers, whose macros (None, Bool) would rename GoogleTest's.
#include <gtest/gtest.h>

#include "platform/gpu/cDevice.h"
#include "platform/present/cMergedCopies.h"
#include "platform/present/cPresenter.h"
#include "platform/present/cUnshownBoxes.h"
#include "platform/window/cWindow.h"
#include "privateDisplay.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::PixelBox;

TEST(UnshownBoxesTest, BoxesAreListedOnceUntilShownAndTooManyMeanAll)
{
    platform::cUnshownBoxes unshown;
    EXPECT_TRUE(unshown.whole()) << "never shown yet";
    unshown.clear();
    EXPECT_TRUE(unshown.boxes().empty());
    unshown.addBox({1, 2, 3, 4});
    unshown.addBox({1, 2, 3, 4});
    unshown.addBox({0, 0, 0, 5});
    ASSERT_EQ(unshown.boxes().size(), 1u);
    EXPECT_EQ(unshown.boxes()[0], (PixelBox{1, 2, 3, 4}));
    for (int32_t i = 0; i < int32_t(platform::cUnshownBoxes::maxBoxes); ++i)
        unshown.addBox({i, 10, 1, 1});
    EXPECT_TRUE(unshown.whole());
    EXPECT_TRUE(unshown.boxes().empty());
    unshown.clear();
    unshown.addWhole();
    EXPECT_TRUE(unshown.whole());
}

// Every box lies within one of the copies; never more copies than boxes or than the most.
TEST(MergedCopiesTest, BoxesAreCopiedInFewCopiesThatCoverThemAll)
{
    const auto inside = [](const PixelBox& box, const PixelBox& copy) {
        return box.left >= copy.left && box.top >= copy.top && box.left + box.width <= copy.left + copy.width &&
               box.top + box.height <= copy.top + copy.height;
    };
    std::vector<PixelBox> scattered;
    for (int32_t i = 0; i < 20; ++i)
        scattered.push_back({(i * 137) % 760, (i * 71) % 560, 20 + i, 30});
    std::vector<PixelBox> many;
    for (int32_t i = 0; i < int32_t(platform::cMergedCopies::maxBoxes) + 8; ++i)
        many.push_back({i * 200 % 3000, i * 150, 40, 40});
    const struct {
        const char* name;
        std::vector<PixelBox> boxes;
        std::vector<PixelBox> copies; // empty: only the count and the cover are checked
        size_t count;
    } cases[] = {
        {"none", {}, {}, 0},
        {"one", {{3, 4, 5, 6}}, {{3, 4, 5, 6}}, 1},
        {"an empty box is not copied", {{3, 4, 0, 6}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}, 1},
        {"two near in the same rows", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 30, 10}}, 1},
        {"one within another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}, 1},
        {"two large far apart stay two", {{0, 0, 200, 200}, {600, 400, 200, 200}}, {}, 2},
        {"a busy frame's scattered boxes", scattered, {}, 0},
        {"more boxes than a present lays: none is left out", many, {}, 0},
    };
    platform::cMergedCopies merged;
    for (const auto& c : cases) {
        const std::span<const PixelBox> copies = merged.merge(c.boxes);
        EXPECT_LE(copies.size(), platform::cMergedCopies::maxCopies) << c.name;
        if (c.count) {
            EXPECT_EQ(copies.size(), c.count) << c.name;
        }
        if (!c.copies.empty()) {
            EXPECT_EQ(std::vector<PixelBox>(copies.begin(), copies.end()), c.copies) << c.name;
        }
        for (const PixelBox& box : c.boxes) {
            const bool covered =
                std::any_of(copies.begin(), copies.end(), [&](const PixelBox& copy) { return inside(box, copy); });
            EXPECT_TRUE(covered || box.width <= 0 || box.height <= 0) << c.name;
        }
    }
}

constexpr uint32_t side = 64;

// Pictures drawn in parts and presented with the parts drawn, on a window that keeps what it was
// shown: after each present the window shows the whole picture. `shown` reads what the window shows, ARGB rows
// from the top, alpha ignored.
void drawInPartsAndCompare(platform::cDevice& device, platform::cPresenter& presenter,
                           const std::function<std::vector<uint32_t>()>& shown)
{
    ASSERT_TRUE(presenter.showsInParts());
    const auto expectShown = [&](const char* when) {
        const std::vector<uint32_t> picture = device.readPixels(0, 0, side, side), window = shown();
        ASSERT_EQ(window.size(), picture.size()) << when;
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < picture.size(); ++i)
            if (((window[i] ^ picture[i]) & 0xFFFFFFu) && !wrong++)
                first = i;
        EXPECT_EQ(wrong, 0u) << when << ": first at " << first % side << ", " << first / side << std::hex << " shows 0x"
                             << window[first] << " for 0x" << picture[first];
    };
    const auto present = [&] { return presenter.present(); };
    device.clear(platform::clearTarget, 0xFF204060u, 1.0f);
    presenter.drewWhole();
    ASSERT_EQ(present(), platform::DeviceState::ok);
    expectShown("a whole frame");
    const struct {
        const char* name;
        std::vector<PixelBox> boxes;
    } frames[] = {
        {"a box", {{5, 7, 10, 12}}},
        {"two boxes", {{0, 0, 3, 64}, {40, 50, 24, 14}}},
        {"boxes at the corners", {{0, 0, 1, 1}, {63, 63, 1, 1}, {63, 0, 1, 1}, {0, 63, 1, 1}}},
    };
    uint32_t color = 0xFF00FF00u;
    for (const auto& frame : frames) {
        for (const PixelBox& box : frame.boxes) {
            device.clearBox(box, platform::clearTarget, color, 1.0f);
            presenter.drewBox(box);
            color = (color * 2654435761u) | 0xFF000000u;
        }
        ASSERT_EQ(present(), platform::DeviceState::ok);
        expectShown(frame.name);
    }
    // Drawn twice before one present (a frame drawn again for a reader): both are shown.
    device.clearBox({10, 10, 5, 5}, platform::clearTarget, 0xFFFF0000u, 1.0f);
    presenter.drewBox({10, 10, 5, 5});
    device.setScissor(30, 30, 8, 8);
    device.clear(platform::clearTarget, 0xFF0000FFu, 1.0f);
    device.setScissor(0, 0, 0, 0);
    presenter.drewBox({30, 30, 8, 8});
    ASSERT_EQ(present(), platform::DeviceState::ok);
    expectShown("two draws, one present");
}

// The game's window as another client reads it after the game's requests are done: RGB rows
// from the top; empty when it cannot be read.
std::vector<uint32_t> windowPixels(const SDL_SysWMinfo& game, Display* client, uint32_t width, uint32_t height)
{
    XSync(game.info.x11.display, False);
    XImage* image = XGetImage(client, game.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> out(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            out[y * width + x] = uint32_t(XGetPixel(image, int(x), int(y))) & 0xFFFFFFu;
    XDestroyImage(image);
    return out;
}

// A window of the test's size, its device and presenter; an empty answer when no GL context can
// be made.
std::string openWindow(std::unique_ptr<platform::cWindow>& window, std::unique_ptr<platform::cDevice>& device,
                       std::unique_ptr<platform::cPresenter>& presenter)
{
    try {
        window = std::make_unique<platform::cWindow>("window buffer", side, side);
        platform::PresentParams params;
        params.width = params.height = side;
        device = std::make_unique<platform::cDevice>(*window, params);
        presenter = std::make_unique<platform::cPresenter>(*window, *device);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(WindowBufferTest, AnOffScreenWindowShowsThePictureDrawnInParts)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "offscreen")
        GTEST_SKIP() << "only on SDL's off-screen driver";
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<platform::cDevice> device;
    std::unique_ptr<platform::cPresenter> presenter;
    if (const std::string failed = openWindow(window, device, presenter); !failed.empty())
        GTEST_SKIP() << "no OpenGL context here: " << failed;
    // Its buffer, read bottom row first as GL counts them.
    drawInPartsAndCompare(*device, *presenter, [] {
        GLint picture = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &picture);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        std::vector<uint32_t> rows(side * side), out(side * side);
        glReadPixels(0, 0, side, side, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(picture));
        for (uint32_t y = 0; y < side; ++y)
            std::copy_n(rows.begin() + (side - 1 - y) * side, side, out.begin() + y * side);
        return out;
    });
}

// The game's window shown on a display of the test's own, mapped and on the screen, read back
// as another client sees it.
class WindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.name().empty() || !m_display.client())
            GTEST_SKIP() << "no virtual display server to test on";
        m_driver.emplace("SDL_VIDEODRIVER", "x11");
        m_shownOn.emplace("DISPLAY", m_display.name());
        if (const std::string failed = openWindow(m_window, m_device, m_presenter); !failed.empty())
            GTEST_SKIP() << "no OpenGL context on the display: " << failed;
        SDL_ShowWindow(m_window->sdlWindow());
        SDL_VERSION(&m_info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(m_window->sdlWindow(), &m_info));
        m_shown = m_info.info.x11.window;
        XWindowAttributes attributes{};
        for (int i = 0; i < 200; ++i) {
            SDL_PumpEvents();
            if (XGetWindowAttributes(m_display.client(), m_shown, &attributes) && attributes.map_state == IsViewable)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(attributes.map_state, IsViewable);
    }
    void TearDown() override
    {
        m_presenter.reset();
        m_device.reset();
        m_window.reset();
    }
    std::vector<uint32_t> shown() { return windowPixels(m_info, m_display.client(), side, side); }

    cPrivateDisplay m_display;
    std::optional<cEnvironmentSet> m_driver, m_shownOn;
    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<platform::cDevice> m_device;
    std::unique_ptr<platform::cPresenter> m_presenter;
    SDL_SysWMinfo m_info{};
    Window m_shown = 0;
};

TEST_F(WindowOnDisplay, ShowsThePictureDrawnInParts)
{
    drawInPartsAndCompare(*m_device, *m_presenter, [&] { return shown(); });
}

// Another window laid over the game's and taken away: the very next present shows the whole
// picture there again, though nothing was drawn since.
TEST_F(WindowOnDisplay, AfterAnExposeTheNextPresentShowsTheWholePicture)
{
    m_device->clear(platform::clearTarget, 0xFF204060u, 1.0f);
    m_device->clearBox({8, 8, 16, 16}, platform::clearTarget, 0xFFC08020u, 1.0f);
    m_presenter->drewWhole();
    ASSERT_EQ(m_presenter->present(), platform::DeviceState::ok);
    const std::vector<uint32_t> picture = m_device->readPixels(0, 0, side, side);
    Display* other = m_display.client();
    const uint64_t lossesBefore = m_window->pictureLosses();
    const Window cover = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1024, 768, 0, 0, 0xFFFFFFu);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(other, cover, CWOverrideRedirect, &attributes);
    XMapRaised(other, cover);
    XSync(other, False);
    XDestroyWindow(other, cover);
    XSync(other, False);
    // The game takes its events at each frame.
    for (int i = 0; i < 200 && m_window->pictureLosses() == lossesBefore; ++i) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(m_window->pictureLosses(), lossesBefore) << "the expose reached the window";
    ASSERT_EQ(m_presenter->present(), platform::DeviceState::ok);
    const std::vector<uint32_t> window = shown();
    ASSERT_EQ(window.size(), picture.size());
    size_t wrong = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        wrong += ((window[i] ^ picture[i]) & 0xFFFFFFu) != 0;
    EXPECT_EQ(wrong, 0u) << "pixels that still show the window laid over it";
}

// A lost device shows nothing; once reset, the next present shows the picture drawn since.
TEST_F(WindowOnDisplay, ALostDeviceShowsNothingUntilReset)
{
    m_device->clear(platform::clearTarget, 0xFF204060u, 1.0f);
    m_presenter->drewWhole();
    ASSERT_EQ(m_presenter->present(), platform::DeviceState::ok);
    m_device->markLost();
    EXPECT_EQ(m_presenter->present(), platform::DeviceState::lost);
    ASSERT_TRUE(m_device->reset(m_device->params()));
    m_device->clear(platform::clearTarget, 0xFF603020u, 1.0f);
    m_device->clearBox({8, 8, 16, 16}, platform::clearTarget, 0xFF20C080u, 1.0f);
    m_presenter->drewWhole();
    ASSERT_EQ(m_presenter->present(), platform::DeviceState::ok);
    const std::vector<uint32_t> picture = m_device->readPixels(0, 0, side, side), window = shown();
    ASSERT_EQ(window.size(), picture.size());
    size_t wrong = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        wrong += ((window[i] ^ picture[i]) & 0xFFFFFFu) != 0;
    EXPECT_EQ(wrong, 0u) << "pixels that still show the picture before the reset";
}

// The game's window full screen on a display of the test's own, with a window manager or
// without one (the window covers the screen itself), and on a display that shares no memory
// with its clients: the picture is scaled by two thirds more than four and letterboxed, taller
// than the rows the screen image holds. Frames shown in boxes leave the window as a whole frame
// lays it.
struct cFullScreenCase {
    const char* name;
    bool managed;
    bool sharesMemory;
};

template <uint32_t PictureWidth, uint32_t PictureHeight, uint32_t ScreenWidth, uint32_t ScreenHeight>
class cFullScreenFixture : public ::testing::TestWithParam<cFullScreenCase> {
protected:
    static constexpr uint32_t pictureWidth = PictureWidth, pictureHeight = PictureHeight, screenWidth = ScreenWidth,
                              screenHeight = ScreenHeight;

    void SetUp() override
    {
        if (m_display.name().empty() || !m_display.client())
            GTEST_SKIP() << "no virtual display server to test on";
        if (GetParam().managed) {
            m_manager = std::make_unique<cWindowManager>(m_display);
            if (!m_manager->running())
                GTEST_SKIP() << "no window manager (openbox) to run under";
        }
        m_driver.emplace("SDL_VIDEODRIVER", "x11");
        m_shownOn.emplace("DISPLAY", m_display.name());
        try {
            m_window = std::make_unique<platform::cWindow>("full screen", pictureWidth, pictureHeight);
            platform::PresentParams params;
            params.width = pictureWidth;
            params.height = pictureHeight;
            params.windowed = false;
            m_device = std::make_unique<platform::cDevice>(*m_window, params);
            m_presenter = std::make_unique<platform::cPresenter>(*m_window, *m_device);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL context on the display: " << e.what();
        }
        SDL_ShowWindow(m_window->sdlWindow());
        SDL_VERSION(&m_info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(m_window->sdlWindow(), &m_info));
        XWindowAttributes attributes{};
        for (int i = 0; i < 300; ++i) {
            SDL_PumpEvents();
            if (XGetWindowAttributes(m_display.client(), m_info.info.x11.window, &attributes) &&
                attributes.map_state == IsViewable && uint32_t(attributes.width) == screenWidth &&
                uint32_t(attributes.height) == screenHeight)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(attributes.map_state, IsViewable);
        ASSERT_EQ(uint32_t(attributes.width), screenWidth) << "the window covers the screen";
        ASSERT_EQ(uint32_t(attributes.height), screenHeight) << "the window covers the screen";
    }
    void TearDown() override
    {
        m_presenter.reset();
        m_device.reset();
        m_window.reset();
        m_manager.reset();
    }
    // The window as another client reads it, RGB rows from the top.
    std::vector<uint32_t> shown() { return windowPixels(m_info, m_display.client(), screenWidth, screenHeight); }

    cPrivateDisplay m_display{(std::to_string(screenWidth) + "x" + std::to_string(screenHeight)).c_str(),
                              GetParam().sharesMemory};
    std::unique_ptr<cWindowManager> m_manager;
    std::optional<cEnvironmentSet> m_driver, m_shownOn;
    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<platform::cDevice> m_device;
    std::unique_ptr<platform::cPresenter> m_presenter;
    SDL_SysWMinfo m_info{};
};

class FullScreenOnDisplay : public cFullScreenFixture<96, 72, 448, 360> {};
// The game's own picture on a screen of a player's size: the window's buffer, grown to the
// screen in full screen, is to shrink back to the picture's size.
class SwitchOnDisplay : public cFullScreenFixture<800, 600, 1280, 1024> {};

TEST_P(FullScreenOnDisplay, FramesShownInBoxesLeaveTheWindowAsAWholeFrameLaysIt)
{
    platform::cDevice& device = *m_device;
    platform::cPresenter& presenter = *m_presenter;
    ASSERT_TRUE(presenter.showsInParts());
    // The game takes the window's events at each frame (a picture lost is shown whole).
    const auto present = [&] {
        SDL_PumpEvents();
        return presenter.present();
    };
    // Blocks of colours, so that nearly every box edge blends two of them.
    uint32_t color = 0xFF336699u;
    const auto nextColor = [&] { return color = (color * 2654435761u + 0x9E3779B9u) | 0xFF000000u; };
    std::vector<uint32_t> blocks;
    for (int32_t y = 0; y < int32_t(pictureHeight); y += 6)
        for (int32_t x = 0; x < int32_t(pictureWidth); x += 8) {
            blocks.push_back(nextColor());
            device.clearBox({x, y, 8, 6}, platform::clearTarget, blocks.back(), 1.0f);
        }
    presenter.drewWhole();
    ASSERT_EQ(present(), platform::DeviceState::ok);
    // The picture fills the screen's width, its rows from the top: each block's middle shows its
    // colour (the present after the window's new size lays it again).
    ASSERT_EQ(present(), platform::DeviceState::ok);
    const std::vector<uint32_t> first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(presenter.showsThroughScreenImage(), GetParam().sharesMemory)
        << "put through the screen image where the display shares memory, copied through GL where not";
    constexpr uint32_t shownHeight = pictureHeight * screenWidth / pictureWidth,
                       barHeight = (screenHeight - shownHeight) / 2;
    static_assert(shownHeight > uint32_t(platform::cScreenImage::heldRows),
                  "the image's rows are used again in a frame");
    size_t block = 0, unlike = 0;
    for (uint32_t y = 3; y < pictureHeight; y += 6)
        for (uint32_t x = 4; x < pictureWidth; x += 8) {
            const uint32_t sx = x * screenWidth / pictureWidth, sy = barHeight + y * shownHeight / pictureHeight;
            unlike += first[sy * screenWidth + sx] != (blocks[block++] & 0xFFFFFFu);
        }
    EXPECT_EQ(unlike, 0u) << "blocks whose middle shows another colour";
    const std::vector<std::vector<PixelBox>> frames = {
        {{5, 7, 10, 12}},
        {{0, 0, 1, 1}, {95, 71, 1, 1}, {95, 0, 1, 1}, {0, 71, 1, 1}},
        {{20, 30, 3, 3}, {24, 30, 3, 3}, {60, 10, 1, 50}, {10, 65, 80, 2}},
        {{33, 33, 1, 1}, {47, 12, 2, 1}, {70, 40, 25, 31}, {1, 1, 94, 1}, {40, 50, 7, 5}},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        // Several frames drawn in boxes before the whole one.
        for (int turn = 0; turn < 2; ++turn) {
            for (const PixelBox& box : frames[f]) {
                device.clearBox(box, platform::clearTarget, nextColor(), 1.0f);
                presenter.drewBox(box);
            }
            ASSERT_EQ(present(), platform::DeviceState::ok);
        }
        const std::vector<uint32_t> inBoxes = shown();
        presenter.drewWhole();
        ASSERT_EQ(present(), platform::DeviceState::ok);
        const std::vector<uint32_t> whole = shown();
        ASSERT_EQ(inBoxes.size(), whole.size());
        ASSERT_FALSE(whole.empty());
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            if (inBoxes[i] != whole[i] && !wrong++)
                first = i;
        EXPECT_EQ(wrong, 0u) << "frame " << f << ": first at " << first % screenWidth << ", " << first / screenWidth
                             << std::hex << " shows 0x" << inBoxes[first] << " for 0x" << whole[first];
        // Letterboxed: black bars above and below the picture, which fills the width.
        EXPECT_EQ(whole.front(), 0u);
        EXPECT_EQ(whole.back(), 0u);
        EXPECT_NE(whole[screenWidth * (screenHeight / 2)], 0u);
    }
}

// The first present on the full screen the game starts on, and after each switch between the
// window and full screen, presented at once (the window manager may not have finished it, and
// the video library may not know the new size yet): the window shows the new picture whole as a
// later present lays it, or black, from that first present on. Twice each way: the window's
// buffer is at the screen's size after the first full screen.
TEST_P(SwitchOnDisplay, TheFirstPresentAfterEachSwitchShowsTheNewPictureWholeOrBlack)
{
    platform::cDevice& device = *m_device;
    platform::cPresenter& presenter = *m_presenter;
    Display* client = m_display.client();
    const Window shownWindow = m_info.info.x11.window;
    const auto paint = [&] {
        uint32_t color = 0xFF336699u;
        for (int32_t y = 0; y < int32_t(pictureHeight); y += 6)
            for (int32_t x = 0; x < int32_t(pictureWidth); x += 8) {
                color = (color * 2654435761u + 0x9E3779B9u) | 0xFF000000u;
                device.clearBox({x, y, 8, 6}, platform::clearTarget, color, 1.0f);
            }
        presenter.drewWhole();
    };
    // The window as another client reads it now, at the size the display gives it.
    const auto read = [&](uint32_t& width, uint32_t& height) {
        XSync(m_info.info.x11.display, False);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(client, shownWindow, &attributes))
            return std::vector<uint32_t>{};
        width = uint32_t(attributes.width);
        height = uint32_t(attributes.height);
        return windowPixels(m_info, client, width, height);
    };
    const struct {
        const char* to;
        bool windowed, switched;
    } steps[] = {{"the start on full screen", false, false},
                 {"to the window", true, true},
                 {"to full screen", false, true},
                 {"to the window again", true, true},
                 {"to full screen again", false, true}};
    for (const auto& [to, windowed, switched] : steps) {
        if (switched) {
            platform::PresentParams params = device.params();
            params.windowed = windowed;
            ASSERT_TRUE(device.reset(params)) << to;
        }
        paint();
        ASSERT_EQ(presenter.present(), platform::DeviceState::ok) << to;
        uint32_t firstWidth = 0, firstHeight = 0;
        const std::vector<uint32_t> first = read(firstWidth, firstHeight);
        ASSERT_FALSE(first.empty()) << to;
        // Settled: the window keeps one size, the video library knows it; shown whole again.
        int settled = 0;
        for (int i = 0; i < 300 && settled < 5; ++i) {
            SDL_PumpEvents();
            int w = 0, h = 0;
            SDL_GetWindowSize(m_window->sdlWindow(), &w, &h);
            XWindowAttributes attributes{};
            XGetWindowAttributes(client, shownWindow, &attributes);
            const bool agree = attributes.width == w && attributes.height == h &&
                               (windowed ? uint32_t(w) == pictureWidth : uint32_t(w) == screenWidth);
            settled = agree ? settled + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(settled, 5) << to << ": the window did not settle";
        presenter.drewWhole();
        ASSERT_EQ(presenter.present(), platform::DeviceState::ok);
        presenter.drewWhole();
        ASSERT_EQ(presenter.present(), platform::DeviceState::ok);
        uint32_t width = 0, height = 0;
        const std::vector<uint32_t> later = read(width, height);
        ASSERT_FALSE(later.empty()) << to;
        const bool black = std::all_of(first.begin(), first.end(), [](uint32_t pixel) { return pixel == 0; });
        if (black)
            continue;
        ASSERT_EQ(firstWidth, width) << to << ": the picture shown on a window of another size";
        ASSERT_EQ(firstHeight, height) << to << ": the picture shown on a window of another size";
        size_t wrong = 0, at = 0;
        for (size_t i = 0; i < later.size(); ++i)
            if (first[i] != later[i] && !wrong++)
                at = i;
        EXPECT_EQ(wrong, 0u) << to << ": " << wrong << " of " << later.size() << " pixels, the first at " << at % width
                             << ", " << at / width << std::hex << " shows 0x" << first[at] << " for 0x" << later[at];
    }
}

const auto displayCases =
    ::testing::Values(cFullScreenCase{"None", false, true}, cFullScreenCase{"Openbox", true, true},
                      cFullScreenCase{"NoSharedMemory", false, false});
const auto displayCaseName = [](const ::testing::TestParamInfo<cFullScreenCase>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Displays, FullScreenOnDisplay, displayCases, displayCaseName);
INSTANTIATE_TEST_SUITE_P(Displays, SwitchOnDisplay, displayCases, displayCaseName);

} // namespace
