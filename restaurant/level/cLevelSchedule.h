#pragma once
// Which customers come, to which table, with which orders and when: six
// lines, one per order table, whose heads sit down as soon as their table is
// free. It also turns the level's goal ratios into money.
#include "engine/scene/cObject.h"
#include "restaurant/objects/restaurantCodes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

class cCustomer;
class cLevel;
class cOrderTable;
class cTextNode;

// One customer as the level document lists it, before it is created.
struct cScheduledCustomer {
    int32_t look = 0;
    // Order codes: the ordered kind + 1 each.
    std::vector<eItemKind> orders;
    float delay = 0.0f;
    float arrival = 0.0f;
};

class cLevelSchedule : public cObject {
public:
    static constexpr int32_t lineCount = 6;
    static constexpr int32_t maxPerLine = 499;
    static constexpr float noPatienceStep = 1000000.0f;

    cLevelSchedule(cLevel* level, bool noPatience);
    ~cLevelSchedule() override;

    void addLine(cOrderTable* table);
    // Reads the lines of the level node. The second world's ice creams take
    // their flavour by draws from `drawSeed`: the level passes its own number,
    // so each start of a level (a restart too) meets the same orders and goal.
    void load(const cTextNode* levelNode, int32_t graphicsSet, uint32_t drawSeed);
    void update() override;
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    int32_t totalCustomers() const;
    // Customers still waiting in line `line` (0-based).
    const std::deque<cScheduledCustomer>& getLine(int32_t line) const { return m_lines[static_cast<size_t>(line)]; }
    void computeGoals(int32_t minGoal, int32_t& goal, int32_t& expert) const;

    // The item kind an order code of the document asks for; 0 for none. A
    // flavour drawn moves `draws` on.
    static eItemKind orderKind(int32_t code, int32_t graphicsSet, uint32_t& draws);
    // 4 at a rating of 20 or less up to 8 above 50.
    static int32_t startMood(float rating);
    // Goal rounding: down to tens under 1000, else to hundreds (by the goal).
    static void roundGoals(int32_t& goal, int32_t& expert);
    // A new customer of the level as the plan describes it, owned by the level.
    static cCustomer* createCustomer(cLevel& level, const cScheduledCustomer& plan, bool noPatience);

protected:
    // Creates the customer and seats it at the table; a stand-in records it.
    virtual void seat(const cScheduledCustomer& customer, int32_t mood, cOrderTable& table);
    virtual bool isTableFree(const cOrderTable& table) const;

private:
    cLevel* m_level;
    std::array<std::deque<cScheduledCustomer>, lineCount> m_lines;
    std::vector<cOrderTable*> m_tables;
    bool m_active = true;
    bool m_noPatience;
};
