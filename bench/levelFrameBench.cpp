// Cost of one frame of a running level on the offscreen device, with the
// whole restaurant of the sample data: a level of the second world with
// every station at its highest upgrade, six seated customers, the cook, the
// waiter kept walking between the stations and a few effects always flying.
// The figures to read are the CPU time (the main thread's own), process_ms
// (the whole process's CPU time a frame, the GL driver's threads too) and the
// frame-time percentiles over the run (frame_p50_ms, frame_p99_ms,
// frame_max_ms: wall time of whole frames, so read them on a quiet machine;
// thread_p99_ms and thread_max_ms are the main thread's CPU time a frame,
// which a busy machine does not stretch).
// OVENRUSH_LEVEL_SECONDS sets the seconds run (2 unless set; 60 for the
// minute-long figures); OVENRUSH_LEVEL_FRAMES a fixed count of frames instead
// (for instruction counts under callgrind).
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

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double processCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The frame time below which that share of the frames lie.
double percentile(std::vector<double>& sorted, double share)
{
    if (sorted.empty())
        return 0.0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(share * double(sorted.size())));
    return sorted[at];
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
    std::vector<double> frameMs, threadMs;
    frameMs.reserve(1 << 16);
    threadMs.reserve(1 << 16);
    const double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        const double threadStart = threadCpuMilliseconds();
        cWaiter* waiter = level.getWaiter();
        if (waiter && !stops.empty() && waiter->getQueue().empty() && !waiter->getCurrentTarget())
            waiter->addTarget(stops[nextStop++ % stops.size()]);
        if (cObjectRegistry<cFxMoney>::instances().size() < 4)
            new cFxMoney(&level, frames % 2 == 0, {400, 300}, {1.0f, frames % 3 - 1.0f}, 500.0f);
        if (cObjectRegistry<cFxFlyScore>::instances().size() < 2)
            new cFxFlyScore(&level, cWideString(L"+25"), {300, 400}, 0xFFFF00);
        e->logic->tick();
        ++frames;
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
        threadMs.push_back(threadCpuMilliseconds() - threadStart);
    }
    const double cpu = processCpuMilliseconds() - cpuBefore;
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(threadMs.begin(), threadMs.end());
    state.counters["thread_p99_ms"] = percentile(threadMs, 0.99);
    state.counters["thread_max_ms"] = threadMs.empty() ? 0.0 : threadMs.back();
    state.counters["process_ms"] = frames ? cpu / double(frames) : 0.0;
    state.counters["frame_p50_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = frameMs.empty() ? 0.0 : frameMs.back();
    state.counters["frames_over_34ms"] =
        static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 34.0));
    int32_t seated = 0;
    for (int32_t n = 1; n <= 6; ++n)
        if (level.getOrderTable(n) && level.getOrderTable(n)->getCustomer())
            ++seated;
    state.counters["customers"] = seated;
    state.counters["targets"] = static_cast<double>(stops.size());
    state.counters["drawn"] = static_cast<double>(cLogicManager::drawSet().size());
    state.counters["chunks"] = e->graphics->getChunkCount();
    state.counters["triangles"] = e->graphics->getTriangleCount();
}
double secondsRun()
{
    const char* value = std::getenv("OVENRUSH_LEVEL_SECONDS");
    const double seconds = value ? std::atof(value) : 0.0;
    return seconds > 0.0 ? seconds : 2.0;
}

void configured(benchmark::internal::Benchmark* bench)
{
    const char* frames = std::getenv("OVENRUSH_LEVEL_FRAMES");
    if (frames && std::atoi(frames) > 0)
        bench->Iterations(std::atoi(frames));
    else
        bench->MinTime(secondsRun());
}

BENCHMARK(levelFrame)->Unit(benchmark::kMicrosecond)->Apply(configured);

} // namespace

BENCHMARK_MAIN();
