#pragma once
// The picture the device draws: off screen where GL has framebuffers (its colour, a depth given
// memory when a draw first tests it, a copy of its colour kept for a while), so it persists
// from frame to frame; else the window's back buffer. Its boxes are cleared, it is read, and
// the presenter lays it on the window, all through here.
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <vector>

namespace platform {

class cGlState;

class cPicture {
public:
    struct Abilities {
        bool framebuffers = false, clipControl = false, clearTexture = false, copyImage = false;
    };
    // The GL state outlives the picture; release() gives its GL objects back while the context is current.
    explicit cPicture(cGlState& gl) : m_gl(gl) {}
    cPicture(const cPicture&) = delete;
    cPicture& operator=(const cPicture&) = delete;

    // What the context offers, learnt before the first picture is made.
    void setAbilities(const Abilities& abilities) { m_abilities = abilities; }
    const Abilities& abilities() const { return m_abilities; }
    // A picture of this size anew: off screen where GL can, else the window's.
    void make(uint32_t width, uint32_t height);
    void release();
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    // True when the picture persists from frame to frame, so a frame may draw only what changed.
    bool persists() const { return m_frame != 0; }
    // Pictures made since the start: one more at each reset (a new size, mode or sync).
    uint64_t made() const { return m_made; }
    // The picture's rows lie top first in its memory (as the window's do).
    bool rowsFromTop() const { return m_rowsFromTop; }
    // The row GL counts for a box of the picture from `top` on, `height` rows tall.
    int32_t rowInTarget(int32_t top, int32_t height) const;

    // Binds the picture to draw into and read from.
    void bindToDraw();
    // A draw tests depth: the depth is given its memory and the value it held all over.
    void depthTested();
    // A clear of the depth (all of it, or the scissor's box) to this value; false where it is to be
    // cleared in memory as usual.
    bool clearDepthWithoutMemory(float depth);
    // Fills a box (pixels, rows from the top) with a colour straight in the picture's memory;
    // false where it cannot.
    bool clearColorBox(const PixelBox& box, Color color);
    // Keeps a copy of the colour as it is now; false where it cannot (no copies between images).
    bool keep();
    // Gives the copy its memory ahead of the keep (false where none can be kept): the driver
    // clears a new texture's memory as it makes it.
    bool prepareKeep();
    // Lays the kept copy back over all of it; false when none is kept.
    bool restore();
    // The copy kept no longer serves: its memory is given back.
    void forgetKept();
    // A copy is kept (its memory alone, given ahead, is not one).
    bool hasKept() const { return m_kept != 0 && m_keptHolds; }

    // The colour held aside in memory as it is, and laid back as it was: a check draws over the
    // picture and leaves it as it found it. Nothing where the picture does not persist.
    void holdAside();
    void layBack();

    // A box of the picture as ARGB words, rows from the top; empty when it is not within.
    void read(const PixelBox& box, std::vector<uint32_t>& out);
    // A box of the off-screen picture as stored, rows in its memory's order (see rowsFromTop).
    void readStored(const PixelBox& box, uint32_t* out);
    // Copies a box onto the window's back buffer, `windowHeight` rows high, with the picture's
    // top-left corner at (left, top) there (rows from the top), pixel for pixel.
    void copyToWindow(const PixelBox& box, int32_t left, int32_t top, int32_t windowHeight);

private:
    cGlState& m_gl;
    Abilities m_abilities;
    uint32_t m_width = 0, m_height = 0;
    uint64_t m_made = 0;
    uint32_t m_frame = 0;
    uint32_t m_color = 0;
    // A copy of the colour (0: none kept).
    uint32_t m_kept = 0;
    // The copy's texture holds the colour (made ahead, it holds nothing yet).
    bool m_keptHolds = false;
    uint32_t m_depth = 0;
    // Most scenes never test depth: until one does, the depth has no memory and holds this
    // value all over (what the last clear of all of it laid).
    bool m_depthHeld = false;
    float m_depthValue = 1.0f;
    bool m_rowsFromTop = false;
    // The window has no alpha channel (the picture has one all the same).
    bool m_opaqueWindow = false;
    // Rows read bottom first, turned over into the answer.
    std::vector<uint32_t> m_readRows;
    std::vector<uint32_t> m_aside;
};

} // namespace platform
