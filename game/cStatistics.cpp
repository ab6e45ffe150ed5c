/*
 * Collects statistics for one level's play. Settings decide whether collection is on and give the
 * rating time step. The add methods append rating samples, moods and missed orders per table, and
 * combo counts. reset returns everything to its start values between plays.
 */
#include "game/cStatistics.h"

#include "engine/settings/cSettingsManager.h"
#include "platform/clock/clock.h"

#include <algorithm>
#include <cstdio>

cStatistics* getStatistics()
{
    return cStatistics::instance();
}

cStatistics::cStatistics()
{
    // Without a settings manager, collection keeps its default state and time step.
    if (cSettingsManager* settings = getSettingsManager()) {
        uint32_t use = 0;
        settings->getUInt(L"Statistics", L"use", use);
        m_enabled = use != 0;
        settings->getInt(L"Statistics", L"rating_time_step", m_ratingTimeStep);
    }
    // Runs after the settings, so every field starts from the same values that reset gives later.
    reset();
}

void cStatistics::stampDateTime(const cNarrowString& userName)
{
    m_userName = userName;
    const platform::LocalTime now = platform::localTime();
    char text[64];
    // The date is two digits each for day and month, then a four-digit year, joined by dots; the
    // time is hours and minutes.
    std::snprintf(text, sizeof text, "%02u.%02u.%04u", unsigned{now.day}, unsigned{now.month}, unsigned{now.year});
    m_date = text;
    std::snprintf(text, sizeof text, "%02u:%02u", unsigned{now.hour}, unsigned{now.minute});
    m_time = text;
}

void cStatistics::addRatingSample(int32_t time, int32_t rating)
{
    m_ratingTimes.push_back(time);
    m_ratingValues.push_back(rating);
    // Running bounds: the first sample below the start value of 1000 becomes the minimum.
    m_minRating = std::min(m_minRating, rating);
    m_maxRating = std::max(m_maxRating, rating);
}

void cStatistics::addMood(int32_t table, int32_t mood)
{
    // Tables are numbered from 1 and stored at table - 1; other numbers are dropped.
    if (table >= 1 && table <= tableCount)
        m_moods[static_cast<size_t>(table - 1)].push_back(mood);
}

void cStatistics::addMissedOrder(int32_t table, int32_t orderCode)
{
    if (table >= 1 && table <= tableCount)
        m_missedOrders[static_cast<size_t>(table - 1)].push_back(missedOrderLabel(orderCode));
}

const char* cStatistics::missedOrderLabel(int32_t orderCode)
{
    // Each label is padded to seven characters so that logged columns line up; an unknown code
    // gives seven blanks.
    switch (orderCode) {
    case 3: return "COFFEE ";
    case 5: return "DRINK  ";
    case 7: return "CAKE   ";
    case 9: return "POPCORN";
    case 13: return "ICE_1  ";
    case 15: return "ICE_2  ";
    case 19: return "PIZZA_1";
    case 23: return "PIZZA_2";
    case 27: return "PIZZA_3";
    case 30: return "WAIT   ";
    default: return "       ";
    }
}

void cStatistics::addCombo(std::array<int32_t, comboLengths>& counters, int32_t length)
{
    // Lengths 2..12 map to counters 0..10, so length 5 counts in slot 3; any other length is
    // ignored.
    if (length >= 2 && length <= 12)
        ++counters[static_cast<size_t>(length - 2)];
}

void cStatistics::setResultCancelled()
{
    // Marks the result "c" only when no result has been set, so an earlier result stays.
    if (m_result.empty())
        m_result = "c";
}

// Also clears what the logs leave behind: the result mark, so that a level
// played again is not logged with the mark of the play before, and the
// missed orders, which only the mood log would use up.
void cStatistics::reset()
{
    m_result = cNarrowString();
    m_userName = cNarrowString();
    m_date = cNarrowString();
    m_time = cNarrowString();
    m_level = 0;
    m_goal = 0;
    m_expert = 0;
    m_resultCash = 0;
    m_maxRating = 0;
    m_customersPlanned = 0;
    m_customersLeft = 0;
    m_customersUnserved = 0;
    m_minRating = 1000;
    for (auto& moods : m_moods)
        moods.clear();
    for (auto& missed : m_missedOrders)
        missed.clear();
    m_ratingValues.clear();
    m_ratingTimes.clear();
    m_takeCombos.fill(0);
    m_deliverCombos.fill(0);
    m_moneyCombos.fill(0);
}
