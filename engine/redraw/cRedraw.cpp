/*
 * Decides what each frame must redraw. findChanges compares the frame's overlay looks and records,
 * byte for byte, with what keep stored from the last frame drawn, and gathers changed boxes or
 * marks the whole screen. drawsFrame then decides whether to draw, planFrame turns the result into
 * a cFramePlan, and keep stores the drawn frame and may cut the next picture into parts.
 * findChanges must come first, as the others read the size, m_sameRecords and the boxes it leaves.
 * Watching platform::cTexture::gone() lets a lost texture stop a held picture or a run of parts.
 */
#include "engine/redraw/cRedraw.h"

#include "platform/gpu/cTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Lists, per chunk, two texture serials (0 for none) and the shader handle, and the values behind
// its shader constants, so two frames compare equal only when these match, not merely the pointers
// to them.
void cRedraw::listResources(std::span<const cDrawChunk> chunks, cChunkResources& out)
{
    out.serials.clear();
    out.constants.clear();
    out.constantEnds.clear();
    for (const cDrawChunk& chunk : chunks) {
        for (const platform::cTexture* texture : chunk.textures)
            out.serials.push_back(texture ? texture->serial() : 0);
        out.serials.push_back(chunk.shader);
        if (chunk.shaderConstants)
            for (const cShaderConstant& constant : *chunk.shaderConstants)
                if (constant.data)
                    out.constants.insert(out.constants.end(), constant.data,
                                         constant.data + 4 * size_t(constant.count));
        out.constantEnds.push_back(uint32_t(out.constants.size()));
    }
}

void cRedraw::findChanges(const cRecords& frame, std::span<const cOverlayLook> overlays, uint64_t windowLosses,
                          uint32_t width, uint32_t height)
{
    m_frame = frame;
    m_overlaysWhole = false;
    m_sameRecords = false;
    m_overlaysNow.resize(overlays.size());
    for (size_t at = 0; at < overlays.size(); ++at) {
        cOverlayKept& now = m_overlaysNow[at];
        // Copied, since the overlays' span may be rewritten before keep moves these into
        // m_overlaysThen.
        now.shows.assign(overlays[at].shows.begin(), overlays[at].shows.end());
        now.where = overlays[at].where;
        now.anywhere = overlays[at].anywhere;
    }
    m_changes.start(width, height);
    m_width = width;
    m_height = height;
    listResources(frame.chunks, m_frameResources);
    // A pending must-draw, a change in the window losses or any model chunk makes the frame whole
    // at once, skipping every comparison below.
    if (m_mustDraw || windowLosses != m_last.windowLosses ||
        std::any_of(frame.chunks.begin(), frame.chunks.end(), [](const cDrawChunk& c) { return c.model; })) {
        m_changes.addWholeScreen();
        return;
    }
    // An overlay that came or went since the last frame drawn counts as changed.
    for (size_t at = 0; at < m_overlaysNow.size(); ++at) {
        const cOverlayKept& now = m_overlaysNow[at];
        const cOverlayKept* then = at < m_overlaysThen.size() ? &m_overlaysThen[at] : nullptr;
        if (then && then->shows == now.shows)
            continue;
        if (!then) {
            m_changes.addWholeScreen();
        } else if (then->anywhere || now.anywhere) {
            // Over all of the picture, but the records under it may still have changed in boxes.
            m_overlaysWhole = true;
        } else {
            // Both the old and the new place change: the layer leaves one and covers the other.
            m_changes.add(then->where);
            m_changes.add(now.where);
        }
    }
    if (m_overlaysThen.size() > m_overlaysNow.size())
        m_changes.addWholeScreen();
    if (m_changes.whole())
        return;
    // The same records byte for byte: nothing moved.
    const size_t vertexBytes = size_t(frame.vertexCount) * spriteVertexBytes;
    // Chunks compare with cDrawChunk's ==, field by field, so a chunk whose geometry moved within
    // the buffers differs too.
    if (std::equal(frame.chunks.begin(), frame.chunks.end(), m_last.chunks.begin(), m_last.chunks.end()) &&
        m_frameResources == m_last.resources && vertexBytes == m_last.vertices.size() &&
        frame.indexCount == m_last.indices.size() &&
        // An empty frame has no buffers to compare: memcmp takes no null pointer, even for no bytes.
        (!vertexBytes || std::memcmp(frame.vertices, m_last.vertices.data(), vertexBytes) == 0) &&
        (!frame.indexCount ||
         std::memcmp(frame.indices, m_last.indices.data(), frame.indexCount * sizeof(uint16_t)) == 0)) {
        m_sameRecords = true;
        return;
    }
    compareChunks();
}

bool cRedraw::drawsFrame(bool offScreen)
{
    const bool started = m_parts.started();
    // A run of parts goes on only when started, on screen, with records the same as those it was
    // cut from and no texture lost since; otherwise it is dropped and the whole frame is drawn.
    m_partsGoOn = started && !offScreen && m_sameRecords && platform::cTexture::gone() == m_texturesGone;
    if (started && !m_partsGoOn) {
        m_parts.cancel();
        m_changes.addWholeScreen();
    }
    const bool drawn = !offScreen && (!unchanged() || m_partsGoOn);
    if (!drawn)
        m_partsArmed = false;
    return drawn;
}

void cRedraw::keep(const cRecords& frame, uint64_t windowLosses)
{
    // The arm is spent either way; parts are cut only when no run goes on, with a budget of the
    // whole screen, for example 2,073,600 pixels at 1920 by 1080.
    if (std::exchange(m_partsArmed, false) && !m_partsGoOn)
        m_parts.cut(frame.chunks, frame.vertices, frame.indices, m_width, m_height, uint64_t(m_width) * m_height);
    m_mustDraw = false;
    m_last.windowLosses = windowLosses;
    // Swapped rather than copied: these buffers come back to be overwritten by the next
    // findChanges.
    std::swap(m_overlaysThen, m_overlaysNow);
    m_last.chunks.assign(frame.chunks.begin(), frame.chunks.end());
    m_last.vertices.assign(frame.vertices, frame.vertices + size_t(frame.vertexCount) * spriteVertexBytes);
    m_last.indices.assign(frame.indices, frame.indices + frame.indexCount);
    std::swap(m_last.resources, m_frameResources);
    m_last.chunkBounds.resize(frame.chunks.size());
    for (size_t at = 0; at < frame.chunks.size(); ++at) {
        // Each chunk's bounds join the boxes of all its triangles in this frame.
        cFloatBox& bounds = m_last.chunkBounds[at] = {};
        for (uint32_t p = 0; p < frame.chunks[at].primitiveCount; ++p)
            bounds.add(triangleBox(frame.vertices, frame.indices, frame.chunks[at], p));
    }
}

void cRedraw::hold(bool offScreen, bool inPicture)
{
    m_held = true;
    m_heldInPicture = inPicture;
    m_heldOffScreen = offScreen;
    m_texturesGone = platform::cTexture::gone();
    // What the window shows once it is back is not known.
    if (offScreen)
        m_mustDraw = true;
}

bool cRedraw::heldToDraw() const
{
    return m_held && !m_heldInPicture && platform::cTexture::gone() == m_texturesGone;
}

bool cRedraw::partsToFinish()
{
    if (!betweenParts())
        return false;
    if (platform::cTexture::gone() == m_texturesGone)
        return true;
    // A texture was lost mid-run: the parts are dropped and the next frame is drawn whole.
    m_parts.cancel();
    m_mustDraw = true;
    return false;
}

const cFramePlan& cRedraw::planFrame(const cPictureState& picture, uint32_t indexFrom, uint32_t indexCapacity)
{
    cFramePlan& plan = m_plan;
    plan.clear = picture.clear;
    plan.restoreKept = false;
    const bool usesDepth = picture.clear.flags & platform::clearDepth;
    // A run under way: nothing is cleared, only the last part is shown, and the cancel after it
    // makes started false again.
    if (m_parts.started() && m_parts.pending()) {
        // The next part of the picture drawn in parts, over the parts before it.
        m_parts.next(plan);
        m_texturesGone = platform::cTexture::gone();
        plan.part = true;
        plan.clears = false;
        plan.shown = !m_parts.pending();
        plan.keep = picture.underFade;
        if (plan.shown)
            m_parts.cancel();
        return plan;
    }
    plan.part = false;
    plan.clears = plan.shown = true;
    plan.boxCount = 0;
    plan.pieceList.clear();
    plan.pieceEnds.clear();
    plan.indexLists.clear();
    const bool recordsAtHand = picture.bare || picture.kept;
    // Layers changed over the whole picture need the records' picture at hand, bare or kept, to
    // draw boxes under them; otherwise the frame is whole.
    plan.whole = m_changes.whole() || m_wholeFrames || !picture.persists || (m_overlaysWhole && !recordsAtHand);
    plan.overlaysWhole = !plan.whole && m_overlaysWhole;
    plan.restoreKept = plan.overlaysWhole && !picture.bare;
    // Kept while a fade is over the records, and at the frame it ends, and only their colour: no
    // frame with depth in it. A frame that changed the records in boxes alone leaves it stale.
    plan.keep = !usesDepth && (picture.underFade || plan.overlaysWhole);
    // Only a whole, colour-only frame under a fade on a lasting picture starts a run cut by an
    // earlier keep; any other frame drops pending parts below.
    if (plan.whole && m_parts.pending() && !usesDepth && picture.underFade && picture.persists) {
        // Mesa's software rasteriser draws on this thread: the first part now, the rest a frame each.
        m_parts.next(plan);
        m_texturesGone = platform::cTexture::gone();
        plan.part = true;
        plan.shown = false;
        return plan;
    }
    m_parts.cancel();
    if (plan.whole)
        return plan;
    // Frames drawn in boxes keep the copy only when the layers are drawn whole over it.
    plan.keep = plan.keep && plan.overlaysWhole;
    for (const platform::PixelBox& pixels : m_changes.boxes()) {
        plan.boxList[plan.boxCount++] = pixels;
        m_pixelsInBoxes += uint64_t(pixels.width) * uint64_t(pixels.height);
    }
    if (plan.boxCount)
        cutIntoBoxes(indexFrom, indexCapacity);
    ++m_framesInBoxes;
    return plan;
}
