/*
 * Parses a font stream into a map of glyphs and a list of kerning pairs. The stream holds a header
 * with a magic and a count, then that many glyph records. An optional 8-byte mark may follow, then
 * per-glyph offset records, then kerning records until the stream ends. The lookups afterwards
 * only search what the load stored.
 */
#include "engine/fonts/cFont.h"

#include "engine/files/cStream.h"
#include "engine/files/resourceFiles.h"
#include "platform/fs/byteOrder.h"

#include <bit>
#include <cstring>
#include <memory>

namespace {

// Record sizes in bytes: header 4 magic + 2 count = 6; glyph 2 code + 5 floats × 4 = 22; offset 2
// + 2 × 4 = 10; kerning 2 + 2 + 4 + 4 = 12. The buffer takes the largest, the glyph record.
constexpr uint32_t headerSize = 6, glyphSize = 22, markSize = 8, offsetSize = 10, kerningSize = 12;

using platform::readU16;

float readFloat(const unsigned char* p)
{
    // The 32-bit pattern is reinterpreted as a float, with no numeric conversion.
    return std::bit_cast<float>(platform::readU32(p));
}

} // namespace

cFont::cFont(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    load(openResourceFile(name));
}

cFont::cFont(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream) : cResource(name, group)
{
    load(std::move(stream));
}

void cFont::load(std::unique_ptr<cStream> stream)
{
    unsigned char buffer[glyphSize];
    // True only for a whole record. A null stream fails every read, so load throws the head error.
    const auto readRecord = [&](uint32_t size) { return stream && stream->read(buffer, size) == size; };

    if (!readRecord(headerSize))
        throw "Error reading head of font.";
    if (std::memcmp(buffer, "TFVN", 4) != 0)
        throw "Invalid font format.";
    const uint16_t count = readU16(buffer + 4);

    for (uint32_t i = 0; i < count; ++i) {
        if (!readRecord(glyphSize))
            throw "Error reading symbol.";
        cGlyph glyph;
        glyph.left = readFloat(buffer + 2);
        glyph.top = readFloat(buffer + 6);
        glyph.right = readFloat(buffer + 10);
        glyph.bottom = readFloat(buffer + 14);
        glyph.width = readFloat(buffer + 18);
        // A code that appears twice keeps its later record.
        m_glyphs[readU16(buffer)] = glyph;
    }

    // Everything after the glyphs is optional: a short read ends the load.
    m_extended = false;
    // The mark's bytes are read but their content is not checked.
    if (!readRecord(markSize))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        if (!readRecord(offsetSize))
            return;
        // An offset record for a code that has no glyph creates that glyph, with zero rectangle
        // and advance.
        cGlyph& glyph = m_glyphs[readU16(buffer)];
        glyph.offsetX = readFloat(buffer + 2);
        glyph.offsetY = readFloat(buffer + 6);
        m_extended = true;
    }
    // Reads until the first short read; a trailing partial record is dropped.
    while (readRecord(kerningSize))
        m_kerning.push_back({readU16(buffer), readU16(buffer + 2), readFloat(buffer + 4), readFloat(buffer + 8)});
}

const cGlyph& cFont::getGlyph(uint16_t code)
{
    return m_glyphs[code];
}

const cKerningPair* cFont::findKerning(uint16_t first, uint16_t second) const
{
    // Linear search; with duplicate pairs the earliest record wins.
    for (const cKerningPair& pair : m_kerning) {
        if (pair.first == first && pair.second == second)
            return &pair;
    }
    return nullptr;
}

float cFont::getKerning(uint16_t first, uint16_t second) const
{
    const cKerningPair* pair = findKerning(first, second);
    return pair ? pair->offsetX : 0.0f;
}

float cFont::getKerning2(uint16_t first, uint16_t second) const
{
    const cKerningPair* pair = findKerning(first, second);
    return pair ? pair->offsetY : 0.0f;
}
