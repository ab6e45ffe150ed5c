#pragma once
// The figure the player steers. Every click becomes a target in its queue;
// it walks the path graph to each target's stand point in turn and there
// takes, transforms, delivers or drops what its two hands carry. Between
// trips it idles (wink, towel, finger pointing at a cook who plays music).
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/characters/cPathGraph.h"
#include "restaurant/characters/cWaiterWalker.h"
#include "restaurant/characters/cWalkerBody.h"
#include "restaurant/objects/cGameObject.h"

#include <array>
#include <deque>
#include <memory>

class cCook;
class cItem;

class cWaiter : public cGameObject, public cWalkerBody {
public:
    static constexpr int32_t animationCount = 38;
    enum eAnimationId : int32_t {
        animStand = 0,
        animStandOne = 9,
        animStandTwo = 18,
        animTowel = 27,
        animFinger = 36,
        animWink = 37,
    };
    enum eHand : int32_t { rightHand = 0, leftHand = 1 };
    // Why a step was refused; the word the player sees over the waiter.
    enum class eRefusal : int32_t { notReady, handsFull, handsEmpty, wrongItem, nothingToDo };

    // start: where it stands at first, a path point.
    cWaiter(cWidget* parent, const cPoint& start);
    ~cWaiter() override;

    eObjectKind getKind() const override;
    void update() override;
    // Carried items and depth follow.
    void setPosition(const cPoint& p) override;

    void addTarget(cClickTarget* target);
    void clearTargets();
    void onArrive();
    // What the waiter does with an object's offer: accepted when he acted.
    eReply serveTarget(const cOffer& offer);
    // A click on the current or the last queued target is dropped while set.
    void setRejectRepeats(bool on) { m_rejectRepeats = on; }
    void setCook(cCook* cook);
    // The kind held in hand 0 (right) or 1 (left); none when empty.
    eItemKind getHandItem(int32_t hand) const { return m_handKinds[hand ? 1 : 0]; }
    cItem* getHandPicture(int32_t hand) const { return m_hands[hand ? 1 : 0].get(); }

    // Codes 0 to 8 get the set of the items carried; 28 to 35 are slides.
    void setAnimation(int32_t code);
    int32_t getAnimation() const { return m_animation; }
    void setFingerPointing(bool on);

    bool findPath(const cPoint& goal);
    void walkStep();
    virtual void readConfig();
    virtual void loadPath();

    const std::deque<cClickTarget*>& getQueue() const { return m_queue; }
    cClickTarget* getCurrentTarget() const { return m_current; }
    const cWaiterWalker& getWalker() const { return m_walker; }
    cWaiterWalker& walker() { return m_walker; }
    cPathGraph& graph() { return m_graph; }
    float getIdlePause() const { return m_idlePause; }
    int32_t getCyclesLeft() const { return m_cyclesLeft; }
    bool isAnimating() const { return m_animating; }
    float getHandDepthOffset(int32_t hand) const { return m_handDepth[hand ? 1 : 0]; }
    const cAnimationDescription& getRecord(int32_t id) const { return m_records[static_cast<size_t>(id)]; }
    const cPoint& getHandOffset(int32_t id, int32_t hand) const
    {
        return m_handOffsets[static_cast<size_t>(id)][hand ? 1 : 0];
    }
    float getCookTimer() const { return m_cookTimer; }
    bool isFingerPointing() const { return m_finger; }

    // cWalkerBody.
    cPoint getBodyPosition() const override { return getPosition(); }
    void setBodyPosition(const cPoint& position) override { setPosition(position); }
    int32_t getBodyAnimation() const override { return m_animation; }
    void setBodyAnimation(int32_t code) override { setAnimation(code); }

    static bool isStanding(int32_t id);
    static const char* pictureName(int32_t id);

protected:
    // What the waiter asks of the level and an order table; a stand-in
    // records them.
    virtual void setTableAwaited(cClickTarget* table, bool awaited);
    virtual int32_t getTableOrdersValue(cClickTarget* table) const;
    virtual void addServeScore(int32_t kind, const cPoint& position);
    virtual void addComboRating();
    virtual void addCustomerScore(int32_t amount, const cPoint& position);
    virtual void playSound(const char* path);
    virtual void spawnSmoke(const cPoint& direction, float speed, float growth);
    virtual void spawnStar(const cPoint& direction, float speed, float shrink);
    // The mark of a refused step over the waiter's head; queueDropped: it also
    // says that the clicks queued after the step went with it.
    virtual void spawnRefusalMark(eRefusal reason, bool queueDropped);
    virtual int32_t getUpgradeLevel() const;
    virtual int32_t getPopcornLevel() const;

private:
    void runEffects(float dt);
    void idleStep(float dt);
    void watchCook(float dt);
    void endCookMusic();
    void startNextTrip();
    // A refused step is seen and heard; the rest of the queue is dropped.
    void refuse(eRefusal reason);
    // Why serveTarget(offer) was refused with the hands as they are.
    eRefusal refusalOf(const cOffer& offer) const;
    // The held dish an order takes, the one due first; none when no hand holds one.
    eItemKind dishFor(const cOffer& offer) const;
    // The hand that takes an item: the right one if empty, else the left; -1 when full.
    int32_t freeHand() const;
    bool heldNothing() const;
    void setHand(int32_t hand, eItemKind kind);
    void moveLeftToRight();
    void drawIdle(int32_t set);
    void placeItems();

    std::deque<cClickTarget*> m_queue;
    cPathGraph m_graph;
    cWaiterWalker m_walker;
    std::array<std::unique_ptr<cItem>, 2> m_hands;
    std::array<float, 2> m_handDepth{900.0f, 900.0f};
    std::array<eItemKind, 2> m_handKinds{eItemKind::none, eItemKind::none};
    std::array<cAnimationDescription, animationCount> m_records;
    std::array<std::array<cPoint, 2>, animationCount> m_handOffsets{};
    cPoint m_spriteOffset;
    float m_speedMove = 0.0f;
    float m_incSpeed = 0.0f;
    float m_incSpeed2 = 0.0f;
    std::array<float, 3> m_minAnimTime{};
    std::array<float, 3> m_maxAnimTime{};
    std::array<int32_t, 3> m_countCycles{1, 1, 1};
    float m_idlePause = 0.0f;
    int32_t m_cyclesLeft = 0;
    bool m_animating = false;
    float m_standTimer = 0.0f;
    cClickTarget* m_current = nullptr;
    int32_t m_animation = animStand;
    float m_effectTimer = 0.0f;
    bool m_rejectRepeats = false;
    bool m_finger = false;
    float m_cookTimer = 0.0f;
    cCook* m_cook = nullptr;
};
