#pragma once
// One dish, cup or coin as the game shows it: in a hand of the waiter, on a
// table, in an oven or small in a think-cloud. It carries the pictures of
// every kind and switches between them.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"
#include "restaurant/objects/restaurantCodes.h"

#include <array>

class cItem : public cGameObject {
public:
    // holderKind: the holder's object kind, or thinkCloud; hand 0 or 1.
    cItem(eObjectKind holderKind, int32_t unused, int32_t hand, cWidget* parent, bool thinkCloudSet);
    ~cItem() override;

    eObjectKind getKind() const override;
    // Shows `kind`: none hides the item.
    void setItemKind(eItemKind kind);
    eItemKind getItemKind() const { return m_kind; }
    // Placed at p + the offset of the current kind in its holder.
    void setPosition(const cPoint& p) override;
    // The position last given, without the offset: placing the item there
    // again does not move it further.
    const cPoint& getBasePosition() const { return m_basePosition; }

    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    const cAnimationDescription& getRecord(eItemKind kind) const;
    // "coffee" ... "pizza_3", "row_pizza_1", "ready_pizza_1"...; empty for
    // none, the coins and the menu sign.
    static cWideString kindName(eItemKind kind);

private:
    std::array<cAnimationDescription, itemKindCount> m_normal;
    std::array<cAnimationDescription, itemKindCount> m_cloud;
    std::array<std::array<cPoint, 2>, itemKindCount> m_handOffsets;
    std::array<cPoint, itemKindCount> m_cloudOffsets;
    int32_t m_hand;
    eObjectKind m_holderKind;
    eItemKind m_kind = eItemKind::none;
    cPoint m_currentOffset;
    cPoint m_basePosition;
    bool m_thinkCloudSet;
};
