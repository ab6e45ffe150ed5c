#pragma once
// A speech balloon: a text inside a frame cut from one texture into nine
// slices stretched around the content, with a pointer on one side whose tip
// stands at the bubble's position. Layouts are read once; a short spec text
// switches between them and places the pointer.
#include "ui/cBubbleGeometry.h"
#include "ui/cBubbleLayout.h"
#include "ui/cPicture.h"

#include <memory>
#include <vector>

class cText;

class cBubble : public cPicture {
public:
    explicit cBubble(cWidget* parent = nullptr);
    ~cBubble() override;

    // The picture keys, the "LAYOUT_<n>" sections of the same file, the text's
    // keys of the same section, then layout 0 with the pointer on the left.
    void load(const cIniReader& ini, const cWideString& section) override;
    // Re-arranges the pieces around the new tip.
    void setPosition(const cPoint& position) override;
    // The frame, the pointer and the text fade together.
    void setAlpha(uint8_t alpha) override;
    // The pieces just above the bubble, the text above them.
    virtual void setDepthAll(float depth);
    virtual void setPictureAll(const cNarrowString& name);

    // Changes the text only: callers fit the frame afterwards.
    void setString(const cWideString& text);
    // A layout number beyond the layouts means layout 0; a fraction outside
    // 0..1 means the layout's own pointer offset. Without layouts nothing changes.
    void applyLayoutSpec(const cNarrowString& spec);
    void setContentSize(const cPoint& size);
    // The content becomes the text's measured size.
    void fitToText();

    cText* getText() const { return m_text.get(); }
    cPicture* getPiece(uint32_t piece) const;
    const cBubbleGeometry& getGeometry() const { return m_geometry; }
    const std::vector<cBubbleLayout>& getLayouts() const { return m_layouts; }

protected:
    void setupSlices();
    void arrange();
    // Stretches the piece over the cell; a side of its picture that is 0 wide
    // gives a scale of 0 on that axis, never a division by zero.
    static void placePiece(cPicture* piece, const cRect& cell);

    std::unique_ptr<cText> m_text;
    std::unique_ptr<cPicture> m_pieces[cBubbleGeometry::pieceCount];
    cBubbleGeometry m_geometry;
    std::vector<cBubbleLayout> m_layouts;
};
