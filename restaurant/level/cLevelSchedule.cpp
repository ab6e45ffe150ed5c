/*
 * Holds six queues of planned customers read from the level node, one queue per order table added
 * with addLine. Each frame, each queue's head counts its delay down and sits at its table once
 * that table is free. Seating pops the head, so the queues and totalCustomers shrink as the day
 * goes on. computeGoals reads the same queues, so it covers the whole day only before anyone is
 * seated. Each customer's starting mood follows the level's rating in the frame it sits down.
 */
#include "restaurant/level/cLevelSchedule.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cTextNode.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <cmath>
#include <limits>
#include <string>

cLevelSchedule::cLevelSchedule(cLevel* level, bool noPatience)
    : cObject(level),
      m_level(level),
      m_noPatience(noPatience)
{
    show();
    enable();
}

cLevelSchedule::~cLevelSchedule() = default;

void cLevelSchedule::addLine(cOrderTable* table)
{
    if (table)
        m_tables.push_back(table);
}

eItemKind cLevelSchedule::orderKind(int32_t code, int32_t graphicsSet, uint32_t& draws)
{
    switch (code) {
    case 1: return eItemKind::drink;
    case 2: return eItemKind::cake;
    case 3: return eItemKind::coffee;
    case 4: return eItemKind::popcorn;
    case 5:
        // Graphics set 1 always gives the first flavour and draws nothing. Any other set uses one
        // draw: an even value gives iceCream1, an odd one iceCream2.
        if (graphicsSet == 1)
            return eItemKind::iceCream1;
        return cRandom::next(draws) % 2 == 0 ? eItemKind::iceCream1 : eItemKind::iceCream2;
    case 6: return eItemKind::pizza1;
    case 7: return eItemKind::pizza2;
    case 8: return eItemKind::pizza3;
    default: return eItemKind::none;
    }
}

void cLevelSchedule::load(const cTextNode* levelNode, int32_t graphicsSet, uint32_t drawSeed)
{
    if (!levelNode)
        return;
    // The draws run from the seed in document order, so the same seed and document give the same
    // flavours every time.
    uint32_t draws = drawSeed;
    const cConfigSection level(*levelNode, cPlacement::levelNodePath());
    for (int32_t line = 1; line <= lineCount; ++line) {
        const std::optional<cConfigSection> lineNode = level.record(numberedKey("Line_", line));
        // A missing line is an empty one.
        if (!lineNode)
            continue;
        // Humans are read as Human_1, Human_2 and so on until the first missing number, so a gap
        // ends the line there.
        for (int32_t m = 1;; ++m) {
            const cNarrowString name = numberedKey("Human_", m);
            const std::optional<cConfigSection> human = lineNode->record(name);
            if (!human)
                break;
            // The 500th human is reported as dropped, and reading of that line stops.
            if (m > maxPerLine) {
                lineNode->reportReplacedValue(
                    name, cNarrowString("nothing (a line seats " + std::to_string(maxPerLine) + " at most)"));
                break;
            }
            int32_t type = 0;
            int32_t orders[2] = {0, 0};
            cScheduledCustomer plan;
            human->get("type", type);
            human->get("order_1", orders[0]);
            human->get("order_2", orders[1]);
            human->get("time", plan.delay);
            human->get("abs_time", plan.arrival);
            // A type outside 1..7 becomes look 0 and is reported.
            plan.look = type >= 1 && type <= 7 ? type : 0;
            if (plan.look != type)
                human->reportReplacedValue("type", "0");
            // An order code of 0 means no order and passes silently; any other unknown code is
            // reported and dropped.
            for (int32_t k = 0; k < 2; ++k) {
                if (const eItemKind kind = orderKind(orders[k], graphicsSet, draws); kind != eItemKind::none)
                    plan.orders.push_back(kind);
                else if (orders[k] != 0)
                    human->reportReplacedValue(k == 0 ? "order_1" : "order_2", "0 (no order)");
            }
            m_lines[static_cast<size_t>(line - 1)].push_back(std::move(plan));
        }
    }
}

int32_t cLevelSchedule::startMood(float rating)
{
    if (rating <= 20.0f)
        return 4;
    if (rating <= 30.0f)
        return 5;
    if (rating <= 40.0f)
        return 6;
    if (rating <= 50.0f)
        return 7;
    return 8;
}

cCustomer* cLevelSchedule::createCustomer(cLevel& level, const cScheduledCustomer& plan, bool noPatience)
{
    auto* customer = new cCustomer(&level, plan.look);
    for (eItemKind kind : plan.orders)
        customer->addOrder(kind);
    customer->setDelay(plan.delay);
    customer->setArrivalTime(plan.arrival);
    if (noPatience)
        customer->setPatienceStep(noPatienceStep);
    return customer;
}

bool cLevelSchedule::isTableFree(const cOrderTable& table) const
{
    return !table.getCustomer() && table.getOffer().what == eOffer::nothing;
}

void cLevelSchedule::seat(const cScheduledCustomer& plan, int32_t mood, cOrderTable& table)
{
    if (!m_level)
        return;
    cCustomer* customer = createCustomer(*m_level, plan, m_noPatience);
    customer->setMood(mood);
    table.seatCustomer(customer);
}

void cLevelSchedule::update()
{
    if (m_active && !m_tables.empty()) {
        // The mood comes from the rating in this frame, so all heads seated in one frame share it;
        // with no level it is 4.
        const int32_t mood = startMood(m_level ? m_level->getRating() : 0.0f);
        const float dt = getFrameDelta();
        // A line without a table (fewer tables added than lines) never seats anyone.
        const size_t lines = std::min(m_lines.size(), m_tables.size());
        for (size_t i = 0; i < lines; ++i) {
            std::deque<cScheduledCustomer>& line = m_lines[i];
            if (line.empty())
                continue;
            cScheduledCustomer& head = line.front();
            // Only the head's delay runs down. The delays of the customers behind it start
            // counting only when each one reaches the front.
            head.delay -= dt;
            if (head.delay > 0.0f)
                continue;
            // A head that is due but finds its table taken stays at 0. It sits in the first frame
            // the table is free.
            head.delay = 0.0f;
            cOrderTable& table = *m_tables[i];
            if (!isTableFree(table))
                continue;
            // The plan is moved out before pop_front, because pop_front destroys the head that
            // `head` refers to.
            const cScheduledCustomer plan = std::move(head);
            line.pop_front();
            seat(plan, mood, table);
        }
    }
    // The base update runs even while the schedule is inactive or has no tables.
    cObject::update();
}

// This counts only the customers still waiting in the queues; seated ones are gone from it.
int32_t cLevelSchedule::totalCustomers() const
{
    size_t total = 0;
    for (const auto& line : m_lines)
        total += line.size();
    return static_cast<int32_t>(total);
}

void cLevelSchedule::roundGoals(int32_t& goal, int32_t& expert)
{
    // The step is chosen by the goal alone. Goal 987 and expert 1543 give 980 and 1540; goal 1234
    // and expert 2567 give 1200 and 2500.
    const int32_t step = goal < 1000 ? 10 : 100;
    goal -= goal % step;
    expert -= expert % step;
}

void cLevelSchedule::computeGoals(int32_t minGoal, int32_t& goal, int32_t& expert) const
{
    // The ratios divide by min_goal: without one the level keeps its goals as
    // given (the level logs it as it reads it).
    if (minGoal <= 0)
        return;
    const float goalRatio = static_cast<float>(goal) / static_cast<float>(minGoal);
    const float expertRatio = static_cast<float>(expert) / static_cast<float>(minGoal);
    int64_t total = 0;
    const float levelTime = m_level ? m_level->getLevelTime() : 0.0f;
    // The sum is kept in 64 bits so that many customers' bases and prices cannot overflow it.
    const int64_t base = m_level ? int64_t{m_level->getTakeBase()} + m_level->getDeliverBase() : 0;
    for (const auto& line : m_lines)
        for (const cScheduledCustomer& customer : line) {
            // Customers due after the level's time are left out of the money the day can earn.
            if (customer.arrival > levelTime)
                continue;
            total += base;
            for (eItemKind kind : customer.orders)
                total += m_level ? m_level->getPrice(kind) : 0;
        }
    const auto scaled = [total](float ratio) {
        // With minGoal 100, goal 150, expert 200 and a total of 1000, the goal is 1500+1=1501,
        // which rounds to 1500, and the expert is 2001, which rounds to 2000.
        const double value = std::trunc(static_cast<double>(total) * ratio) + 1.0;
        constexpr double limit = std::numeric_limits<int32_t>::max();
        // The value is clamped to the int32 range so the cast cannot overflow.
        return static_cast<int32_t>(std::clamp(value, -limit, limit));
    };
    goal = scaled(goalRatio);
    expert = scaled(expertRatio);
    roundGoals(goal, expert);
}
