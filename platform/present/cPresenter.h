#pragma once
// Shows the device's picture on its window, the last step of a frame: all of it, or only the
// boxes drawn since the window last showed it where the window keeps its buffer; stretched and
// letterboxed in full screen (through the screen image where the driver would copy the
// window's buffer itself); with the boxes' outlines over it on the window alone when asked.
#include "platform/gpu/gpuTypes.h"
#include "platform/present/cMergedCopies.h"
#include "platform/present/cScreenImage.h"
#include "platform/present/cStretchedPicture.h"
#include "platform/present/cUnshownBoxes.h"
#include "platform/present/cWindowBuffer.h"

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class cDevice;
class cWindow;

class cPresenter {
public:
    // Both outlive the presenter.
    cPresenter(cWindow& window, cDevice& device);
    ~cPresenter();
    cPresenter(const cPresenter&) = delete;
    cPresenter& operator=(const cPresenter&) = delete;

    // The picture was drawn in this box, or all over, since the window last showed it.
    void drewBox(const PixelBox& box) { m_unshown.addBox(box); }
    void drewWhole() { m_unshown.addWhole(); }
    // Shows the window what it does not show of the picture yet, with the outlines of these
    // boxes (pixels of the picture) drawn over it there; lost while the device is.
    DeviceState present(std::span<const PixelBox> outlines = {});
    // True when a present shows the window only the parts drawn since the last one: the window
    // keeps the rest (see cWindowBuffer).
    bool showsInParts();
    // True when the last present put a scaled picture on the window through the screen image.
    bool showsThroughScreenImage() const { return m_throughScreenImage; }
    // Presents that showed something, and the copies they handed the window: a whole picture is
    // one (a swap), a picture shown in parts one for each of its merged boxes.
    uint64_t presents() const { return m_presents; }
    uint64_t copies() const { return m_copiesHanded; }

private:
    // All of the picture goes to the window at the next present, bars beside it too.
    void showWhole()
    {
        m_unshown.addWhole();
        m_barsLaid = false;
    }
    // The device made its picture anew (a first picture, or a reset): the window's buffer is
    // asked about again and shown all of it.
    void followDevice();
    // Before a present on a window of drawable size w, h: all of the picture is shown when the
    // window lost what it showed, changed its size, or the display refused the last present.
    void noteWindowChanges(int w, int h);
    // Shows the window's buffer black: the software rasteriser asks the window's size again
    // at the next drawing after a swap.
    void swapBlack();
    // Lays the picture on the window's back buffer: all of it, or only the unshown boxes where
    // the window keeps the rest (scaled to their place on the window when the picture is);
    // answers the window's boxes laid, rows from its top (none: all of it). w, h: the window's
    // drawable size.
    std::span<const PixelBox> layPicture(std::span<const PixelBox> outlines, int w, int h);
    // The window's boxes the scaled picture (over `on`) is put in through the screen image: those
    // the unshown boxes reach, or all of it with black bars beside.
    std::span<const PixelBox> layInScreenImage(bool inBoxes, const PixelBox& on);
    // Stretches these boxes of the window from the picture and puts them through the screen image.
    void putThroughScreenImage(std::span<const PixelBox> copies);
    // left, top: the picture's top-left corner on the window, in GL's window coordinates.
    void drawOutlines(std::span<const PixelBox> outlines, int32_t left, int32_t top, double scaleX, double scaleY);

    cWindow& m_window;
    cDevice& m_device;
    // The device's picture this presenter last followed.
    uint64_t m_pictureSeen = 0;
    // Where the picture is yet to be laid on the window: what was drawn, all of it after a new size.
    cUnshownBoxes m_unshown;
    cWindowBuffer m_windowBuffer;
    // The window's size when it was last shown the picture: a new size is a new buffer.
    int m_shownWidth = 0, m_shownHeight = 0;
    // The window's picture losses and the display's refusals of a present, as last acted on.
    uint64_t m_lossesSeen = 0;
    uint32_t m_refusalsSeen = 0;
    // The window's buffer holds the boxes' outlines over the picture.
    bool m_outlinesShown = false;
    // The present after a new size lays the whole picture too.
    bool m_wholeAgain = false;
    // The window's size changed: a black buffer is swapped before the picture is laid in the
    // window's buffer (see swapBlack), unless it goes through the screen image.
    bool m_blackSwapDue = false;
    // The display is asked the window's size at the next present: the window changed or was
    // switched, and the video library may not know its new size yet.
    bool m_askSize = true;
    // When the device last made its picture (a start or a switch), SDL's ticks.
    uint64_t m_madeAt = 0;
    // The window's buffer holds black bars beside the scaled picture, as it keeps them.
    bool m_barsLaid = false;
    // The window's pixels the unshown boxes of a scaled picture reach.
    std::array<PixelBox, cUnshownBoxes::maxBoxes> m_laidBoxes{};
    cMergedCopies m_copies;
    cStretchedPicture m_stretched;
    cScreenImage m_screenImage;
    bool m_throughScreenImage = false;
    // The scaled picture's place on the window, and whether the bars beside it are to be blackened.
    PixelBox m_placed;
    bool m_barsDue = false;
    uint64_t m_presents = 0;
    uint64_t m_copiesHanded = 0;
};

} // namespace platform
