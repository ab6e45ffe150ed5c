#pragma once
#include "engine/graphics/cTexturePages.h"
#include "engine/graphics/cTextureShare.h"
#include "engine/resources/cPreparedFile.h"
#include "platform/gpu/imageDecoders.h"

#include <string>
#include <vector>

// A texture file read and decoded, all a texture needs but the device.
struct cPreparedPicture : cPreparedFile {
    cTextureShare::cKey key;
    // Why the file's bytes could not be decoded, when they could not.
    std::string fault;
    // Its sides always; its pixels unless they went into the block.
    platform::Image image;
    // The picture inside its page border, built ahead for a packed picture that fits a page.
    cTexturePages::cBlock block;
    bool decoded = false;
    // Goes into a page where it fits one (the load's list says which files pack).
    bool packed = false;

    size_t heldBytes() const override
    {
        return fault.size() + (image.pixels.size() + block.pixels.size()) * sizeof(uint32_t);
    }
};
