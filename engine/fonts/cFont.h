#pragma once
// A bitmap font's metrics: per character its rectangle on the font image, its
// advance and drawing offset, and kerning offsets for ordered pairs. Every
// number is a fraction of the image's width (x values) or height (y values).
#include "engine/files/cStream.h"
#include "engine/resources/cResource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct cGlyph {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

struct cKerningPair {
    uint16_t first = 0;
    uint16_t second = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

class cFont : public cResource {
public:
    // Reads the named file through the file manager.
    cFont(const cNarrowString& name, int32_t group);
    // Reads an open stream, closed once read.
    cFont(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream);

    int32_t getKind() const override { return resourceFont; }

    // A character without a glyph gets an empty record, which is kept.
    const cGlyph& getGlyph(uint16_t code);
    // The first record of the ordered pair; 0 when there is none.
    float getKerning(uint16_t first, uint16_t second) const;
    float getKerning2(uint16_t first, uint16_t second) const;
    // The file carried at least one whole glyph-offset record.
    bool isExtended() const { return m_extended; }
    // For a plain search that adds nothing.
    const std::map<uint16_t, cGlyph>& glyphs() const { return m_glyphs; }

private:
    void load(std::unique_ptr<cStream> stream);
    const cKerningPair* findKerning(uint16_t first, uint16_t second) const;

    std::map<uint16_t, cGlyph> m_glyphs;
    std::vector<cKerningPair> m_kerning;
    bool m_extended = false;
};
