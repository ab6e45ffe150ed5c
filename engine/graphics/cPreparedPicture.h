#pragma once
#include "engine/graphics/cTextureShare.h"
#include "engine/resources/cPreparedFile.h"
#include "platform/gpu/imageDecoders.h"

#include <vector>

// A texture file read and decoded, all a texture needs but the device.
struct cPreparedPicture : cPreparedFile {
    cTextureShare::cKey key;
    // The file's bytes, kept only when they could not be decoded (the device names the fault).
    std::vector<unsigned char> bytes;
    platform::Image image;
    bool decoded = false;

    size_t heldBytes() const override { return bytes.size() + image.pixels.size() * sizeof(uint32_t); }
};
