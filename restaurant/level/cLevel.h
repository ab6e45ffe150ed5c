#pragma once
// One restaurant level: its parameters, prices and combo tables, the clock
// and the rating, the object under the pointer and the press that sends the
// waiter, the scoring, the lesson of the first levels (cLevelTutorial, which
// drives the level as a cTutorialHost) and the test for the level's end. It
// owns everything it builds.
#include "engine/base/cPoint.h"
#include "engine/scene/cObject.h"
#include "restaurant/characters/cScoreBoard.h"
#include "restaurant/level/cComboRule.h"
#include "restaurant/level/cRestaurantCast.h"
#include "restaurant/level/cTutorialHost.h"
#include "restaurant/objects/cRoomPresses.h"
#include "restaurant/objects/restaurantCodes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cClickTarget;
class cHints;
class cLevelFloor;
class cLevelSchedule;
class cLevelTutorial;
class cOrderTable;

class cLevel : public cObject, public cScoreBoard, public cRoomPresses, public cTutorialHost {
public:
    using TutorialStep = void (cLevel::*)();

    explicit cLevel(cWidget* parent);
    ~cLevel() override;

    void update() override;
    // The level parameters of the current level.
    virtual void load();
    virtual void loadConfig(const cNarrowString& name);

    void loadPrices();
    void loadCombos();
    void loadRatingCombos();

    // The price of an ordered kind; 0 outside 0..31.
    int32_t getPrice(eItemKind ordered) const override;
    float getLevelTime() const override { return m_timeLeft; }
    float getRating() const { return m_rating; }
    // The rating as the status bar and the statistics show it: whole, never
    // below 0, and 0 when it is no number.
    int32_t getShownRating() const;
    int32_t getGoal() const { return m_goal; }
    int32_t getExpert() const { return m_expert; }
    int32_t getTakeBase() const;
    int32_t getDeliverBase() const;
    // Once the banner has said so, the day keeps the goal (and the expert
    // score) even when guests who walk out later cost money.
    bool hasReachedGoal() const { return !m_goalPending; }
    bool hasReachedExpert() const { return !m_expertPending; }
    // Whether a goal or expert banner is up.
    bool isBannerUp() const;
    bool isOver() const { return m_levelOver; }
    void setOver() { m_levelOver = true; }
    // A lesson is not timed: the day's clock waits for its end.
    bool isClockStopped() const;
    // Every customer the schedule holds for the level.
    int32_t getScheduledCustomers() const;

    // The room's objects take presses while the level is shown and its logic runs.
    bool hearsPresses() const override;
    // The waiter goes to an open object; a shut one says why, in a tutorial.
    void onObjectPressed(cClickTarget& target) override;
    // A press on something a tutorial keeps shut: a word at the pointer says
    // why (a machine at work, not time yet, the arrows point elsewhere and
    // swell, or shut for the rest of the level).
    void refuseShutClick(const cClickTarget& target);
    void updateClock();
    void updateRating();
    // The open object the pointer's route found under the pointer is lit,
    // every other one dimmed.
    void updateHover();
    bool isRestaurantEmpty() const;
    // What the level waits for once the clock is out, so the player can be told.
    // closingHandsFull: money waits, but the waiter must empty his hands
    // before he can take it.
    enum eClosingWait : int32_t {
        closingOpen = 0,
        closingGuests = 1,
        closingMoney = 2,
        closingDone = 3,
        closingHandsFull = 4
    };
    int32_t getClosingWait() const;

    // Developer keys.
    void expireTime();
    void setScoreToGoal();
    void setScoreToExpert();
    void addRating(int32_t delta);
    // Every seated customer's mood + delta (out of 1..8 ignored), and the happy sound.
    void changeCustomersMood(int32_t delta);
    void onCustomersHappy(int32_t delta) { changeCustomersMood(delta); }

    // Scoring: an order taken (comboTake) or an item delivered (comboDeliver)
    // at the waiter's position.
    void addServeScore(int32_t kind, const cPoint& position) override;
    void addComboRating() override;
    // Money collected (positive) or a penalty (negative) at a position.
    void addCustomerScore(int32_t amount, const cPoint& position) override;
    int32_t deliverMoney() const;
    const cComboRule& getCombo(int32_t kind) const { return m_combos[static_cast<size_t>(kind)]; }
    const std::vector<int32_t>& getRatingBonus() const { return m_ratingBonus; }

    // The four lessons, one a frame while its level's lesson runs; each ends
    // itself once its last step is done.
    void tutorialStep1();
    void tutorialStep2();
    void tutorialStep3();
    void tutorialStep4();
    // The lesson running; null once it is over, and on other levels.
    TutorialStep getTutorialStep() const { return m_tutorialStep; }

    // The open object under the pointer as the last frame found it; null over none.
    cClickTarget* getHovered() const { return m_hovered; }
    cWaiter* getWaiter() const { return m_cast.waiterObject; }
    cCook* getCook() const { return m_cast.cookObject; }
    cOrderTable* getOrderTable(int32_t n) const override;
    cLevelSchedule* getSchedule() const override { return m_schedule.get(); }
    cHints* getHints() const { return m_hints.get(); }
    const std::vector<cClickTarget*>& getClickTargets() const override { return m_clickTargets; }

    cClickTarget* getStation(eObjectKind kind) const override;
    cClickTarget* getOven(int32_t n) const override;
    cClickTarget* getPizzaTable(int32_t n) const override;
    const cRestaurantCast& getCast() const { return m_cast; }

protected:
    // What the lesson and the end test read of the characters and stations.
    bool isCustomerSeated(int32_t table) const override;
    int32_t getCustomerState(int32_t table) const override;
    eItemKind getHandItem(int32_t hand) const override;
    int32_t getOvenState(int32_t n) const override;
    int32_t getCoffeeWorkState() const override;
    bool hasObject(eObjectKind kind, int32_t number) const override;
    // Effects that still fly: the level does not end under them.
    virtual bool areEffectsAlive() const;
    virtual void showFlyScore(const cWideString& text, const cPoint& position, uint32_t color);
    virtual void showMessage(int32_t kind, const cPoint& position);
    virtual void showActionText(const char* key, const cPoint& position);
    virtual void playSound(const char* path);

private:
    void build();
    void destroyRestaurant();
    void addTarget(cClickTarget* target);
    void setSeating(bool on) override;
    void rejectRepeats(bool on) override;
    // The chain step of an action of that kind.
    void stepChains(int32_t kind);
    void changeCash(int32_t amount);
    int32_t getCash() const;
    // One frame of the level's lesson; its step ends with it.
    void runLesson();

    cClickTarget* m_hovered = nullptr;
    std::unique_ptr<cLevelFloor> m_floor;
    // Room, waiter, cook, pizza tables, ovens, stations and trash.
    cRestaurantCast m_cast;
    std::unique_ptr<cLevelSchedule> m_schedule;
    std::array<std::unique_ptr<cOrderTable>, 6> m_orderTables;
    std::unique_ptr<cHints> m_hints;
    std::unique_ptr<cLevelTutorial> m_tutorial;
    TutorialStep m_tutorialStep = nullptr;
    std::vector<cClickTarget*> m_clickTargets;
    float m_timeLeft = 0.0f;
    int32_t m_ratingSample = 0;
    float m_rating = 0.0f;
    float m_ratingStep = 0.0f;
    float m_ratingTimer = 1.0f;
    int32_t m_minGoal = 0;
    int32_t m_goal = 0;
    int32_t m_expert = 0;
    std::array<int32_t, itemKindCount> m_prices{};
    std::vector<int32_t> m_ratingBonus;
    std::array<cComboRule, comboKindCount> m_combos;
    bool m_goalPending = true;
    bool m_expertPending = true;
    bool m_levelOver = false;
    bool m_levelFound = false;
};

// The level being played, set while one lives; the characters reach it so.
cLevel* getLevel();

constexpr uint32_t scoreGreen = 0xFF00FF00u;
constexpr uint32_t scoreYellow = 0xFFFFFF00u;
constexpr uint32_t scoreRed = 0xFFFF0000u;
