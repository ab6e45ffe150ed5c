#pragma once
// A line or block of text in a bitmap font. The text draws nothing itself: it
// lays its string out in lines and keeps one child picture per glyph, built
// again whenever the string or the style changes. "/n" starts a new line.
#include "engine/sprites/cSprite.h"

#include <list>
#include <vector>

class cFont;
class cPicture;

// Horizontal alignment codes.
enum eTextAlign : int32_t {
    alignCenter = 0,
    alignLeft = 1,
    alignRight = 2,
};

// Vertical alignment codes.
enum eTextAlignVer : int32_t {
    alignVerCenter = 0,
    alignVerTop = 3,
    alignVerBottom = 4,
    alignVerNone = 5,
};

class cText : public cSprite {
public:
    explicit cText(cWidget* parent = nullptr);
    ~cText() override;

    int32_t getType() const override { return widgetText; }
    void update() override;
    void readNodeParams(const cTextNode& node) override { loadAlt(node); }
    void readParams(const cIniReader& ini, const cWideString& section) override { load(ini, section); }
    virtual void loadAlt(const cTextNode& node);
    virtual void load(const cIniReader& ini, const cWideString& section);
    // The text's keys and the sprite's, from either source; captions load from a style this way.
    void readKeys(const cConfigSection& config);

    void setScale(float scale) override;
    void setScaleXY(const cPoint& scale) override;
    void setRotation(float degrees) override;
    // The glyphs keep their distance in depth, so they keep their order.
    void setDepth(const float& depth) override;
    void setAlpha(uint8_t alpha) override;
    void setFlag(uint32_t mask, bool on) override;
    cNarrowString getShader() const override { return m_shaderName; }
    void setShader(const cNarrowString& name) override;
    cNarrowString getModelName() const override { return m_modelName; }
    void setModelName(const cNarrowString& name) override;
    // Index 0 is the font picture the glyphs show; index 1 is only kept.
    cNarrowString getTexture(uint32_t index) const override { return m_textures[index ? 1 : 0]; }
    void setTexture(uint32_t index, const cNarrowString& name) override;
    // Lays the glyphs out again when the layout changed, then the sprite's own geometry.
    void rebuild() override;

    void setString(const cWideString& text);
    const cWideString& getString() const { return m_string; }
    void setFont(const cNarrowString& name);
    const cNarrowString& getFontName() const { return m_fontName; }
    void setAlign(int32_t code);
    int32_t getAlign() const { return m_align; }
    void setJustifyByName(const cNarrowString& name);
    int32_t getAlignVer() const { return m_alignVer; }
    void setAlignVer(int32_t code);
    void setAlignVerByName(const cNarrowString& name);
    void setJustify(bool on);
    bool getJustify() const { return m_justify; }
    void setLineSpacing(uint32_t spacing);
    uint32_t getLineSpacing() const { return m_lineSpacing; }
    // Layout mode 0 is the one layout there is, by the alignment and spacing
    // keys; the size is in text units of one screen pixel each. Neither moves
    // a glyph: a change only lays the text out again, so the keys stay in force.
    void setLayoutMode(int32_t mode);
    int32_t getLayoutMode() const { return m_layoutMode; }
    void setSize(int32_t size);
    int32_t getTextSize() const { return m_textSize; }
    // The size in screen pixels.
    float getExtent() const { return m_extent; }
    // These measure first when the string or the font changed.
    float getWidth();
    float getHeight();
    const cPoint& getSize();

    // The layout, for callers that place things by it.
    void measure();
    cPoint lineOrigin(size_t line) const;
    float spaceHalfWidth(size_t line, float halfWidth) const;
    const std::vector<float>& getLineWidths() const { return m_lineWidths; }
    const std::list<cPicture*>& getGlyphs() const { return m_glyphs; }

private:
    // "LEFT" 1, "RIGHT" 2, "JUSTIFY" turns justify on and gives 0, anything else 0.
    int32_t parseJustify(const cNarrowString& name);
    static int32_t parseVerticalAlign(const cNarrowString& name);
    // The font and the font picture's size in pixels; false when the text names none.
    bool fetchFont(cFont*& font, cPoint& scale) const;
    void layOut();
    void destroyGlyphs();

    cWideString m_string;
    uint32_t m_lineSpacing = 0;
    int32_t m_layoutMode = 0;
    int32_t m_textSize = 0;
    float m_extent = 0.0f;
    bool m_justify = false;
    int32_t m_align = alignCenter;
    int32_t m_alignVer = alignVerNone;
    bool m_measureDirty = false;
    bool m_layoutDirty = false;
    cPoint m_size;
    std::vector<float> m_lineWidths;
    std::vector<float> m_lineSpaces;
    std::list<cPicture*> m_glyphs;
    cNarrowString m_fontName;
    cNarrowString m_textures[2];
    cNarrowString m_modelName;
    cNarrowString m_shaderName;
};
