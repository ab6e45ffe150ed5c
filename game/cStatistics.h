#pragma once
// The figures of one level, collected while it is played and written as five
// text logs when it is left: a designer's tool, switched on by the settings.
// With it off the figures are still collected, and nothing is written.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

class cStatistics : public cSingleton<cStatistics> {
public:
    static constexpr int tableCount = 6;
    static constexpr int comboLengths = 11; // 2..12

    // Reads "use" and "rating_time_step" of section "Statistics".
    cStatistics();
    ~cStatistics() override = default;

    // Level start. The date and time come from the platform's local clock.
    void stampDateTime(const cNarrowString& userName);
    void setLevel(int32_t level) { m_level = level; }
    void setLevelTime(int32_t seconds) { m_levelTime = seconds; }
    void setGoal(int32_t goal) { m_goal = goal; }
    void setExpert(int32_t expert) { m_expert = expert; }
    void setCustomersPlanned(int32_t count) { m_customersPlanned = count; }

    // During play. Table numbers are 1..6; others are ignored.
    void addRatingSample(int32_t time, int32_t rating);
    void addMood(int32_t table, int32_t mood);
    void addMissedOrder(int32_t table, int32_t orderCode);
    void addUnservedCustomer() { ++m_customersUnserved; }
    void addTakeCombo(int32_t length) { addCombo(m_takeCombos, length); }
    void addDeliverCombo(int32_t length) { addCombo(m_deliverCombos, length); }
    void addMoneyCombo(int32_t length) { addCombo(m_moneyCombos, length); }

    // Level end.
    void setCustomersLeft(int32_t count) { m_customersLeft = count; }
    void setResultCash(int32_t cash) { m_resultCash = cash; }
    void setResultWon() { m_result.str().clear(); }
    void setResultLost() { m_result = "x"; }
    // Only when no result is stored yet.
    void setResultCancelled();
    int32_t getCustomersCame() const { return m_customersPlanned - m_customersLeft; }
    int32_t getUnserved() const { return m_customersUnserved; }

    // When the level is left: the logs (when enabled), then the reset.
    void writeLogs();
    // Computes and creates the numbered folder of this level's logs.
    bool makeLevelFolder();
    void reset();

    bool isEnabled() const { return m_enabled; }
    const cNarrowString& getLevelFolder() const { return m_levelFolder; }
    const cNarrowString& getResult() const { return m_result; }

    // The texts of the five logs; the mood and rating logs use up their lists.
    std::string levelLogText() const;
    std::string moodLogText();
    std::string ratingLogText();
    std::string comboLogText() const;
    // Empty without a player profile.
    std::string upgradesLogText() const;

    // The seven-character label of an order code.
    static const char* missedOrderLabel(int32_t orderCode);
    // Eight characters: a mood bar, or "-" and the table's first missed order.
    static std::string formatMoodBar(int32_t mood, std::deque<std::string>& missed);

private:
    static void addCombo(std::array<int32_t, comboLengths>& counters, int32_t length);
    void writeLog(const char* name, const std::string& text) const;

    bool m_enabled = false;
    int32_t m_ratingTimeStep = 0;
    int32_t m_ratingCountdown = 0;
    cNarrowString m_levelFolder;
    cNarrowString m_result;
    cNarrowString m_userName;
    cNarrowString m_date;
    cNarrowString m_time;
    int32_t m_level = 0;
    int32_t m_levelTime = 0;
    int32_t m_goal = 0;
    int32_t m_expert = 0;
    int32_t m_resultCash = 0;
    int32_t m_minRating = 1000;
    int32_t m_maxRating = 0;
    int32_t m_customersPlanned = 0;
    int32_t m_customersLeft = 0;
    int32_t m_customersUnserved = 0;
    std::array<std::deque<int32_t>, tableCount> m_moods;
    std::array<std::deque<std::string>, tableCount> m_missedOrders;
    std::deque<int32_t> m_ratingValues;
    std::deque<int32_t> m_ratingTimes;
    std::array<int32_t, comboLengths> m_takeCombos{};
    std::array<int32_t, comboLengths> m_deliverCombos{};
    std::array<int32_t, comboLengths> m_moneyCombos{};
};

// Null before the statistics exist and after they are gone.
cStatistics* getStatistics();
