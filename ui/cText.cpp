/*
 * Lays out a wide string as one child cPicture per glyph of positive width, each cut from the
 * font's texture and placed at the text's own position, offset only through its transform origin.
 * measure recomputes each line's width, its count of spaces and the overall size. layOut, reached
 * from update through rebuild, deletes and recreates every glyph picture. A change to the string,
 * font or texture raises both dirty flags, while alignment and spacing raise only the layout one.
 * A slash followed by n breaks a line, and scale, rotation, alpha, flags and shader go straight to
 * the existing glyphs.
 */
#include "ui/cText.h"

#include "engine/config/cConfigSection.h"
#include "engine/fonts/cFont.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/resources/cResourceManager.h"
#include "ui/cPanel.h"
#include "ui/cPicture.h"

#include <cmath>

namespace {

// Font codes are 16-bit: a character beyond them has no glyph.
const cGlyph& glyphOf(cFont* font, wchar_t c)
{
    static const cGlyph none;
    // A null font or a character out of range gets one shared default-constructed glyph.
    if (!font || c < 0 || c > 0xFFFF)
        return none;
    return font->getGlyph(static_cast<uint16_t>(c));
}

float kerningOf(cFont* font, wchar_t first, wchar_t second, bool vertical)
{
    if (!font || first < 0 || first > 0xFFFF || second < 0 || second > 0xFFFF)
        return 0.0f;
    const auto a = static_cast<uint16_t>(first);
    const auto b = static_cast<uint16_t>(second);
    return vertical ? font->getKerning2(a, b) : font->getKerning(a, b);
}

bool isLineBreak(const std::wstring& s, size_t i)
{
    // The two characters slash and n, not a newline character; a slash at the end or before any
    // other character is drawn as itself. Callers skip the n with ++i.
    return s[i] == L'/' && i + 1 < s.size() && s[i + 1] == L'n';
}

// Cut to one decimal place, toward zero.
float tenths(float value)
{
    // 3.47 gives 3.4 and -3.47 gives -3.4.
    return std::trunc(value * 10.0f) / 10.0f;
}

} // namespace

cText::cText(cWidget* parent) : cSprite(parent) {}

cText::~cText()
{
    cPanel::forgetControl(this);
    destroyGlyphs();
    hide();
    disable();
}

void cText::destroyGlyphs()
{
    // Each picture leaves the widget tree as it goes, so the tree never deletes it again.
    std::list<cPicture*> glyphs;
    // Swapping first leaves m_glyphs empty before any delete runs, so nothing reached during the
    // deletes walks the old list.
    glyphs.swap(m_glyphs);
    for (cPicture* glyph : glyphs)
        delete glyph;
}

void cText::update()
{
    if (m_layoutDirty)
        rebuild();
    cWidget::update();
}

int32_t cText::parseJustify(const cNarrowString& name)
{
    // Any name other than LEFT and RIGHT centres. JUSTIFY also switches justification on and no
    // name switches it off, so the align key, read after justify in readKeys, can only add it.
    if (name.str() == "LEFT")
        return alignLeft;
    if (name.str() == "RIGHT")
        return alignRight;
    if (name.str() == "JUSTIFY")
        m_justify = true;
    return alignCenter;
}

int32_t cText::parseVerticalAlign(const cNarrowString& name)
{
    if (name.str() == "CENTER")
        return alignVerCenter;
    if (name.str() == "TOP")
        return alignVerTop;
    if (name.str() == "BOTTOM")
        return alignVerBottom;
    return alignVerNone;
}

void cText::load(const cIniReader& ini, const cWideString& section)
{
    readKeys(cConfigSection(ini, section));
}

void cText::loadAlt(const cTextNode& node)
{
    readKeys(cConfigSection(node));
}

void cText::readKeys(const cConfigSection& config)
{
    cSprite::readKeys(config);
    m_string = config.text("string");
    m_textures[0] = config.name("texture");
    m_shaderName = config.name("shader");
    m_fontName = config.name("font");
    config.get("line_spacing", m_lineSpacing);
    config.get("justify", m_justify);
    m_align = parseJustify(config.name("align"));
    m_alignVer = parseVerticalAlign(config.name("align_ver"));
    m_measureDirty = m_layoutDirty = true;
}

void cText::setScale(float scale)
{
    // One factor scales both axes alike, on the text and on each glyph.
    cSprite::setScaleXY({scale, scale});
    for (cPicture* glyph : m_glyphs)
        glyph->setScale(scale);
}

void cText::setScaleXY(const cPoint& scale)
{
    cSprite::setScaleXY(scale);
    for (cPicture* glyph : m_glyphs)
        glyph->setScaleXY(scale);
}

void cText::setRotation(float degrees)
{
    cSprite::setRotation(degrees);
    for (cPicture* glyph : m_glyphs)
        glyph->setRotation(degrees);
}

void cText::setDepth(const float& depth)
{
    // Only the text's own depth changes: the glyph pictures keep the depths layOut gave them,
    // rising by 0.01 per glyph from the text's depth.
    cSprite::setDepth(depth);
}

void cText::setAlpha(uint8_t alpha)
{
    cSprite::setAlpha(alpha);
    for (cPicture* glyph : m_glyphs)
        glyph->setAlpha(alpha);
}

void cText::setFlag(uint32_t mask, bool on)
{
    cSprite::setFlag(mask, on);
    for (cPicture* glyph : m_glyphs)
        glyph->setFlag(mask, on);
}

void cText::setShader(const cNarrowString& name)
{
    if (name == m_shaderName)
        return;
    m_shaderName = name;
    for (cPicture* glyph : m_glyphs)
        glyph->setShader(name);
    m_shaderDirty = true;
}

void cText::setModelName(const cNarrowString& name)
{
    if (name == m_modelName)
        return;
    m_modelName = name;
    m_modelDirty = true;
}

void cText::setTexture(uint32_t index, const cNarrowString& name)
{
    cNarrowString& stored = m_textures[index ? 1 : 0];
    if (name == stored)
        return;
    stored = name;
    m_measureDirty = m_layoutDirty = true;
}

void cText::setString(const cWideString& text)
{
    if (text == m_string)
        return;
    m_string = text;
    m_measureDirty = m_layoutDirty = true;
}

void cText::setFont(const cNarrowString& name)
{
    if (name == m_fontName)
        return;
    m_fontName = name;
    m_measureDirty = m_layoutDirty = true;
}

void cText::setAlign(int32_t code)
{
    if (code == m_align)
        return;
    m_align = code;
    m_layoutDirty = true;
}

void cText::setJustifyByName(const cNarrowString& name)
{
    setAlign(parseJustify(name));
}

void cText::setAlignVer(int32_t code)
{
    if (code == m_alignVer)
        return;
    m_alignVer = code;
    m_layoutDirty = true;
}

void cText::setAlignVerByName(const cNarrowString& name)
{
    setAlignVer(parseVerticalAlign(name));
}

void cText::setJustify(bool on)
{
    if (on == m_justify)
        return;
    m_justify = on;
    m_layoutDirty = true;
}

void cText::setLineSpacing(uint32_t spacing)
{
    if (spacing == m_lineSpacing)
        return;
    m_lineSpacing = spacing;
    // The height follows the new spacing at once from the stored line count; the width is
    // unchanged.
    m_size.y = static_cast<float>(m_lineWidths.size()) * static_cast<float>(m_lineSpacing);
    // The glyphs stand on the old lines until they are laid out again.
    m_layoutDirty = true;
}

void cText::setLayoutMode(int32_t mode)
{
    if (mode == m_layoutMode)
        return;
    m_layoutMode = mode;
    m_layoutDirty = true;
}

void cText::setSize(int32_t size)
{
    constexpr float textUnit = 1.0f;
    if (size == m_textSize)
        return;
    m_textSize = size;
    m_extent = static_cast<float>(size) * textUnit;
    m_layoutDirty = true;
}

float cText::getWidth()
{
    // The size getters measure lazily, so they are not const.
    if (m_measureDirty)
        measure();
    return m_size.x;
}

float cText::getHeight()
{
    if (m_measureDirty)
        measure();
    return m_size.y;
}

const cPoint& cText::getSize()
{
    if (m_measureDirty)
        measure();
    return m_size;
}

bool cText::fetchFont(cFont*& font, cPoint& scale) const
{
    font = nullptr;
    scale = cPoint();
    cResourceManager* resources = getResourceManager();
    // Returns false without a resource manager, a font name or a texture name. Font and scale are
    // then null and zero, so measure still counts lines but every width comes out 0.
    if (!resources || m_fontName.empty() || m_textures[0].empty())
        return false;
    const cTextureResource* texture = resources->getTexture(m_textures[0]);
    font = resources->getFont(m_fontName);
    // Glyph metrics are multiplied by this scale, so they are fractions of the texture's usable
    // area: a texture 512 wide with usable width 0.5 gives scale.x 256, and a glyph 0.05 wide
    // becomes 12.8.
    scale = {static_cast<float>(texture->getTextureWidth()) * texture->getUsableWidth(),
             static_cast<float>(texture->getTextureHeight()) * texture->getUsableHeight()};
    return true;
}

void cText::measure()
{
    m_measureDirty = false;
    cFont* font = nullptr;
    cPoint scale;
    fetchFont(font, scale);
    m_lineWidths.clear();
    m_lineSpaces.clear();
    const std::wstring& s = m_string.str();
    float width = 0.0f;
    float widest = 0.0f;
    float spaces = 0.0f;
    wchar_t previous = 0;
    const auto endLine = [&] {
        widest = std::max(widest, width);
        m_lineWidths.push_back(width);
        m_lineSpaces.push_back(spaces);
        width = 0.0f;
        spaces = 0.0f;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        // Spaces are counted before the break test, for justification. A line's width is its
        // scaled glyph widths plus scaled kerning between neighbours.
        if (c == L' ')
            spaces += 1.0f;
        if (isLineBreak(s, i)) {
            endLine();
            ++i;
            continue;
        }
        width += scale.x * glyphOf(font, c).width;
        if (previous != 0)
            width += kerningOf(font, previous, c, false) * scale.x;
        previous = c;
    }
    // The last line is always closed, so an empty string still has one line of width 0 and a
    // height of one line spacing; "ab/ncd" gives two lines and twice the spacing.
    endLine();
    m_size.y = static_cast<float>(m_lineWidths.size()) * static_cast<float>(m_lineSpacing);
    m_size.x = widest;
}

cPoint cText::lineOrigin(size_t line) const
{
    const float spacing = static_cast<float>(m_lineSpacing);
    const float lines = static_cast<float>(m_lineWidths.size());
    const float i = static_cast<float>(line);
    cPoint origin;
    switch (m_alignVer) {
    // With 3 lines of spacing 20, centred gives y 20, 0, -20; top gives -10, -30, -50; bottom
    // gives 50, 30, 10; no alignment gives 0, -20, -40.
    case alignVerCenter: origin.y = (lines - 1.0f) * spacing / 2.0f - i * spacing; break;
    case alignVerTop: origin.y = -spacing * (i + 0.5f); break;
    case alignVerBottom: origin.y = -spacing * (i + 0.5f) + lines * spacing; break;
    default: origin.y = -spacing * i; break;
    }
    // Justified text aligns every line by the widest line's width, since its spaces are widened to
    // fill it; centring floors, so width 101 gives 50.
    const float width = m_justify ? m_size.x : (line < m_lineWidths.size() ? m_lineWidths[line] : 0.0f);
    switch (m_align) {
    case alignLeft: origin.x = 0.0f; break;
    case alignRight: origin.x = width; break;
    // A line centred on an odd width would start half a pixel off: every
    // glyph's texels would then straddle the screen's pixels, and an unfiltered
    // one keeps or drops a column by the rounding (a thin stem comes out faint).
    default: origin.x = std::floor(width / 2.0f); break;
    }
    return origin;
}

float cText::spaceHalfWidth(size_t line, float halfWidth) const
{
    if (!m_justify || line >= m_lineWidths.size())
        return halfWidth;
    const float spaces = m_lineSpaces[line];
    const float slack = m_size.x - m_lineWidths[line];
    if (!(spaces > 0.0f) || !(slack > 0.0f))
        return halfWidth;
    return (2.0f * halfWidth * spaces + slack) / spaces / 2.0f;
}

void cText::rebuild()
{
    if (m_layoutDirty)
        layOut();
    cSprite::rebuild();
}

void cText::layOut()
{
    // The flag clears first, so a failed font fetch leaves an empty text that is not retried each
    // frame; old glyphs are deleted before the fetch.
    m_layoutDirty = false;
    if (m_measureDirty)
        measure();
    destroyGlyphs();

    cFont* font = nullptr;
    cPoint scale;
    if (!fetchFont(font, scale))
        return;
    const std::wstring& s = m_string.str();
    const bool extended = font->isExtended();
    // The first line's centre correction of extended fonts; an empty string has no glyph to ask.
    const float firstHalfHeight = [&] {
        if (s.empty())
            return 0.0f;
        const cGlyph& first = glyphOf(font, s[0]);
        return (first.bottom - first.top) * scale.y / 2.0f;
    }();
    const auto lineStart = [&](size_t line) {
        cPoint pen = lineOrigin(line);
        // Extended fonts work from the negated origin and move the pen right by each glyph's full
        // width; other fonts step the pen by half-widths before each glyph.
        if (extended) {
            pen = -pen;
            pen.y -= firstHalfHeight;
        }
        return pen;
    };

    size_t line = 0;
    float previousHalf = 0.0f;
    const float spaceHalf0 = scale.x * glyphOf(font, L' ').width / 2.0f;
    float spaceHalf = spaceHalfWidth(0, spaceHalf0);
    float depth = getDepth();
    const cPoint position = getPosition();
    const cPoint textScale = getScale();
    cPoint pen = lineStart(0);
    wchar_t previous = 0;

    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (isLineBreak(s, i)) {
            ++i;
            // A break beyond the measured lines ends the layout, and the rest of the string gets
            // no glyphs.
            if (++line >= m_lineWidths.size())
                return;
            pen = lineStart(line);
            spaceHalf = spaceHalfWidth(line, spaceHalf0);
            previousHalf = 0.0f;
            continue;
        }
        const cGlyph& glyph = glyphOf(font, c);
        const float half = tenths(c == L' ' ? spaceHalf : scale.x * glyph.width / 2.0f);
        // The pen moves by the distance between neighbouring centres: from 0, widths 10 then 6
        // move it by 5 to -5, then by 3 + 5 to -13, with the centres 8 apart.
        if (!extended)
            pen.x -= half + previousHalf;
        previousHalf = half;

        // Only glyphs of positive width get a picture, spaces included when the font gives them
        // width.
        if (glyph.width > 0.0f) {
            auto* picture = new cPicture(this);
            if (extended) {
                if (previous != 0)
                    pen += cPoint(kerningOf(font, previous, c, false), kerningOf(font, previous, c, true)) * scale;
                picture->setTransformFlag(transformCentered, false);
                cPoint offset = cPoint(glyph.offsetX, glyph.offsetY) * scale;
                offset.x = tenths(offset.x);
                pen.x = tenths(pen.x);
                picture->setPosition(position);
                picture->setTransformOrigin(-pen - offset);
                pen.x += 2.0f * half;
            } else {
                picture->setPosition(position);
                picture->setTransformOrigin(pen);
            }
            picture->setTexture(0, m_textures[0]);
            picture->setLayerTextureRect(
                0, cRect(cPoint(glyph.left, glyph.top) * scale, cPoint(glyph.right, glyph.bottom) * scale));
            picture->setShader(m_shaderName);
            // Colour and alpha come from the text's first vertex.
            picture->setColor(getVertexColor(0));
            picture->setRotation(getRotation());
            picture->setAlpha(getVertexAlpha(0));
            picture->setScaleXY(textScale);
            picture->setDepth(depth);
            // Each glyph's depth is 0.01 above the one before.
            depth += 0.01f;
            // Filtering then follows each glyph's own scale and rotation.
            picture->setAutoFiltering(true);
            picture->show();
            m_glyphs.push_back(picture);
        }
        previous = c;
    }
}
