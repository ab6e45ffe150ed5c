#pragma once
// What a drawable hands to the graphics manager once per frame.
#include <cstdint>

struct cRenderBlock;
class cTextureResource;
class cSceneResource;
class cModelInstance;

// The sprite flags, which are the record's render flags: bits of one word.
enum eSpriteFlag : uint32_t {
    spriteOverlay = 0x01, // multiplicative blend
    spriteAlphaless = 0x02, // opaque
    spriteWriteToStencil = 0x04, // writes depth, no stencil: its depth key is a mask
    spriteUseStencil = 0x08, // drawn only where a mask of the same key lies
    spriteClearStencil = 0x10, // no state of its own; separates chunks
    spriteUseFiltering = 0x20, // bilinear filtering
    spriteOverlayLess1 = 0x40, // the same blend as spriteOverlay
    spriteHalfAlphaCutout = 0x100, // texels of alpha 128 or less are cut
};

struct cDrawRecord {
    const cRenderBlock* block = nullptr;
    cTextureResource* textures[2] = {nullptr, nullptr};
    // Both set: a model record.
    cSceneResource* model = nullptr;
    cModelInstance* modelInstance = nullptr;
    uint32_t flags = 0;
};
