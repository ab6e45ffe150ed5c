#pragma once
// The figure behind the pizza tables. He idles with a wink or a tune, gives
// a thumbs-up once the expert mark is reached, and works at each emptied
// pizza table in turn until its next raw pizza is ready.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"

#include <array>
#include <deque>
#include <memory>

class cFxCookBurst;
class cTablePizza;

class cCook : public cGameObject {
public:
    enum eAnimState : int32_t { stateStand = 0, stateWink = 1, stateMusic = 2, stateThumbs = 3, stateCooking = 4 };

    // table: the pizza table whose cook position is his first place; may be null.
    cCook(cWidget* parent, cTablePizza* table);
    ~cCook() override;

    eObjectKind getKind() const override;
    void update() override;
    // The picture is drawn shifted by off_sprite.
    void setPosition(const cPoint& p) override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    // A table whose raw pizza was taken; null is ignored.
    void queueTable(cTablePizza* table);
    // The level's expert mark is reached: a thumbs-up is due.
    void setExpertReached() { m_thumbsRequested = true; }
    int32_t getAnimState() const { return m_animState; }
    void setAnimation(int32_t state);

    const std::deque<cTablePizza*>& getJobs() const { return m_jobs; }
    cTablePizza* getJob() const { return m_job; }
    float getIdleDelay() const { return m_idleDelay; }
    int32_t getCycles() const { return m_cycles; }
    bool isWinkNext() const { return m_winkNext; }
    bool isThumbsRequested() const { return m_thumbsRequested; }
    const cAnimationDescription& getAnimation(int32_t state) const { return m_animations[static_cast<size_t>(state)]; }

protected:
    // What the cook reads and writes of a pizza table; a stand-in records it.
    virtual cPoint getTableCookPosition(cTablePizza* table) const;
    virtual cPoint getTableItemPosition(cTablePizza* table) const;
    virtual float getTableDepth(cTablePizza* table) const;
    virtual float getTableGenerationTime(cTablePizza* table) const;
    virtual float getTableCookTime(cTablePizza* table) const;
    virtual void setTableCookTime(cTablePizza* table, float time);
    virtual float getTableItemLength(cTablePizza* table) const;
    virtual void advanceTableItem(cTablePizza* table, float dt);
    // The finished pizza: the item's animation at its end.
    virtual void finishTableItem(cTablePizza* table);
    virtual void playSound(const char* path);
    virtual int32_t getCookingLevel() const;
    // The table of the constructor, taken once the derived stand-ins are
    // there to answer; the real cook takes it in its constructor.
    void takeFirstTable(cTablePizza* table);

private:
    void drawIdle();
    bool animationEnded() const;

    std::deque<cTablePizza*> m_jobs;
    std::array<cAnimationDescription, 5> m_animations;
    cPoint m_spriteOffset;
    cPoint m_cookingOffset;
    cPoint m_standPosition;
    std::array<float, 2> m_musicDelay{};
    std::array<float, 2> m_winkDelay{};
    cPoint m_winkCycles{1.0f, 1.0f};
    cPoint m_musicCycles{1.0f, 1.0f};
    float m_idleDelay = 0.0f;
    int32_t m_cycles = 0;
    bool m_winkNext = true;
    bool m_thumbsRequested = false;
    cTablePizza* m_job = nullptr;
    int32_t m_animState = stateStand;
    std::unique_ptr<cFxCookBurst> m_burst;
};
