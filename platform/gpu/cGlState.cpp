/*
 * Keeps a copy of the GL state it last sent, so each call issues GL commands only for what differs
 * from that copy. apply sends the fixed-function switches, then the projection, lighting and
 * modelview, and finally each texture stage through applyStage. bindArrays, bindTexture,
 * bindBuffer, bindFrames and setScissor each check their own cached binding first. m_sentValid and
 * the per-part valid flags control every comparison: forget() clears them and sets the cached
 * names to ~0u, so the next calls send everything again. deleteTexture and deleteBuffer clear any
 * cached entry that names the deleted object. noteDraw hashes the draw's pipeline state into a set
 * and counts how many distinct states it has seen.
 */
#include "platform/gpu/cGlState.h"

#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Modulating by the texture and the vertex colour (the stage's own, or the one before: the first
// stage's is the vertex colour too) with no texture: the white stand-in leaves the colour as it was.
bool multipliesByWhite(const StageState& stage)
{
    // True when one argument is the texture and the other is the vertex colour or the previous
    // stage's result, in either order: (texture, diffuse) and (current, texture) both match.
    const auto colourAndTexture = [](TextureArg a, TextureArg b) {
        const auto colour = [](TextureArg arg) { return arg == TextureArg::diffuse || arg == TextureArg::current; };
        return (a == TextureArg::texture && colour(b)) || (b == TextureArg::texture && colour(a));
    };
    // Both the colour and alpha channels must modulate. A texture of 0 means applyStage binds
    // `white`, so sampling gives 1 and the product is unchanged.
    return !stage.texture && stage.colorOp == TextureOp::modulate && stage.alphaOp == TextureOp::modulate &&
           colourAndTexture(stage.colorArg1, stage.colorArg2) && colourAndTexture(stage.alphaArg1, stage.alphaArg2);
}

GLenum blendFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::zero: return GL_ZERO;
    case BlendFactor::one: return GL_ONE;
    case BlendFactor::srcColor: return GL_SRC_COLOR;
    case BlendFactor::invSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::srcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::invSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::destAlpha: return GL_DST_ALPHA;
    case BlendFactor::invDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::destColor: return GL_DST_COLOR;
    case BlendFactor::invDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached only for a value outside the listed enumerators.
    return GL_ONE;
}

GLenum blendOp(BlendOp op)
{
    switch (op) {
    case BlendOp::add: return GL_FUNC_ADD;
    case BlendOp::subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::revSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::min: return GL_MIN;
    case BlendOp::max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum compareFunc(CompareFunc f)
{
    switch (f) {
    case CompareFunc::never: return GL_NEVER;
    case CompareFunc::less: return GL_LESS;
    case CompareFunc::equal: return GL_EQUAL;
    case CompareFunc::lessEqual: return GL_LEQUAL;
    case CompareFunc::greater: return GL_GREATER;
    case CompareFunc::notEqual: return GL_NOTEQUAL;
    case CompareFunc::greaterEqual: return GL_GEQUAL;
    case CompareFunc::always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// diffuse maps to the primary (vertex or lit) colour and current to the previous stage's output.
// textureFactor maps to the unit's constant colour, which applyStage loads from
// RenderState::textureFactor.
GLenum combinerSource(TextureArg arg)
{
    switch (arg) {
    case TextureArg::diffuse: return GL_PRIMARY_COLOR;
    case TextureArg::current: return GL_PREVIOUS;
    case TextureArg::texture: return GL_TEXTURE;
    case TextureArg::textureFactor: return GL_CONSTANT;
    }
    return GL_PREVIOUS;
}

// A side stored at the picture's own size (scale not 1) ends in a transparent texel; what lay
// past it and, through the repeat, before the picture was the power-of-two padding, transparent
// as the border is.
GLenum glWrap(TextureAddress address, float scale)
{
    if (address == TextureAddress::clamp)
        return GL_CLAMP_TO_EDGE;
    // Repeat is used only when the scale is exactly 1. Any other scale clamps to the border even
    // if the address mode asks for wrapping.
    return scale == 1.0f ? GL_REPEAT : GL_CLAMP_TO_BORDER;
}

void colorFloats(Color c, float out[4])
{
    // Color is packed as ARGB with 8 bits each. For example, 0x80FF0000 gives r 1, g 0, b 0 and a
    // 128/255 ≈ 0.502.
    out[0] = float((c >> 16) & 255) / 255.0f;
    out[1] = float((c >> 8) & 255) / 255.0f;
    out[2] = float(c & 255) / 255.0f;
    out[3] = float(c >> 24) / 255.0f;
}

void setFloats(float out[4], const ColorValue& c)
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

} // namespace

float verticalFix(uint32_t height)
{
    // In normalised coordinates a pixel spans 2/height, so 1/height is half a pixel and 1/128 of
    // that is 1/256 pixel. The minus sign moves the image down. For height 480 the result is
    // −(127/128)/480 ≈ −0.00207.
    return -(1.0f - 1.0f / 128.0f) / float(height);
}

void cGlState::activeUnit(uint32_t stage)
{
    // After forget() the cache holds ~0u, which matches no unit, so the first call always sends.
    if (m_activeUnit != stage) {
        glActiveTexture(GL_TEXTURE0 + stage);
        m_activeUnit = stage;
    }
}

void cGlState::applyStage(const RenderState& s, uint32_t stage, bool enabled, uint32_t white)
{
    const StageState& st = s.stages[stage];
    SentStage& sent = m_sentStages[stage];
    // With `all` set, this apply is the first since construction or forget(), and the enable
    // switch is sent whatever `sent` holds.
    const bool all = !m_sentValid;
    if (all || sent.enabled != enabled) {
        activeUnit(stage);
        enabled ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        sent.enabled = enabled;
    }
    if (!enabled)
        return;
    // A stage with no texture samples `white`, so an op that reads the texture behaves as if it
    // read 1.
    const uint32_t name = st.texture ? st.texture : white;
    // m_boundTextures is shared with bindTexture and deleteTexture, which also move unit 0's
    // binding.
    if (m_boundTextures[stage] != name) {
        activeUnit(stage);
        glBindTexture(GL_TEXTURE_2D, name);
        m_boundTextures[stage] = name;
    }
    // Filter and wrap belong to the texture object: sent again when the stage's texture changes.
    const uint32_t wrapS = glWrap(st.addressU, st.scaleU);
    const uint32_t wrapT = glWrap(st.addressV, st.scaleV);
    // sent.texture != name forces the parameters to be sent again even when the stage's settings
    // are unchanged, because these parameters belong to the texture object just bound, not to the
    // unit.
    if (!sent.paramsValid || sent.texture != name || sent.minFilter != st.minFilter || sent.magFilter != st.magFilter ||
        sent.wrapS != wrapS || sent.wrapT != wrapT) {
        activeUnit(stage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        st.minFilter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        st.magFilter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
        sent.texture = name;
        sent.minFilter = st.minFilter;
        sent.magFilter = st.magFilter;
        sent.wrapS = wrapS;
        sent.wrapT = wrapT;
        sent.paramsValid = true;
        // Another stage holding the same texture has just had its parameters changed.
        for (uint32_t other = 0; other < textureStageCount; ++other)
            if (other != stage && m_sentStages[other].texture == name)
                m_sentStages[other].paramsValid = false;
    }
    // The texture matrix scales the coordinates. With scaleU 0.75, u = 1 samples at 0.75 of the
    // stored width.
    if (!sent.matrixValid || sent.scaleU != st.scaleU || sent.scaleV != st.scaleV) {
        activeUnit(stage);
        glMatrixMode(GL_TEXTURE);
        if (st.scaleU == 1.0f && st.scaleV == 1.0f) {
            glLoadIdentity();
        } else {
            Matrix scale;
            scale.m[0][0] = st.scaleU;
            scale.m[1][1] = st.scaleV;
            glLoadMatrixf(&scale.m[0][0]);
        }
        // Returns to GL_MODELVIEW, because apply loads the light and world-view matrices assuming
        // that mode.
        glMatrixMode(GL_MODELVIEW);
        sent.scaleU = st.scaleU;
        sent.scaleV = st.scaleV;
        sent.matrixValid = true;
    }

    // The factor is compared too, because GL_TEXTURE_ENV_COLOR is unit state that is sent
    // alongside the combiner below.
    if (sent.combinerValid && sent.factor == s.textureFactor && sent.colorOp == st.colorOp &&
        sent.alphaOp == st.alphaOp && sent.colorArg1 == st.colorArg1 && sent.colorArg2 == st.colorArg2 &&
        sent.alphaArg1 == st.alphaArg1 && sent.alphaArg2 == st.alphaArg2)
        return;
    activeUnit(stage);
    float factor[4];
    colorFloats(s.textureFactor, factor);
    // GL_COMBINE mode is needed for the per-channel source and operand settings that follow to
    // take effect.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);

    auto combine = [](GLenum combineName, GLenum src0, GLenum src1, GLenum operand0, GLenum operand1, GLenum operand,
                      TextureOp op, TextureArg a1, TextureArg a2) {
        // modulate and add use two sources, and select uses one. disable passes the previous
        // stage's result through unchanged. Both operands are set in every case, even where only
        // src0 is read.
        switch (op) {
        case TextureOp::modulate:
        case TextureOp::add:
            glTexEnvi(GL_TEXTURE_ENV, combineName, op == TextureOp::add ? GL_ADD : GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GLint(combinerSource(a1)));
            glTexEnvi(GL_TEXTURE_ENV, src1, GLint(combinerSource(a2)));
            break;
        case TextureOp::selectArg1:
        case TextureOp::selectArg2:
            glTexEnvi(GL_TEXTURE_ENV, combineName, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GLint(combinerSource(op == TextureOp::selectArg1 ? a1 : a2)));
            break;
        case TextureOp::disable:
            glTexEnvi(GL_TEXTURE_ENV, combineName, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GL_PREVIOUS);
            break;
        }
        glTexEnvi(GL_TEXTURE_ENV, operand0, GLint(operand));
        glTexEnvi(GL_TEXTURE_ENV, operand1, GLint(operand));
    };
    // The RGB operands take each source's colour, and the alpha operands take each source's alpha.
    combine(GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_SRC_COLOR, st.colorOp,
            st.colorArg1, st.colorArg2);
    combine(GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_SRC_ALPHA,
            st.alphaOp, st.alphaArg1, st.alphaArg2);
    sent.combinerValid = true;
    sent.factor = s.textureFactor;
    sent.colorOp = st.colorOp;
    sent.alphaOp = st.alphaOp;
    sent.colorArg1 = st.colorArg1;
    sent.colorArg2 = st.colorArg2;
    sent.alphaArg1 = st.alphaArg1;
    sent.alphaArg2 = st.alphaArg2;
}

void cGlState::apply(const RenderState& s, uint32_t width, uint32_t height, uint32_t white)
{
    RenderState& sent = m_sent;
    // `all` resends every switch below, whatever m_sent holds.
    const bool all = !m_sentValid;
    auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    if (all || s.alphaBlend != sent.alphaBlend)
        toggle(GL_BLEND, s.alphaBlend);
    if (all || s.srcBlend != sent.srcBlend || s.destBlend != sent.destBlend)
        glBlendFunc(blendFactor(s.srcBlend), blendFactor(s.destBlend));
    if (all || s.blendOp != sent.blendOp)
        glBlendEquation(blendOp(s.blendOp));
    if (all || s.alphaTest != sent.alphaTest)
        toggle(GL_ALPHA_TEST, s.alphaTest);
    if (all || s.alphaFunc != sent.alphaFunc || s.alphaRef != sent.alphaRef)
        glAlphaFunc(compareFunc(s.alphaFunc), float(s.alphaRef) / 255.0f);
    // With the depth test off nothing is written to depth either.
    if (all || s.depthTest != sent.depthTest)
        toggle(GL_DEPTH_TEST, s.depthTest);
    if (all || s.depthFunc != sent.depthFunc)
        glDepthFunc(compareFunc(s.depthFunc));
    if (all || s.depthWrite != sent.depthWrite)
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    // The colour mask is not kept in m_sent; it is only reset to all channels on a full resend.
    if (all)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Screen y runs down, so the winding the renderer calls clockwise is counter-clockwise here.
    if (all || s.cull != sent.cull) {
        if (s.cull == CullMode::none) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            // Front faces are fixed as CCW, so the renderer's counterClockwise culls GL's back
            // faces and clockwise culls the front.
            glCullFace(s.cull == CullMode::counterClockwise ? GL_BACK : GL_FRONT);
        }
    }
    if (all || s.fill != sent.fill)
        glPolygonMode(GL_FRONT_AND_BACK, s.fill == FillMode::wireframe ? GL_LINE
                                         : s.fill == FillMode::point   ? GL_POINT
                                                                       : GL_FILL);

    // Width and height are part of the check because `fix` depends on them.
    if (all || !sameBytes(s.projection, sent.projection) || m_sentProjectionWidth != width ||
        m_sentProjectionHeight != height) {
        // Depth 0..1 and pixel centres on whole coordinates, folded into the projection.
        Matrix fix;
        // GL reads m[3] as the translation row. The z row maps z' = 2z − w, so depth 0 lands on −1
        // and depth 1 lands on +1.
        fix.m[2][2] = 2.0f;
        fix.m[3][2] = -1.0f;
        // 1/width in normalised x is half a pixel; at width 640 the shift is 1/640.
        fix.m[3][0] = 1.0f / float(width);
        fix.m[3][1] = verticalFix(height);
        // The projection is applied first and `fix` second, so the corrections act on clip
        // coordinates.
        const Matrix projection = matrixMultiply(s.projection, fix);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        m_sentProjectionWidth = width;
        m_sentProjectionHeight = height;
    }

    if (all || s.lighting != sent.lighting)
        toggle(GL_LIGHTING, s.lighting);
    bool worldViewLoaded = false;
    if (s.lighting) {
        // The material is checked only while lighting is on and has its own valid flag, which
        // forget() clears; `all` alone does not force it.
        if (!m_sentMaterialValid || !sameBytes(s.material, sent.material)) {
            float v[4];
            setFloats(v, s.material.diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v);
            setFloats(v, s.material.ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v);
            setFloats(v, s.material.specular);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, v);
            setFloats(v, s.material.emissive);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, v);
            // GL accepts shininess only in 0..128, so a power of 200 is sent as 128.
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(s.material.power, 0.0f, 128.0f));
            sent.material = s.material;
            m_sentMaterialValid = true;
        }
        // `!sent.lighting` is needed because sent.lightEnabled is updated only while lighting is
        // on, so it may be out of date after lighting was off.
        if (all || s.lightEnabled != sent.lightEnabled || !sent.lighting)
            toggle(GL_LIGHT0, s.lightEnabled);
        // GL takes the light's direction under the modelview loaded at the time.
        if (s.lightEnabled &&
            (!m_sentLightValid || !sameBytes(s.light, sent.light) || !sameBytes(s.view, m_sentLightView))) {
            // Only the view is loaded here, so the direction is taken in world space and not moved
            // by the object's world matrix.
            glLoadMatrixf(&s.view.m[0][0]);
            worldViewLoaded = false;
            float v[4];
            setFloats(v, s.light.diffuse);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, v);
            setFloats(v, s.light.ambient);
            glLightfv(GL_LIGHT0, GL_AMBIENT, v);
            // GL wants the direction towards the light, given under the view transform.
            const float towards[4] = {-s.light.direction.x, -s.light.direction.y, -s.light.direction.z, 0.0f};
            // A w of 0 makes GL treat this as a direction rather than a position.
            glLightfv(GL_LIGHT0, GL_POSITION, towards);
            sent.light = s.light;
            m_sentLightView = s.view;
            m_sentLightValid = true;
            // The draw needs world·view as its modelview, so it is reloaded straight away and
            // recorded so that the check below skips it.
            const Matrix worldView = matrixMultiply(s.world, s.view);
            glLoadMatrixf(&worldView.m[0][0]);
            m_sentWorldView = worldView;
            worldViewLoaded = true;
        }
        sent.lightEnabled = s.lightEnabled;
    }
    sent.lighting = s.lighting;
    if (!worldViewLoaded) {
        const Matrix worldView = matrixMultiply(s.world, s.view);
        // A byte comparison means that any change in world or view, however small, resends the
        // matrix.
        if (all || !sameBytes(worldView, m_sentWorldView)) {
            glLoadMatrixf(&worldView.m[0][0]);
            m_sentWorldView = worldView;
        }
    }

    // `enabled` carries over from stage to stage: once a stage's colorOp is disable, every later
    // stage is switched off too, whatever it holds.
    bool enabled = true;
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        enabled = enabled && s.stages[stage].colorOp != TextureOp::disable;
        // A lone first stage that only multiplies the vertex colour by the white stand-in is off
        // instead: the colour is the same, and llvmpipe draws a whole-screen fade in a quarter of
        // the time without the sampling.
        if (stage == 0 && s.stages[1].colorOp == TextureOp::disable && multipliesByWhite(s.stages[0]))
            enabled = false;
        applyStage(s, stage, enabled, white);
    }
    // Leaves unit 0 active, which lets bindTexture skip its work when unit 0 already holds the
    // name.
    activeUnit(0);

    // These fields are recorded only after everything has been sent. Lighting, lightEnabled,
    // material and light were recorded above, where they were sent.
    sent.alphaBlend = s.alphaBlend;
    sent.srcBlend = s.srcBlend;
    sent.destBlend = s.destBlend;
    sent.blendOp = s.blendOp;
    sent.alphaTest = s.alphaTest;
    sent.alphaFunc = s.alphaFunc;
    sent.alphaRef = s.alphaRef;
    sent.depthTest = s.depthTest;
    sent.depthFunc = s.depthFunc;
    sent.depthWrite = s.depthWrite;
    sent.cull = s.cull;
    sent.fill = s.fill;
    sent.projection = s.projection;
    m_sentValid = true;
    // GL now matches m_sent. setDepthWrite and forget() set this flag again.
    m_changedBehind = false;
}

void cGlState::bindArrays(const RenderState& s, uint32_t format, bool shaderInputs, uint32_t arrayBase)
{
    // s.stream must be set, because its buffer name is read with no check.
    const uint32_t name = s.stream->glName();
    // colorMaterial is part of the cache key, because turning lighting on or off changes whether
    // GL_COLOR_MATERIAL is enabled below.
    const bool colorMaterial = (format & vfDiffuse) && s.lighting;
    SentArrays& sent = m_sentArrays;
    // The pointers keep the buffer they were set with, so a rebinding alone changes nothing.
    if (sent.valid && sent.buffer == name && sent.stride == s.stride && sent.baseVertex == arrayBase &&
        sent.format == format && sent.shaderInputs == shaderInputs && sent.colorMaterial == colorMaterial &&
        (shaderInputs ||
         (sent.texCoordIndex[0] == s.stages[0].texCoordIndex && sent.texCoordIndex[1] == s.stages[1].texCoordIndex)))
        return;
    bindBuffer(GL_ARRAY_BUFFER, name);
    const auto stride = GLsizei(s.stride);
    // The byte offset of the first vertex: with arrayBase 100 and stride 24 it is 2400.
    const uintptr_t base = uintptr_t(arrayBase) * s.stride;
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads each pointer as a byte offset into that
    // buffer.
    auto at = [&](uint32_t offset) { return reinterpret_cast<const void*>(base + offset); };
    uint32_t offset = 0;
    // The position is always the first 12 bytes: three floats.
    glVertexPointer(3, GL_FLOAT, stride, at(0));
    offset += 12;
    if (format & vfNormal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, at(offset));
        offset += 12;
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        // Without a normal array, every vertex gets this fixed normal.
        glNormal3f(0.0f, 0.0f, -1.0f);
    }
    if (format & vfDiffuse) {
        glEnableClientState(GL_COLOR_ARRAY);
        // Each colour takes 4 bytes, read in BGRA order.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(offset));
        offset += 4;
        if (s.lighting) {
            glEnable(GL_COLOR_MATERIAL);
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        }
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_COLOR_MATERIAL);
        // Without a colour array, every vertex colour is opaque white.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Texture-coordinate sets of 8 bytes (two floats) each follow the colour.
    const uint32_t sets = vertexTexSets(format);
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        // With shader inputs, stage k reads set k. Otherwise the stage's texCoordIndex picks the
        // set, so index 1 reads at offset + 8.
        const uint32_t set = shaderInputs ? stage : s.stages[stage].texCoordIndex;
        glClientActiveTexture(GL_TEXTURE0 + stage);
        if (set < sets) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, at(offset + 8 * set));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            // A stage whose set the format lacks gets the constant coordinate (0, 0, 0, 1).
            glMultiTexCoord4f(GL_TEXTURE0 + stage, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    // Client unit 0 is left active for calls made after this one.
    glClientActiveTexture(GL_TEXTURE0);
    sent = SentArrays{true,   name,         s.stride,      arrayBase,
                      format, shaderInputs, colorMaterial, {s.stages[0].texCoordIndex, s.stages[1].texCoordIndex}};
}

void cGlState::noteDraw(const RenderState& s, uint32_t format, uint32_t program, GpuWork& work)
{
    // What a driver keys its generated programs on: blend, tests, lighting, the vertex
    // layout and the combiners and samplers of the stages in use; not constants or matrices.
    uint64_t key = 14695981039346656037ull;
    // FNV-1a, applied to each 64-bit value as a whole rather than byte by byte.
    auto add = [&key](uint64_t value) {
        key ^= value;
        key *= 1099511628211ull;
    };
    add(program);
    add(format);
    // The +1 separates an enabled state from 0, which means off. When the test is off its
    // parameters are left out, so they cannot tell two off states apart.
    add(s.alphaBlend ? 1 + (uint64_t(s.srcBlend) << 8 | uint64_t(s.destBlend) << 16 | uint64_t(s.blendOp) << 24) : 0);
    add(s.alphaTest ? 1 + uint64_t(s.alphaFunc) : 0);
    add(s.depthTest ? 1 + (uint64_t(s.depthFunc) << 1 | uint64_t(s.depthWrite)) : 0);
    add(uint64_t(s.fill));
    add(s.lighting ? 1 + uint64_t(s.lightEnabled) : 0);
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        const StageState& st = s.stages[stage];
        // Stops at the first disabled stage, matching apply, which switches off every stage after
        // it.
        if (st.colorOp == TextureOp::disable)
            break;
        add(uint64_t(st.colorOp) | uint64_t(st.colorArg1) << 8 | uint64_t(st.colorArg2) << 16 |
            uint64_t(st.alphaOp) << 24 | uint64_t(st.alphaArg1) << 32 | uint64_t(st.alphaArg2) << 40);
        // A texture stored at its picture's size samples apart from a power-of-two one.
        add(uint64_t(st.minFilter) | uint64_t(st.magFilter) << 8 | uint64_t(st.scaleU != 1.0f) << 16 |
            uint64_t(st.scaleV != 1.0f) << 17 | uint64_t(program ? stage : st.texCoordIndex) << 32);
        add(uint64_t(glWrap(st.addressU, st.scaleU)) | uint64_t(glWrap(st.addressV, st.scaleV)) << 32);
    }
    // A key is counted only on its first insertion. Nothing here clears the set, not even
    // forget().
    if (m_drawStates.insert(key).second)
        ++work.drawStates;
}

void cGlState::useProgram(uint32_t program)
{
    // After forget() the cache holds ~0u, so the next call always sends.
    if (m_usedProgram != program) {
        glUseProgram(program);
        m_usedProgram = program;
    }
}

void cGlState::bindTexture(uint32_t name)
{
    // Both checks are needed, because glBindTexture acts on whichever unit is active.
    if (m_boundTextures[0] == name && m_activeUnit == 0)
        return;
    activeUnit(0);
    glBindTexture(GL_TEXTURE_2D, name);
    m_boundTextures[0] = name;
}

void cGlState::deleteTexture(uint32_t name)
{
    // Name 0 is the default texture and is left alone.
    if (name == 0)
        return;
    glDeleteTextures(1, &name);
    // GL unbinds it, and its name may come back for another texture with other parameters.
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        if (m_boundTextures[stage] == name)
            m_boundTextures[stage] = 0;
        // A reused name might keep another texture's parameters, so they are marked to be sent
        // again.
        if (m_sentStages[stage].texture == name)
            m_sentStages[stage].paramsValid = false;
    }
}

void cGlState::bindBuffer(uint32_t target, uint32_t name)
{
    // Any target other than GL_ARRAY_BUFFER is cached as the element buffer.
    uint32_t& bound = target == GL_ARRAY_BUFFER ? m_boundArrayBuffer : m_boundElementBuffer;
    if (bound != name) {
        glBindBuffer(target, name);
        bound = name;
    }
}

void cGlState::deleteBuffer(uint32_t name)
{
    if (name == 0)
        return;
    glDeleteBuffers(1, &name);
    // GL drops the array pointers into a deleted buffer, and its name may come back.
    if (m_sentArrays.buffer == name)
        m_sentArrays.valid = false;
    // A zero cache lets a later bind of a reused name go through.
    if (m_boundArrayBuffer == name)
        m_boundArrayBuffer = 0;
    if (m_boundElementBuffer == name)
        m_boundElementBuffer = 0;
}

void cGlState::bindFrames(uint32_t read, uint32_t draw)
{
    // When both targets take the same framebuffer and either differs, one GL_FRAMEBUFFER bind sets
    // both. For example, a cache of (5, 0) and a request of (0, 0) sends a single call.
    if (read == draw && (m_readFrame != read || m_drawFrame != draw)) {
        glBindFramebuffer(GL_FRAMEBUFFER, read);
    } else {
        if (m_readFrame != read)
            glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        if (m_drawFrame != draw)
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    }
    m_readFrame = read;
    m_drawFrame = draw;
}

void cGlState::setScissor(const PixelBox& box)
{
    // Every empty box (width or height ≤ 0) becomes the default PixelBox, so all empty boxes
    // compare equal.
    const bool on = box.width > 0 && box.height > 0;
    const PixelBox next = on ? box : PixelBox{};
    if (m_scissorValid && next == m_scissor)
        return;
    // The rectangle is sent only when the box is non-empty; an empty box only disables the test.
    if (on)
        glScissor(box.left, box.top, box.width, box.height);
    // The test is switched only when the on/off state changes. m_scissor.width > 0 holds the
    // previous state, because an empty box is stored with its defaults.
    if (!m_scissorValid || on != (m_scissor.width > 0))
        on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    m_scissor = next;
    m_scissorValid = true;
}

void cGlState::setDepthWrite(bool on)
{
    // This shares m_sent.depthWrite with apply, so the next apply resends depth writes only if the
    // renderer's value differs from the one set here.
    if (m_sentValid && m_sent.depthWrite == on)
        return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    m_sent.depthWrite = on;
    // Marks that GL now differs from what apply sent.
    m_changedBehind = true;
}

void cGlState::forget()
{
    m_sentValid = false;
    m_changedBehind = true;
    m_sentMaterialValid = false;
    m_sentLightValid = false;
    for (SentStage& stage : m_sentStages) {
        stage.paramsValid = false;
        stage.combinerValid = false;
        stage.matrixValid = false;
    }
    m_sentArrays.valid = false;
    // ~0u is not a unit index, and the cached names are set to it as well, so the next bind with
    // an ordinary value resends.
    m_activeUnit = ~0u;
    m_usedProgram = ~0u;
    m_boundTextures.fill(~0u);
    m_boundArrayBuffer = m_boundElementBuffer = ~0u;
    m_readFrame = m_drawFrame = ~0u;
    m_scissorValid = false;
}

} // namespace platform
