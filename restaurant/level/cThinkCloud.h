#pragma once
// The cloud over a seated customer that shows what it wants: one or two
// small items, each in its own bubble. Bubbles grow in, then their item
// fades in; going, the item fades out and the bubble shrinks back.
#include "restaurant/objects/restaurantCodes.h"
#include "ui/cPicture.h"

#include <memory>

class cItem;

class cThinkCloud : public cPicture {
public:
    // number: the order table's, 1..6.
    cThinkCloud(cWidget* parent, int32_t number);
    ~cThinkCloud() override;

    // A kind starts showing it (the menu sign too); none starts hiding.
    void showFirstOrder(eItemKind kind);
    void showSecondOrder(eItemKind kind);
    bool isSecondOrderShown() const;
    void setPosition(const cPoint& p) override;
    void setDepth(const float& depth) override;
    void update() override;

    int32_t getFirstState() const { return m_firstState; }
    int32_t getSecondState() const { return m_secondState; }
    cItem* getFirstItem() const { return m_firstItem.get(); }
    cItem* getSecondItem() const { return m_secondItem.get(); }
    cPicture* getSecondBubble() const { return m_secondBubble.get(); }
    static constexpr float fadeRate = 1500.0f;

private:
    void loadConfig();
    // True once the item is fully in (or out).
    bool fadeIn(cItem& item, float dt);
    bool fadeOut(cItem& item, float dt);

    int32_t m_number;
    cPoint m_tableOffset;
    cPoint m_secondOffset;
    std::unique_ptr<cPicture> m_secondBubble;
    std::unique_ptr<cItem> m_firstItem;
    std::unique_ptr<cItem> m_secondItem;
    int32_t m_firstState = 0;
    int32_t m_secondState = 0;
    float m_itemAlpha = 0.0f;
};
