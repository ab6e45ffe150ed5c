#include "engine/devices/cFramePainter.h"

#include "platform/gpu/cDevice.h"

void cFramePainter::paint(platform::cDevice& device, const cChangedBoxes& changes, const cClear& clear, cLayers& layers)
{
    m_count = 0;
    if (changes.whole() || m_wholeFrames || !device.picturePersists()) {
        device.clear(clear.flags, clear.color, clear.depth);
        layers.drawLayers({});
        return;
    }
    for (const platform::PixelBox& pixels : changes.boxes()) {
        m_drawn[m_count++] = pixels;
        m_pixelsInBoxes += uint64_t(pixels.width) * uint64_t(pixels.height);
        device.clearBox(pixels, clear.flags, clear.color, clear.depth);
    }
    // Layer by layer, each in every box: the states a layer sets are set once a frame.
    if (m_count)
        layers.drawLayers(drawnBoxes());
    device.setScissor(0, 0, 0, 0);
    ++m_framesInBoxes;
}
