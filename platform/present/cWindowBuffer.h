#pragma once

#include "platform/gpu/gpuTypes.h"

#include <span>

struct SDL_Window;

namespace platform {

// The window's own back buffer, where the picture is laid to be shown. Where the window system
// says that buffer keeps what it holds from one showing to the next (parts of it copied to the
// screen, or a swap that preserves it), only the boxes that changed are laid there and shown.
class cWindowBuffer {
public:
    enum class Keeping { no, copiedInParts, preservedBySwap };

    // Asks the current context's window system. swapWaits: the swap keeps the display's pace,
    // which a copy of parts would not. offScreen: SDL's off-screen driver.
    void detect(bool swapWaits, bool offScreen);
    Keeping keeping() const { return m_keeping; }
    bool keeps() const { return m_keeping != Keeping::no; }
    // Shows the back buffer on the window: these boxes (rows from the top) copied, where parts
    // are copied and there are any; otherwise all of it by a swap, which takes the size the
    // buffer has (a copy of the window's size would reach past a buffer not resized yet).
    void show(SDL_Window* window, std::span<const PixelBox> boxes, int windowHeight) const;
    // The window system keeps refusing copies of parts: the whole buffer is shown from now on,
    // whatever a later detect finds.
    void stopCopyingParts();

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    Keeping m_keeping = Keeping::no;
    CopySubBuffer m_copySubBuffer = nullptr;
    bool m_partsRefused = false;
};

} // namespace platform
