// The waiter's route search over a full path graph of 199 points: a grid of
// 20 by 10 (one corner left out) linked both ways to its four neighbours,
// searched corner to corner, across the middle and to a neighbour.
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"
#include "restaurant/characters/cPathGraph.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

namespace {

// The grid's size; 20 by 10 less the bottom-right corner gives the 199 points search() checks for.
constexpr int columns = 20;
constexpr int rows = 10;

// Grid cell to the position text of the graph: column 1, row 2 gives "78,164". pointAt must give
// the same numbers so that searches start and end on points.
std::string at(int c, int r)
{
    return std::to_string(40 + c * 38) + "," + std::to_string(60 + r * 52);
}

const cPathGraph& fullGraph()
{
    // Built once, on the first call, and shared by all three searches.
    static const cPathGraph graph = [] {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<paths><PathPoints>\n";
        int number = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (r == rows - 1 && c == columns - 1)
                    continue;
                // Points are named in row order, so the last, at column 18 of row 9, is POINT_199.
                const std::string name = "POINT_" + std::to_string(++number);
                text += "<" + name + "><position>" + at(c, r) + "</position>";
                int k = 0;
                const auto link = [&](int lc, int lr) {
                    // Links to cells off the grid or to the missing corner are skipped; k numbers
                    // the rest from 1 in the order right, down, left, up, so corner points get two
                    // links and edge points three.
                    if (lc < 0 || lr < 0 || lc >= columns || lr >= rows || (lr == rows - 1 && lc == columns - 1))
                        return;
                    ++k;
                    text += "<point_" + std::to_string(k) + ">" + at(lc, lr) + "</point_" + std::to_string(k) + ">";
                };
                link(c + 1, r);
                link(c, r + 1);
                link(c - 1, r);
                link(c, r - 1);
                text += "</" + name + ">\n";
            }
        text += "</PathPoints></paths>\n";
        const auto document =
            std::make_unique<cTextDocument>("bench.xml", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
        cPathGraph g;
        g.load(*document, cNarrowString("bench.xml"));
        return g;
    }();
    return graph;
}

cPoint pointAt(int c, int r)
{
    return {static_cast<float>(40 + c * 38), static_cast<float>(60 + r * 52)};
}

void search(benchmark::State& state, cPoint from, cPoint to)
{
    const cPathGraph& graph = fullGraph();
    if (graph.size() != 199)
        state.SkipWithError("the graph does not have 199 points");
    // One list reused by every iteration; findRoute is handed it each time.
    std::list<cPoint> route;
    for (auto _ : state) {
        benchmark::DoNotOptimize(graph.findRoute(from, to, route));
        benchmark::DoNotOptimize(route.size());
    }
}

void BM_RouteCornerToCorner(benchmark::State& state)
{
    // The true corner is left out, so the far corner of the graph is column 18 of the last row.
    search(state, pointAt(0, 0), pointAt(columns - 2, rows - 1));
}
BENCHMARK(BM_RouteCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_RouteAcrossTheMiddle(benchmark::State& state)
{
    // Row 5, from the first column to the last.
    search(state, pointAt(0, rows / 2), pointAt(columns - 1, rows / 2));
}
BENCHMARK(BM_RouteAcrossTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_RouteToANeighbour(benchmark::State& state)
{
    search(state, pointAt(5, 5), pointAt(6, 5));
}
BENCHMARK(BM_RouteToANeighbour)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
