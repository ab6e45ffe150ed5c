// Cost of one frame of a running level on the offscreen device, with the
// whole restaurant of the sample data: a level (5 of world 1, 30 of world 2) with
// every station at its highest upgrade, six seated customers, the cook, the
// waiter kept walking between the stations and a few effects always flying.
// The figures to read are the CPU time (the main thread's own), process_ms
// (the whole process's CPU time a frame, the GL driver's threads too) and the
// frame-time percentiles over the run (frame_p50_ms, frame_p99_ms,
// frame_max_ms: wall time of whole frames, so read them on a quiet machine;
// thread_p99_ms and thread_max_ms are the main thread's CPU time a frame,
// which a busy machine does not stretch).
// levelFromShop plays the whole program as a player meets the level: a save
// at that level, the shop read for two seconds, its Play button, the level's
// start panel, then guests of the level's own plans seated at every free
// table and the waiter kept walking, frames held to the display's rate. It
// reports the worst frame (frame_max_ms, wall; thread_max_ms, the main
// thread's CPU) and frames_over_34ms (two display periods missed) of world 1
// level 5 and world 2 level 30 (levels 5 and 30), and the worst frame of the
// level's building (load_max_ms; load_gap_max_ms, the longest the loading
// screen's picture stood still; load_step_cpu_max_ms, the most processor time the main
// thread spent between two of its pictures). play_textures_made, play_buffers_made and
// play_new_draw_states count what the driver was asked to make during play.
// levelFromShopFullScreen plays the same on a screen of its own (a virtual frame
// buffer, 1280x1024, through the X11 driver, with no window manager): the game
// switched to full screen on the main menu, the picture scaled and letterboxed.
// Both report present_copies (the copies a present hands the window, averaged
// over presented frames of play: a whole picture is one, a picture shown in
// parts one for each merged box, counted alike where the driver swaps),
// peak_rss_mb (the process's peak resident memory so far) and texture_pages
// (the pages of packed pictures the level holds, 16 MiB each).
// OVENRUSH_LEVEL_SECONDS sets the seconds run (2 unless set; 20 for the
// figures of a played level); OVENRUSH_LEVEL_FRAMES a fixed count of frames
// for levelFrame instead (for instruction counts under callgrind).
#include "bench/benchEngine.h"
#include "bench/programRun.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cTexturePages.h"
#include "engine/models/cModelServices.h"
#include "game/cAssetRegistry.h"
#include "game/cGame.h"
#include "game/cObjectRegistry.h"
#include "game/cStatistics.h"
#include "game/cUpgradeInfo.h"
#include "game/displayMode.h"
#include "platform/memory/heap.h"
#include "platform/window/cPictureArea.h"
#include "platform/window/cWindow.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/effects/cFxFlyScore.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "screens/cGameplayState.h"
#include "screens/cShopScreen.h"
#include "screens/cStartPanel.h"
#include "tests/app/savedGame.h"
#include "tests/privateDisplay.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct cEngine : cBenchEngine<> {
    std::unique_ptr<cStatistics> statistics;
    std::unique_ptr<cLevel> level;

    ~cEngine() override
    {
        level.reset();
        statistics.reset();
    }
};

std::unique_ptr<cEngine> start(int32_t benchLevel)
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
        plan.orders = {n % 2 ? eItemKind::coffee : eItemKind::drink};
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
    const std::unique_ptr<cEngine> e = start(static_cast<int32_t>(state.range(0)));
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

// Seats a customer of the level's own plans at every free table.
void fillTables(cLevel& level, size_t& nextPlan)
{
    std::vector<cScheduledCustomer> plans;
    if (cLevelSchedule* schedule = level.getSchedule())
        for (int32_t line = 0; line < cLevelSchedule::lineCount; ++line)
            for (const cScheduledCustomer& plan : schedule->getLine(line))
                plans.push_back(plan);
    if (plans.empty())
        return;
    for (int32_t n = 1; n <= 6; ++n) {
        cOrderTable* table = level.getOrderTable(n);
        if (!table || table->getCustomer() || !table->isVisible())
            continue;
        cCustomer* customer = cLevelSchedule::createCustomer(level, plans[nextPlan++ % plans.size()], true);
        if (customer)
            table->seatCustomer(customer);
    }
}

// With OVENRUSH_FRAME_TRACE set to a folder, every timed frame of levelFromShop as a
// line of "frames-level<N>.csv": its wall and main-thread times, the whole process's
// processor time, the main thread's involuntary switches, where the wall time went
// (present, hold, draw) and what the driver was asked to make.
class cFrameTrace {
public:
    explicit cFrameTrace(int32_t level)
    {
        // A load's steps draw inside a frame: the longest time between two drawings is the
        // longest a player looked at one picture.
        s_active = this;
        getLogicManager()->setDrawHook(&cFrameTrace::ticked);
        const char* folder = std::getenv("OVENRUSH_FRAME_TRACE");
        if (!folder || !*folder)
            return;
        m_file.open(std::filesystem::path(folder) / ("frames-level" + std::to_string(level) + ".csv"));
        m_file << "frame,phase,wall_ms,thread_ms,process_ms,switched,present_ms,held_ms,draw_ms,textures,buffers,"
                  "programs,draw_states,chunks,ticks,gap_ms\n";
    }
    ~cFrameTrace()
    {
        getLogicManager()->setDrawHook(nullptr);
        s_active = nullptr;
    }
    cFrameTrace(const cFrameTrace&) = delete;
    cFrameTrace& operator=(const cFrameTrace&) = delete;
    // The longest wait between two pictures since the last call.
    double takeLongestGap() { return std::exchange(m_longestGap, 0.0); }
    // The most processor time the main thread spent between two pictures since the last call.
    double takeLongestStepCpu() { return std::exchange(m_longestStepCpu, 0.0); }

    void begin()
    {
        m_ticks = 0;
        m_gap = 0;
        m_stepCpu = 0;
        if (!m_file.is_open())
            return;
        m_process = processCpuMilliseconds();
        m_switches = threadSwitches();
        m_work = getGraphics()->getGpuWork();
    }
    void end(const char* phase, double wallMs, double threadMs)
    {
        m_longestGap = std::max(m_longestGap, m_gap);
        m_longestStepCpu = std::max(m_longestStepCpu, m_stepCpu);
        if (!m_file.is_open())
            return;
        const platform::GpuWork work = getGraphics()->getGpuWork();
        const cGraphics::cFrameSpans& spans = getGraphics()->getFrameSpans();
        m_file << m_frame++ << ',' << phase << ',' << wallMs << ',' << threadMs << ','
               << processCpuMilliseconds() - m_process << ',' << threadSwitches() - m_switches << ','
               << double(spans.present) / 1e6 << ',' << double(spans.held) / 1e6 << ',' << double(spans.draw) / 1e6
               << ',' << work.textures - m_work.textures << ',' << work.buffers - m_work.buffers << ','
               << work.programs - m_work.programs << ',' << work.drawStates - m_work.drawStates << ','
               << getGraphics()->getChunkCount() << ',' << m_ticks << ',' << m_gap << '\n';
    }

private:
    static void ticked()
    {
        cFrameTrace& trace = *s_active;
        const double now = wallMilliseconds(), cpu = threadCpuMilliseconds();
        if (trace.m_lastTick > 0) {
            trace.m_gap = std::max(trace.m_gap, now - trace.m_lastTick);
            trace.m_stepCpu = std::max(trace.m_stepCpu, cpu - trace.m_lastTickCpu);
        }
        trace.m_lastTick = now;
        trace.m_lastTickCpu = cpu;
        ++trace.m_ticks;
    }
    static double wallMilliseconds()
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static long threadSwitches()
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_nivcsw;
    }

    std::ofstream m_file;
    int64_t m_frame = 0;
    double m_process = 0;
    long m_switches = 0;
    platform::GpuWork m_work;
    int64_t m_ticks = 0;
    double m_lastTick = 0;
    double m_gap = 0;
    double m_longestGap = 0;
    double m_lastTickCpu = 0;
    double m_stepCpu = 0;
    double m_longestStepCpu = 0;
    static inline cFrameTrace* s_active = nullptr;
};

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void playFromShop(benchmark::State& state, bool fullScreen)
{
    const int32_t levelNumber = static_cast<int32_t>(state.range(0));
    // The heap as the program keeps it, or the peak is not the player's.
    platform::mapLargeBuffersApart();
    std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-play-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path roots = pattern;
    std::filesystem::create_directories(roots / "common");
    {
        const std::string bytes = scenario::savedAtLevel(levelNumber, 120);
        std::ofstream(roots / "common" / "data.ssp", std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    const double seconds = secondsRun();
    for (auto _ : state) {
        cProgramRun run(roots);
        if (!run.started()) {
            state.SkipWithError("the engine did not start (no display?)");
            break;
        }
        cGame& game = run.game();
        if (!run.runUntil([&] { return game.getMainMenu() != nullptr; }, 600)) {
            state.SkipWithError("no main menu");
            break;
        }
        if (fullScreen) {
            switchFullscreen(true);
            if (!run.runUntil([] { return getGraphics()->isFullscreen(); }, 600)) {
                state.SkipWithError("no full screen");
                break;
            }
        }
        game.setState(cGame::stateShop);
        const auto shopStill = [&] {
            auto* shop = dynamic_cast<cShopScreen*>(game.getShopScreen());
            return shop && !shop->isFading();
        };
        if (!run.runUntil(shopStill, 900)) {
            state.SkipWithError("no shop");
            break;
        }
        // A player reads the shop for a while.
        const auto read = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < read)
            run.frame();

        std::vector<double> frameMs, threadMs;
        frameMs.reserve(1 << 14);
        threadMs.reserve(1 << 14);
        cFrameTrace trace(levelNumber);
        const char* phase = "load";
        auto timed = [&](const std::function<void()>& step) {
            trace.begin();
            const auto frameStart = std::chrono::steady_clock::now();
            const double threadStart = threadCpuMilliseconds();
            step();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
            threadMs.push_back(threadCpuMilliseconds() - threadStart);
            trace.end(phase, frameMs.back(), threadMs.back());
        };
        // A point of the picture where the window shows it (scaled and letterboxed in full screen).
        const auto clickAt = [&](const cPoint& at) {
            const platform::cWindow& window = *getGraphics()->getWindow();
            const platform::cPictureArea area = platform::cPictureArea::fit(
                getGraphics()->getWidth(), getGraphics()->getHeight(), window.clientWidth(), window.clientHeight());
            const float scale = float(area.width()) / float(getGraphics()->getWidth());
            run.clickAt({float(area.left()) + (at.x + 0.5f) * scale, float(area.top()) + (at.y + 0.5f) * scale});
        };
        auto* shop = dynamic_cast<cShopScreen*>(game.getShopScreen());
        clickAt(shop->getFinishButton()->getPosition());
        const auto gameplay = [&] { return dynamic_cast<cGameplayState*>(game.getGameplayState()); };
        const auto startPanelStill = [&] {
            const cStartPanel* panel = gameplay() ? gameplay()->getStartPanel() : nullptr;
            return panel && panel->isVisible() && panel->getStep() == nullptr;
        };
        for (int i = 0; i < 900 && !startPanelStill(); ++i)
            timed([&] { run.frame(); });
        if (!startPanelStill()) {
            state.SkipWithError("the level's start panel did not show");
            break;
        }
        // The frames from the shop's button to the level's start panel: the level is built and loaded there.
        state.counters["load_max_ms"] = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());
        state.counters["load_thread_max_ms"] =
            threadMs.empty() ? 0.0 : *std::max_element(threadMs.begin(), threadMs.end());
        // The loading screen draws inside those frames: its longest still picture.
        state.counters["load_gap_max_ms"] = trace.takeLongestGap();
        // The most the main thread worked between two of its pictures.
        state.counters["load_step_cpu_max_ms"] = trace.takeLongestStepCpu();
        frameMs.clear();
        threadMs.clear();
        clickAt(gameplay()->getStartPanel()->getButton()->getPosition());
        cLevel& level = *gameplay()->getLevel();
        phase = "play";
        const platform::GpuWork workBefore = getGraphics()->getGpuWork();
        const uint64_t drawnBefore = getGraphics()->getFramesDrawn(),
                       boxedBefore = getGraphics()->getRedraw().framesInBoxes(),
                       boxPixelsBefore = getGraphics()->getRedraw().pixelsInBoxes(),
                       boxTrianglesBefore = getGraphics()->getRedraw().trianglesInBoxes();
        const std::vector<cClickTarget*> stops = route(level);
        size_t nextStop = 0, nextPlan = 0;
        const double cpuBefore = processCpuMilliseconds();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int64_t frames = 0;
        while (std::chrono::steady_clock::now() < end) {
            timed([&] {
                if (frames % 30 == 0)
                    fillTables(level, nextPlan);
                cWaiter* waiter = level.getWaiter();
                if (waiter && !stops.empty() && waiter->getQueue().empty() && !waiter->getCurrentTarget())
                    waiter->addTarget(stops[nextStop++ % stops.size()]);
                run.frame();
            });
            ++frames;
        }
        const double cpu = processCpuMilliseconds() - cpuBefore;
        double threadSum = 0;
        for (double t : threadMs)
            threadSum += t;
        std::sort(frameMs.begin(), frameMs.end());
        std::sort(threadMs.begin(), threadMs.end());
        state.counters["frames"] = double(frames);
        state.counters["thread_mean_ms"] = frames ? threadSum / double(frames) : 0.0;
        state.counters["thread_p99_ms"] = percentile(threadMs, 0.99);
        state.counters["thread_max_ms"] = threadMs.empty() ? 0.0 : threadMs.back();
        state.counters["process_ms"] = frames ? cpu / double(frames) : 0.0;
        state.counters["frame_p50_ms"] = percentile(frameMs, 0.5);
        state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
        state.counters["frame_max_ms"] = frameMs.empty() ? 0.0 : frameMs.back();
        state.counters["frames_over_34ms"] =
            static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 34.0));
        state.counters["chunks"] = getGraphics()->getChunkCount();
        state.counters["triangles"] = getGraphics()->getTriangleCount();
        // How the frames were drawn: whole, or in boxes covering this share of the screen.
        const double drawn = double(getGraphics()->getFramesDrawn() - drawnBefore),
                     boxed = double(getGraphics()->getRedraw().framesInBoxes() - boxedBefore);
        state.counters["drawn_whole"] = drawn - boxed;
        state.counters["drawn_in_boxes"] = boxed;
        state.counters["box_share"] =
            boxed ? double(getGraphics()->getRedraw().pixelsInBoxes() - boxPixelsBefore) /
                        (boxed * double(getGraphics()->getWidth()) * double(getGraphics()->getHeight()))
                  : 0.0;
        state.counters["box_triangles"] =
            boxed ? double(getGraphics()->getRedraw().trianglesInBoxes() - boxTrianglesBefore) / boxed : 0.0;
        // What the driver was asked to make during play: each a pause a player could see.
        const platform::GpuWork work = getGraphics()->getGpuWork();
        state.counters["play_textures_made"] = double(work.textures - workBefore.textures);
        state.counters["play_buffers_made"] = double(work.buffers - workBefore.buffers);
        state.counters["play_new_draw_states"] = double(work.drawStates - workBefore.drawStates);
        const double presents = double(work.presents - workBefore.presents);
        state.counters["present_copies"] =
            presents ? double(work.presentCopies - workBefore.presentCopies) / presents : 0.0;
        state.counters["peak_rss_mb"] = peakResidentMegabytes();
        const cTexturePages* pages = getModelServices()->getTexturePages();
        state.counters["texture_pages"] = pages ? double(pages->pageCount()) : 0.0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(roots, ignored);
}

void levelFromShop(benchmark::State& state)
{
    playFromShop(state, false);
}

void levelFromShopFullScreen(benchmark::State& state)
{
    const cPrivateDisplay display("1280x1024");
    if (display.name().empty()) {
        state.SkipWithError("no virtual display server (Xvfb) to show full screen on");
        return;
    }
    const cEnvironmentSet shownOn("DISPLAY", display.name()), driver("SDL_VIDEODRIVER", "x11");
    playFromShop(state, true);
}

void configured(benchmark::internal::Benchmark* bench)
{
    const char* frames = std::getenv("OVENRUSH_LEVEL_FRAMES");
    if (frames && std::atoi(frames) > 0)
        bench->Iterations(std::atoi(frames));
    else
        bench->MinTime(secondsRun());
}

BENCHMARK(levelFrame)->ArgName("level")->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond)->Apply(configured);
BENCHMARK(levelFromShop)->ArgName("level")->Arg(5)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(levelFromShopFullScreen)->ArgName("level")->Arg(5)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
