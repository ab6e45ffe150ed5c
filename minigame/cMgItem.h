#pragma once
// One ingredient on screen: it rides the belt, is carried with the mouse and
// is dropped on a work pizza, into the refuse bin or back on the belt. Its
// logical position keeps the fractions; the picture stands on whole pixels.
#include "minigame/cMgItemManager.h"
#include "ui/cPicture.h"

class cMgLoop;

class cMgItem : public cPicture {
public:
    enum eState : int32_t { onBelt = 1, held = 2, placed = 3 };

    // Items of the belt know their scene; those of the sample pizzas have none.
    cMgItem(cWidget* parent, cMgLoop* scene);
    ~cMgItem() override;

    void update() override;
    const cPoint& getPosition() const override { return m_position; }
    void setPosition(const cPoint& position) override;

    void setDefinition(const cMgItemDef& definition);
    const cMgItemDef& getDefinition() const { return m_definition; }
    int32_t getKind() const { return m_definition.type; }
    const cWideString& getName() const { return m_definition.name; }
    int32_t getState() const { return m_state; }
    void setState(int32_t state) { m_state = state; }
    // The small form shown on sample pizzas.
    void showSample();
    void setPlaced(bool withSound);
    bool hitTest(const cPoint& point) const;
    bool isBelowCapture() const;

    // A belt item under the pointer inside the capture area takes the press
    // that picks it up (the topmost one drawn); the item in the hand takes
    // every press that reaches it, to be laid back on the belt or dropped,
    // and the release of its own press.
    bool takesPress(const cPoint& point) const override;
    void onPress() override;
    void onRelease() override;

private:
    // The drop on a pizza or into the refuse bin shared by both handlers;
    // true when the item is gone (it may be destroyed by then).
    bool dropOnTarget();
    const cMgItemManager* manager() const;

    cMgLoop* m_scene;
    cMgItemDef m_definition;
    int32_t m_state = onBelt;
    cPoint m_position;
    bool m_leftCapture = false;
};
