#include "engine/graphics/drawModes.h"

#include "platform/gpu/cDevice.h"

namespace {

void vertexColorShape(platform::cDevice* device)
{
    if (!device)
        return;
    device->setColorOp(0, platform::TextureOp::selectArg1);
    device->setColorArgs(0, platform::TextureArg::diffuse, platform::TextureArg::texture);
}

// Before the sprite's own quad: a draw callback would stand in for the quad,
// and the states it changed would outlive it.
void halfAlphaCutout(platform::cDevice* device)
{
    if (device)
        device->setAlphaRef(128);
}

} // namespace

cDeviceCallback drawModeCallback(eDrawMode mode)
{
    switch (mode) {
    case eDrawMode::vertexColorShape: return &vertexColorShape;
    case eDrawMode::halfAlphaCutout: return &halfAlphaCutout;
    case eDrawMode::standard: break;
    }
    return nullptr;
}
