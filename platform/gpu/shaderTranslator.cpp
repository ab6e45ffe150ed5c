/*
 * Turns a stored vertex-shader token stream into the text of a GLSL 1.20 vertex shader.
 * translateVertexShader decodes the bytes into 32-bit words and walks the instructions one by one:
 * the destination token becomes a Destination, each source token becomes a GLSL expression through
 * source and sourceRegister, and expression combines them per opcode. Every instruction first
 * writes its value to a scratch vec4 t and then copies only the masked components into the named
 * register. The collected lines sit between a fixed prelude that declares every register and
 * helper and an epilogue that hands the output registers to GL's built-in outputs. Any problem
 * throws Failure, which only the entry point catches and turns into an error message.
 */
#include "platform/gpu/shaderTranslator.h"

#include "platform/fs/byteOrder.h"

#include <sstream>
#include <vector>

namespace platform {
namespace {

// Opcode numbers as they appear in the low 16 bits of an instruction token; operandCount and
// expression switch on them, and any number not listed here is rejected.
enum Opcode : uint32_t {
    opNop = 0,
    opMov = 1,
    opAdd = 2,
    opSub = 3,
    opMad = 4,
    opMul = 5,
    opRcp = 6,
    opRsq = 7,
    opDp3 = 8,
    opDp4 = 9,
    opMin = 10,
    opMax = 11,
    opSlt = 12,
    opSge = 13,
    opExp = 14,
    opLog = 15,
    opLit = 16,
    opDst = 17,
    opFrc = 19,
    opM4x4 = 20,
    opM4x3 = 21,
    opM3x4 = 22,
    opM3x3 = 23,
    opM3x2 = 24,
    opExpp = 78,
    opLogp = 79,
};

// Register type as stored in bits 28-30 of a parameter token, read by sourceRegister and
// destination.
enum RegisterType : uint32_t {
    regTemp = 0,
    regInput = 1,
    regConst = 2,
    regAddress = 3,
    regRastOut = 4,
    regAttrOut = 5,
    regTexOut = 6
};

// An instruction token equal to this ends the stream; any words after it are never read.
constexpr uint32_t tokenEnd = 0x0000FFFF;
// Value of the low 16 bits of a comment token; bits 16-30 then hold how many following words the
// comment covers.
constexpr uint32_t tokenComment = 0xFFFE;
// These must match the prelude: it declares exactly r0..r11, so a higher temporary index would
// name a GLSL variable that does not exist.
constexpr uint32_t tempCount = 12;
constexpr uint32_t inputCount = 16;

// Thrown from anywhere during translation; only translateVertexShader catches it, so the first
// problem found ends the whole translation.
struct Failure {
    std::string text;
};

// Cursor over the decoded words; next throws instead of indexing past the end, so an instruction
// cut short by the end of the stream becomes a Failure.
struct Reader {
    std::vector<uint32_t> words;
    size_t at = 0;
    uint32_t next()
    {
        if (at >= words.size())
            throw Failure{"the stream ends inside an instruction"};
        return words[at++];
    }
};

// Returns how many source tokens follow the destination token and, through hasDest, whether a
// destination token comes at all; -1 marks an opcode that cannot be translated. nop takes no
// parameters, so the caller reads nothing more for it.
int operandCount(uint32_t op, bool& hasDest)
{
    hasDest = true;
    switch (op) {
    case opNop: hasDest = false; return 0;
    case opMov:
    case opRcp:
    case opRsq:
    case opExp:
    case opLog:
    case opLit:
    case opFrc:
    case opExpp:
    case opLogp: return 1;
    case opAdd:
    case opSub:
    case opMul:
    case opDp3:
    case opDp4:
    case opMin:
    case opMax:
    case opSlt:
    case opSge:
    case opDst:
    case opM4x4:
    case opM4x3:
    case opM3x4:
    case opM3x3:
    case opM3x2: return 2;
    case opMad: return 3;
    default: return -1;
    }
}

// Masks with 3, so any value picks one of x, y, z, w; callers pass a 2-bit field shifted down to
// the low bits.
const char* component(uint32_t c)
{
    static const char* names[] = {"x", "y", "z", "w"};
    return names[c & 3];
}

// Maps an input register to the GL attribute that carries it; indices 0, 5, 7 and 8 are the ones
// the header names for the sprite vertex, and every other index below inputCount reads as the
// constant (0, 0, 0, 1) instead of failing.
std::string inputName(uint32_t index)
{
    switch (index) {
    case 0: return "gl_Vertex";
    case 5: return "gl_Color";
    case 7: return "gl_MultiTexCoord0";
    case 8: return "gl_MultiTexCoord1";
    default: return "vec4(0.0, 0.0, 0.0, 1.0)"; // not in the sprite declaration
    }
}

// A source register with its relative offset added; used by the matrix forms for rows 1..3.
std::string sourceRegister(uint32_t token, uint32_t rowOffset)
{
    // Bits 28-30 give the type, bits 0-10 the index, bit 13 the relative flag. rowOffset is added
    // before the range checks, so an m4x4 whose matrix starts at c93 asks for c96 on its last row
    // and fails.
    const uint32_t type = (token >> 28) & 7;
    const uint32_t index = (token & 0x7FF) + rowOffset;
    const bool relative = (token & (1u << 13)) != 0;
    switch (type) {
    case regTemp:
        if (relative || index >= tempCount)
            throw Failure{"temporary register out of range"};
        // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
        return std::string("r").append(std::to_string(index));
    // Inputs cannot be relatively addressed, and indices from 16 up fail even though inputName
    // would accept them.
    case regInput:
        if (relative || index >= inputCount)
            throw Failure{"input register out of range"};
        return inputName(index);
    case regConst:
        // A relative read is clamped at run time into 0..shaderConstantCount-1, e.g. index 4 gives
        // c[clamp(a0 + 4, 0, 95)], so the GLSL array index stays inside c.
        if (relative)
            return "c[clamp(a0 + " + std::to_string(index) + ", 0, " + std::to_string(shaderConstantCount - 1) + ")]";
        if (index >= shaderConstantCount)
            throw Failure{"constant register out of range"};
        return "c[" + std::to_string(index) + "]";
    default: throw Failure{"register type " + std::to_string(type) + " cannot be read"};
    }
}

// Builds the GLSL for one source parameter; bit 31 must be set on every parameter token. With
// plain the bare register comes back without swizzle or negation, which matrixProduct uses for its
// row registers.
std::string source(uint32_t token, uint32_t rowOffset = 0, bool plain = false)
{
    if (!(token & 0x80000000u))
        throw Failure{"a source parameter token lacks its marker bit"};
    std::string text = sourceRegister(token, rowOffset);
    if (plain)
        return text;
    // Bits 16-23 hold four 2-bit selectors, x first. 0xE4 selects x, y, z, w in order and adds
    // nothing; 0x00 gives (r0).xxxx.
    const uint32_t swizzle = (token >> 16) & 0xFF;
    if (swizzle != 0xE4) {
        text = "(" + text + ").";
        for (int i = 0; i < 4; ++i)
            text += component(swizzle >> (2 * i));
    }
    // Bits 24-27: 0 means none and 1 means negate; every other modifier throws.
    const uint32_t modifier = (token >> 24) & 0xF;
    if (modifier == 1)
        text = "(-" + text + ")";
    else if (modifier != 0)
        throw Failure{"source modifier " + std::to_string(modifier) + " is not supported"};
    return text;
}

// name is a variable declared in the prelude, mask the written components in xyzw order, address
// marks a0 (an int, so it needs its own write path) and saturate asks for clamping to 0..1.
struct Destination {
    std::string name;
    std::string mask;
    bool address = false;
    bool saturate = false;
};

Destination destination(uint32_t token)
{
    if (!(token & 0x80000000u))
        throw Failure{"a destination parameter token lacks its marker bit"};
    const uint32_t type = (token >> 28) & 7;
    const uint32_t index = token & 0x7FF;
    Destination d;
    // Bits 16-19 are the write mask with bit 0 for x, e.g. 0x5 gives xz; a mask of 0 is taken as
    // all four components.
    const uint32_t mask = (token >> 16) & 0xF;
    for (uint32_t i = 0; i < 4; ++i)
        if (mask & (1u << i))
            d.mask += component(i);
    if (d.mask.empty())
        d.mask = "xyzw";
    // Bits 20-23 hold the result modifier; only bit 0, saturate, is accepted.
    const uint32_t modifier = (token >> 20) & 0xF;
    if (modifier & ~1u)
        throw Failure{"result modifier " + std::to_string(modifier) + " is not supported"};
    d.saturate = (modifier & 1) != 0;
    switch (type) {
    case regTemp:
        if (index >= tempCount)
            throw Failure{"temporary register out of range"};
        d.name = std::string("r").append(std::to_string(index));
        break;
    case regAddress:
        if (index != 0)
            throw Failure{"address register out of range"};
        d.name = "a0";
        d.address = true;
        break;
    // Indices 0, 1 and 2 become oPos, oFog and oPts, which the epilogue copies to gl_Position,
    // gl_FogFragCoord and gl_PointSize.
    case regRastOut:
        if (index > 2)
            throw Failure{"rasteriser output out of range"};
        d.name = index == 0 ? "oPos" : index == 1 ? "oFog" : "oPts";
        break;
    case regAttrOut:
        if (index > 1)
            throw Failure{"colour output out of range"};
        d.name = "oD" + std::to_string(index);
        break;
    // oT0..oT7 are all declared in the prelude, but the epilogue passes on only oT0..oT3, so
    // writes to oT4..oT7 do not reach the output.
    case regTexOut:
        if (index > 7)
            throw Failure{"texture output out of range"};
        d.name = "oT" + std::to_string(index);
        break;
    default: throw Failure{"register type " + std::to_string(type) + " cannot be written"};
    }
    return d;
}

// Expands the matrix opcodes: src[0] is the vector and src[1] the first of consecutive row
// registers, row r reading register src[1] + r without its swizzle or negation. With 3 columns
// only xyz of both take part, and rows past the count give 0.0. For example m3x2 with r0 and c10
// yields vec4(dot((r0).xyz, (c[10]).xyz), dot((r0).xyz, (c[11]).xyz), 0.0, 0.0), and the
// destination mask decides which components are kept.
std::string matrixProduct(const std::vector<uint32_t>& src, uint32_t columns, uint32_t rows)
{
    const std::string v = source(src[0]);
    std::string text = "vec4(";
    for (uint32_t r = 0; r < 4; ++r) {
        if (r)
            text += ", ";
        if (r >= rows) {
            text += "0.0";
            continue;
        }
        const std::string row = source(src[1], r, true);
        text += columns == 4 ? "dot(" + v + ", " + row + ")" : "dot((" + v + ").xyz, (" + row + ").xyz)";
    }
    return text + ")";
}

// Returns a vec4 expression for op over its source tokens. Scalar opcodes read .w of the already
// swizzled source and spread the result over all four components, e.g. a source (r1).xxxx gives
// vsRcp(((r1).xxxx).w), the reciprocal of r1.x in every component; the dot products spread their
// single result the same way.
std::string expression(uint32_t op, const std::vector<uint32_t>& src)
{
    auto s = [&](size_t i) { return source(src[i]); };
    switch (op) {
    case opMov: return s(0);
    case opAdd: return s(0) + " + " + s(1);
    case opSub: return s(0) + " - " + s(1);
    case opMul: return s(0) + " * " + s(1);
    case opMad: return s(0) + " * " + s(1) + " + " + s(2);
    case opRcp: return "vec4(vsRcp((" + s(0) + ").w))";
    case opRsq: return "vec4(vsRsq((" + s(0) + ").w))";
    case opDp3: return "vec4(dot((" + s(0) + ").xyz, (" + s(1) + ").xyz))";
    case opDp4: return "vec4(dot(" + s(0) + ", " + s(1) + "))";
    case opMin: return "min(" + s(0) + ", " + s(1) + ")";
    case opMax: return "max(" + s(0) + ", " + s(1) + ")";
    // lessThan and greaterThanEqual compare per component, and the vec4 cast turns each true into
    // 1.0 and each false into 0.0.
    case opSlt: return "vec4(lessThan(" + s(0) + ", " + s(1) + "))";
    case opSge: return "vec4(greaterThanEqual(" + s(0) + ", " + s(1) + "))";
    case opExp: return "vec4(exp2((" + s(0) + ").w))";
    case opExpp: return "vsExpp((" + s(0) + ").w)";
    case opLog: return "vec4(vsLog((" + s(0) + ").w))";
    case opLogp: return "vsLogp((" + s(0) + ").w)";
    case opLit: return "vsLit(" + s(0) + ")";
    case opDst: return "vec4(1.0, (" + s(0) + ").y * (" + s(1) + ").y, (" + s(0) + ").z, (" + s(1) + ").w)";
    case opFrc: return "fract(" + s(0) + ")";
    case opM4x4: return matrixProduct(src, 4, 4);
    case opM4x3: return matrixProduct(src, 4, 3);
    case opM3x4: return matrixProduct(src, 3, 4);
    case opM3x3: return matrixProduct(src, 3, 3);
    case opM3x2: return matrixProduct(src, 3, 2);
    default: throw Failure{"opcode " + std::to_string(op) + " is not supported"};
    }
}

// Fixed head of every translated shader. The c array size must stay equal to shaderConstantCount,
// because relative reads are clamped to that count. The helpers give rcp and rsq exactly 1.0 at
// 1.0 and a large finite value at 0, and main declares every register the translator can name with
// a starting value, so reading one that was never written is defined. The body lines go straight
// after it, inside main.
const char* prelude = R"(#version 120
uniform vec4 c[96];
uniform vec4 vsFix;
float vsRcp(float f) { return f == 1.0 ? 1.0 : (f == 0.0 ? 3.4e38 : 1.0 / f); }
float vsRsq(float f) { f = abs(f); return f == 1.0 ? 1.0 : (f == 0.0 ? 3.4e38 : inversesqrt(f)); }
float vsLog(float f) { f = abs(f); return f == 0.0 ? -3.4e38 : log2(f); }
vec4 vsExpp(float f) { float e = floor(f); return vec4(exp2(e), f - e, exp2(f), 1.0); }
vec4 vsLogp(float f) {
    f = abs(f);
    if (f == 0.0) return vec4(-3.4e38, 1.0, -3.4e38, 1.0);
    float e = floor(log2(f));
    return vec4(e, f / exp2(e), log2(f), 1.0);
}
vec4 vsLit(vec4 s) {
    float p = clamp(s.w, -128.0, 128.0);
    return vec4(1.0, max(s.x, 0.0), (s.x > 0.0 && s.y > 0.0) ? pow(s.y, p) : 0.0, 1.0);
}
void main() {
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0), r3 = vec4(0.0), r4 = vec4(0.0), r5 = vec4(0.0);
    vec4 r6 = vec4(0.0), r7 = vec4(0.0), r8 = vec4(0.0), r9 = vec4(0.0), r10 = vec4(0.0), r11 = vec4(0.0);
    int a0 = 0;
    vec4 t = vec4(0.0);
    vec4 oPos = vec4(0.0, 0.0, 0.0, 1.0), oFog = vec4(0.0), oPts = vec4(1.0);
    vec4 oD0 = vec4(1.0), oD1 = vec4(0.0);
    vec4 oT0 = vec4(0.0, 0.0, 0.0, 1.0), oT1 = oT0, oT2 = oT0, oT3 = oT0, oT4 = oT0, oT5 = oT0, oT6 = oT0, oT7 = oT0;
)";

// Screen positions follow the device's conventions: depth 0..1, pixel centres on whole coordinates;
// texture coordinates of the device's stages go through their units' matrices, as without a shader.
const char* epilogue =
    R"(    gl_Position = vec4(oPos.x + oPos.w * vsFix.x, oPos.y + oPos.w * vsFix.y, 2.0 * oPos.z - oPos.w, oPos.w);
    gl_FrontColor = oD0;
    gl_FrontSecondaryColor = oD1;
    gl_TexCoord[0] = gl_TextureMatrix[0] * oT0;
    gl_TexCoord[1] = gl_TextureMatrix[1] * oT1;
    gl_TexCoord[2] = oT2;
    gl_TexCoord[3] = oT3;
    gl_FogFragCoord = oFog.x;
    gl_PointSize = oPts.x;
}
)";

} // namespace

// Never lets a Failure reach the caller: every problem becomes result.error with ok false and glsl
// left empty. size must be at least 8 bytes (a version word and one more) and a multiple of 4.
ShaderTranslation translateVertexShader(const uint8_t* data, size_t size)
{
    ShaderTranslation result;
    if (!data || size < 8 || size % 4 != 0) {
        result.error = "Vertex shader: the token stream is not a whole number of tokens.";
        return result;
    }
    Reader reader;
    reader.words.resize(size / 4);
    // readU32 decodes each 4-byte group; the header states the stored words are little-endian.
    for (size_t i = 0; i < reader.words.size(); ++i)
        reader.words[i] = readU32(data + 4 * i);
    try {
        const uint32_t version = reader.next();
        // The first word is the version token; only the two values matching the versions in the
        // message are accepted.
        if (version != 0xFFFE0100u && version != 0xFFFE0101u)
            throw Failure{"only version 1.0 and 1.1 vertex shaders are supported"};
        std::ostringstream body;
        bool ended = false;
        // Leaving this loop without meeting tokenEnd fails below; an instruction cut short by the
        // end fails earlier, in Reader::next.
        while (reader.at < reader.words.size()) {
            const uint32_t token = reader.next();
            if (token == tokenEnd) {
                ended = true;
                break;
            }
            const uint32_t op = token & 0xFFFF;
            if (op == tokenComment) {
                // The length counts the words after this token and is checked against the words
                // left, so skipping never moves at past the end; e.g. a length of 3 with 2 words
                // left fails.
                const uint32_t length = (token >> 16) & 0x7FFF;
                if (length > reader.words.size() - reader.at)
                    throw Failure{"a comment runs past the end"};
                reader.at += length;
                continue;
            }
            // Instruction tokens have bit 31 clear; a set bit here means the stream and
            // operandCount disagree on the previous instruction's length.
            if (token & 0x80000000u)
                throw Failure{"a parameter token stands where an instruction is expected"};
            bool hasDest = false;
            const int count = operandCount(op, hasDest);
            if (count < 0)
                throw Failure{"opcode " + std::to_string(op) + " is not supported"};
            // Only nop has no destination, so it emits nothing and reads no further words.
            if (!hasDest)
                continue;
            // Token order is the destination first and then count sources, so the destination must
            // be read before the loop below.
            const Destination dest = destination(reader.next());
            std::vector<uint32_t> src;
            for (int i = 0; i < count; ++i)
                src.push_back(reader.next());
            const std::string value = expression(op, src);
            // a0 is an int in the prelude, so the value goes through t and is floored from its x
            // component: 2.7 gives 2 and -0.5 gives -1. The mask and saturate flag play no part in
            // this write.
            if (dest.address) {
                if (op != opMov)
                    throw Failure{"only mov may write the address register"};
                body << "    t = " << value << ";\n    a0 = int(floor(t.x));\n";
                continue;
            }
            // Computing into t first lets an instruction read a register it also writes, e.g. add
            // r0, r0, r1, since all sources are read before r0 changes.
            body << "    t = " << value << ";\n";
            if (dest.saturate)
                body << "    t = clamp(t, 0.0, 1.0);\n";
            // Only the masked components change: mask xz writes r0.xz = t.xz and leaves r0.y and
            // r0.w as they were.
            body << "    " << dest.name << "." << dest.mask << " = t." << dest.mask << ";\n";
        }
        if (!ended)
            throw Failure{"the end token is missing"};
        // Prelude, body and epilogue form one main function; glsl is set only when the whole
        // stream translated.
        result.glsl = std::string(prelude) + body.str() + epilogue;
        result.ok = true;
    } catch (const Failure& failure) {
        result.error = "Vertex shader: " + failure.text + ".";
    }
    return result;
}

} // namespace platform
