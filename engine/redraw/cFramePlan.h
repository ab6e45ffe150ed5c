#pragma once
// What a frame draws into the picture, as the redraw decided it, for the graphics manager to
// carry out through the device, all of it: whole (cleared, every chunk, every overlay), in boxes
// (each box cleared, each chunk's pieces in the boxes it reaches into, then every overlay under
// each box's scissor), or one part of a whole picture drawn over a few frames. Inside a box every
// layer is drawn as a whole frame draws it, so its pixels are the same; the rest of the picture
// stays as the last frame left it. Whether the copy of the records' picture is kept is decided
// here too.
#include "engine/redraw/cChangedBoxes.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct cFramePlan {
    // What the frame, or each box, is cleared with first.
    struct cClear {
        uint32_t flags = 0;
        platform::Color color = 0;
        float depth = 0;
    };
    // A chunk's triangles drawn in one box: `triangles` from `firstIndex` of the index buffer.
    struct cPiece {
        uint32_t box = 0;
        uint32_t firstIndex = 0;
        uint32_t triangles = 0;
    };

    std::span<const platform::PixelBox> boxes() const& { return {boxList.data(), boxCount}; }
    std::span<const platform::PixelBox> boxes() const&& = delete;
    // The pieces of chunk `at` (none when drawn whole).
    std::span<const cPiece> pieces(uint32_t at) const
    {
        return {pieceList.data() + (at ? pieceEnds[at - 1] : 0), pieceList.data() + pieceEnds[at]};
    }

    cClear clear;
    bool whole = true;
    // In boxes, but a layer over all of the picture changed (a fade): the boxes are drawn into the
    // records' picture without the layers, and every layer drawn over the whole.
    bool overlaysWhole = false;
    // That records' picture is laid down from the copy kept of it first (the picture has layers over it).
    bool restoreKept = false;
    // One part of a picture drawn in parts: its pieces in no box. The first clears the picture;
    // until the last, nothing is drawn over the parts and the frame is not shown.
    bool part = false;
    bool clears = true;
    bool shown = true;
    // Once the records are drawn (a shown frame), a copy of their picture is kept for the next
    // frame (a fade goes on over them); otherwise a copy kept before goes.
    bool keep = false;
    std::array<platform::PixelBox, cChangedBoxes::maxBoxes> boxList{};
    size_t boxCount = 0;
    // The pieces in chunk order, and where each chunk's end.
    std::vector<cPiece> pieceList;
    std::vector<uint32_t> pieceEnds;
    // The triangles that reach into a box listed again, to be written in the index buffer from
    // `indexListsFrom` on (after the frame's own indices): the driver then sets up none that lie
    // outside the box.
    std::vector<uint16_t> indexLists;
    uint32_t indexListsFrom = 0;
};
