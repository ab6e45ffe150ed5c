#pragma once
// A guest at an order table. It walks in, waits for the menu to be taken,
// shows its order in the table's cloud, waits for the food and leaves happy
// (the table then pays) or, once its patience is gone, angry with a penalty.
// Patience is a mood from 8 down to 0 that drops one step per period of
// waiting; an icon shows it and a red glow pulses when little is left.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"

#include <array>
#include <deque>
#include <memory>

class cGuestTable;

class cCustomer : public cGameObject {
public:
    enum eAnimation : int32_t { animStandHappy = 0, animStandAngry = 1, animOrder = 2, animExitHappy = 3 };
    enum ePhase : int32_t { phaseMood = 0, phaseOrder = 1, phaseNone = 2 };
    static constexpr int32_t typeCount = 8;
    static constexpr int32_t highestMood = 8;

    // type 0..7 picks the look; others count as 0.
    cCustomer(cWidget* parent, int32_t type);
    ~cCustomer() override;

    eObjectKind getKind() const override;
    eReply onEvent(const cEvent& event) override;
    void setHighlighted(bool on) override;
    void update() override;
    void setPosition(const cPoint& p) override;
    void setDepth(const float& depth) override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    // Binds the table and stands left of its place, ready to walk in.
    void seatAt(cGuestTable* table);
    // 1..8 only; the icon follows.
    void setMood(int32_t mood);
    int32_t getMood() const { return m_mood; }
    int32_t getState() const { return m_state; }
    // The price of every order still to be shown.
    int32_t ordersValue() const;
    // The waiter is on its way with the food: the mood clock stands still.
    void setAwaited(bool awaited) { m_waiterComing = awaited; }

    // Filled by the schedule before seating: the kinds ordered.
    void addOrder(eItemKind kind);
    const std::deque<eItemKind>& getOrders() const { return m_orders; }
    int32_t getOrderCount() const { return m_orderCount; }
    void setDelay(float seconds) { m_delay = seconds; }
    float getDelay() const { return m_delay; }
    void setArrivalTime(float seconds) { m_arrivalTime = seconds; }
    float getArrivalTime() const { return m_arrivalTime; }
    // Seconds per mood step; tutorials make it so long that patience never runs out.
    void setPatienceStep(float seconds) { m_moodStep = seconds; }
    float getPatienceStep() const { return m_moodStep; }

    int32_t getPhase() const { return m_phase; }
    float getTimer() const { return m_timer; }
    int32_t getAnimIndex() const { return m_animIndex; }
    bool isPlaying() const { return m_playing; }
    float getIdleDelay() const { return m_idleDelay; }
    int32_t getPenalty() const { return m_penalty; }
    float getWarnAlpha() const { return m_warnAlpha; }
    cPicture* getMoodIcon() const { return m_moodIcon.get(); }
    cPicture* getWarningOverlay() const { return m_warningOverlay.get(); }
    const cPoint& getPlacePosition(int32_t place) const { return m_positions[static_cast<size_t>(place)]; }
    const cAnimationDescription& getAnimation(int32_t index) const { return m_animations[static_cast<size_t>(index)]; }
    // Seconds left until the mood reaches 0 at the current pace.
    float patienceLeft() const;

    // "_m", "_f", "_sp" or "_sp2": the voice of a type in sound names.
    static const char* voiceOf(int32_t type);

protected:
    // What the customer asks of its table and the level; a stand-in records it.
    virtual void showCloudFirst(eItemKind kind);
    virtual void showCloudSecond(eItemKind kind);
    virtual bool isCloudSecondShown() const;
    virtual void sendTableEvent(const cEvent& event);
    virtual cOffer getTableOffer() const;
    // What the level asks for an item of that kind.
    virtual int32_t getPrice(eItemKind ordered) const;
    virtual void addCustomerScore(int32_t amount, const cPoint& position);
    virtual void playSound(const cNarrowString& path);
    // Binds a table by its number (1..6) without the table itself.
    void seatAtPlace(int32_t number);
    // Not while walking in, out or gone.
    bool answersAt(const cPoint& point) const override;

private:
    // Walking in, walking out or gone: never pointed at.
    bool isPassing() const;
    void changeState(int32_t state);
    void setPhase();
    void updateMood(float dt);
    void updateWarning(float dt);
    void randomizeIdleDelay();
    void playStateSound(const char* moment);
    void startFigures(int32_t animIndex);
    void syncFigures();
    void setFigureFrameStart();
    void fadeOut(float dt);
    bool animationEnded() const;

    int32_t m_type;
    float m_moodStep = 10.0f;
    float m_orderTime = 0.0f;
    int32_t m_phase = phaseNone;
    float m_timer = 0.0f;
    int32_t m_mood = highestMood;
    float m_idleDelay = 0.0f;
    float m_alpha = 0.0f;
    int32_t m_appearDistance = 0;
    float m_appearDistanceTime = 0.0f;
    float m_walkInSpeed = 0.0f;
    float m_fadeInRate = 0.0f;
    int32_t m_disappearDistance = 0;
    float m_disappearDistanceTime = 0.0f;
    float m_walkOutSpeed = 0.0f;
    float m_fadeOutRate = 0.0f;
    cPoint m_moodOffset;
    std::array<cPoint, 6> m_positions{};
    int32_t m_place = 0;
    std::array<cAnimationDescription, 4> m_animations;
    bool m_playing = false;
    float m_minAnimTime = 0.0f;
    float m_maxAnimTime = 0.0f;
    int32_t m_state = 7;
    std::deque<eItemKind> m_orders;
    int32_t m_orderCount = 0;
    // The dish the table holds now, in the cloud's first place.
    eItemKind m_due = eItemKind::none;
    std::unique_ptr<cPicture> m_moodIcon;
    std::unique_ptr<cPicture> m_warningOverlay;
    cGuestTable* m_table = nullptr;
    int32_t m_animIndex = animStandHappy;
    float m_warnAlpha = 0.0f;
    float m_warnPause = 0.0f;
    float m_warnDir = 1.0f;
    int32_t m_warnCount = 0;
    bool m_warnPair = true;
    bool m_warnSteady = true;
    int32_t m_penalty = 0;
    bool m_waiterComing = false;
    float m_delay = 0.0f;
    float m_arrivalTime = 0.0f;
};
