// Cost of one frame of a running level on the offscreen device, with the
// whole restaurant of the sample data: a level of the second world with
// every station at its highest upgrade, six seated customers, the cook, the
// waiter kept walking between the stations and a few effects always flying.
// The figure to read is the CPU time: the main thread's own.
#include "bench/benchEngine.h"
#include "game/cObjectRegistry.h"
#include "game/cStatistics.h"
#include "game/cUpgradeInfo.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/effects/cFxFlyScore.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The fifth level of the second world.
constexpr int32_t benchLevel = 30;

struct cEngine : cBenchEngine<> {
    std::unique_ptr<cStatistics> statistics;
    std::unique_ptr<cLevel> level;

    ~cEngine() override
    {
        level.reset();
        statistics.reset();
    }
};

std::unique_ptr<cEngine> start()
{
    auto e = std::make_unique<cEngine>();
    if (!e->makeRoots("ovenrush-level-bench"))
        return nullptr;
    try {
        e->startEngine("level bench");
        e->statistics = std::make_unique<cStatistics>();
        for (int field = 1; field <= cUpgradeInfo::count; ++field)
            e->profile->setUpgrade(field, cUpgradeInfo::get(field).maxValue);
        e->registry->loadCommon();
        e->profile->locateLevel(benchLevel);
        e->registry->loadGameInterface(e->profile->getWorldSet());
        e->registry->loadWorld(e->profile->getWorldSet(), false);
        e->level = std::make_unique<cLevel>(nullptr);
    } catch (const std::string& error) {
        std::fprintf(stderr, "the level could not start here: %s\n", error.c_str());
        return nullptr;
    } catch (...) {
        std::fprintf(stderr, "the level could not start here\n");
        return nullptr;
    }
    return e;
}

// Every table gets a patient customer who orders something the restaurant makes.
void seatEveryone(cLevel& level)
{
    for (int32_t n = 1; n <= 6; ++n) {
        cOrderTable* table = level.getOrderTable(n);
        if (!table || table->getCustomer())
            continue;
        cScheduledCustomer plan;
        plan.look = 1 + (n - 1) % 8;
        plan.orders = {n % 2 ? 3 : 5};
        cCustomer* customer = cLevelSchedule::createCustomer(level, plan, true);
        if (customer)
            table->seatCustomer(customer);
    }
}

// The stations the waiter walks between, in turn.
std::vector<cClickTarget*> route(const cLevel& level)
{
    std::vector<cClickTarget*> stops;
    for (cClickTarget* target : level.getClickTargets())
        if (target)
            stops.push_back(target);
    return stops;
}

void levelFrame(benchmark::State& state)
{
    const std::unique_ptr<cEngine> e = start();
    if (!e) {
        state.SkipWithError("no OpenGL context or sample data");
        return;
    }
    cLevel& level = *e->level;
    seatEveryone(level);
    const std::vector<cClickTarget*> stops = route(level);
    size_t nextStop = 0;
    // Frames enough for the customers to reach their chairs.
    for (int i = 0; i < 200; ++i)
        e->logic->tick();

    int64_t frames = 0;
    for (auto _ : state) {
        cWaiter* waiter = level.getWaiter();
        if (waiter && !stops.empty() && waiter->getQueue().empty() && !waiter->getCurrentTarget())
            waiter->addTarget(stops[nextStop++ % stops.size()]);
        if (cObjectRegistry<cFxMoney>::instances().size() < 4)
            new cFxMoney(&level, frames % 2 == 0, {400, 300}, {1.0f, frames % 3 - 1.0f}, 500.0f);
        if (cObjectRegistry<cFxFlyScore>::instances().size() < 2)
            new cFxFlyScore(&level, cWideString(L"+25"), {300, 400}, 0xFFFF00);
        e->logic->tick();
        ++frames;
    }
    int32_t seated = 0;
    for (int32_t n = 1; n <= 6; ++n)
        if (level.getOrderTable(n) && level.getOrderTable(n)->getCustomer())
            ++seated;
    state.counters["customers"] = seated;
    state.counters["targets"] = static_cast<double>(stops.size());
    state.counters["drawn"] = static_cast<double>(cLogicManager::drawSet().size());
}
BENCHMARK(levelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
