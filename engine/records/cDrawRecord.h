#pragma once
// What a drawable hands to the graphics manager once per frame.
#include <cstdint>

namespace platform {
class cDevice;
}
struct cRenderBlock;
class cTextureResource;
class cSceneResource;
class cModelInstance;

// Called with the device; a draw callback replaces the built-in drawing of its record.
// A pre-draw callback sets states from its own constants only: a frame that shows
// nothing new is told by the callback's address (frames with a draw callback are
// always drawn).
using cDeviceCallback = void (*)(platform::cDevice* device);

// The sprite flags, which are the record's render flags: bits of one word.
enum eSpriteFlag : uint32_t {
    spriteOverlay = 0x01, // multiplicative blend
    spriteAlphaless = 0x02, // opaque
    spriteWriteToStencil = 0x04, // writes depth, no stencil: its depth key is a mask
    spriteUseStencil = 0x08, // drawn only where a mask of the same key lies
    spriteClearStencil = 0x10, // no state of its own; separates chunks
    spriteUseFiltering = 0x20, // bilinear filtering
    spriteOverlayLess1 = 0x40, // the same blend as spriteOverlay
};

struct cDrawRecord {
    const cRenderBlock* block = nullptr;
    cTextureResource* textures[2] = {nullptr, nullptr};
    // Both set: a model record.
    cSceneResource* model = nullptr;
    cModelInstance* modelInstance = nullptr;
    uint32_t flags = 0;
    cDeviceCallback preDraw = nullptr;
    cDeviceCallback draw = nullptr;
};
