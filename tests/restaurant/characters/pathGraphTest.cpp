#include "engine/log/cLogManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "pathDocument.h"
#include "restaurant/characters/cPathGraph.h"

#include <gtest/gtest.h>

#include <list>

// Found by argument lookup, beside cPoint: exact equality, as the search uses.
static bool operator==(const cPoint& a, const cPoint& b)
{
    return pointEquals(a, b);
}

[[maybe_unused]] static void PrintTo(const cPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

using namespace pathtest;

cPathGraph graphOf(const std::vector<cPointEntry>& points, const std::vector<cStandEntry>& stands = {})
{
    cPathGraph graph;
    graph.load(*pathDocument(pathText(points, stands)), cNarrowString("test.xml"));
    return graph;
}

std::vector<cPoint> routeOf(const cPathGraph& graph, cPoint start, cPoint goal, bool* found = nullptr)
{
    std::list<cPoint> route{cPoint(-1, -1)}; // a search always replaces what was there
    const bool ok = graph.findRoute(start, goal, route);
    if (found)
        *found = ok;
    return {route.begin(), route.end()};
}

TEST(PathGraph, ReadsNumberedPointsPastGapsAndLinksUpToTheFirstMissingOne)
{
    const cPathGraph graph = graphOf({
        {1, "100,100", {"200,100"}},
        {2, "200,100", {"100,100", "300,100"}},
        {4, "300,100", {"200,100", "", "400,100"}}, // no point_2: point_3 is never read
        {199, "500,500", {"300,100"}},
        {200, "600,600", {"300,100"}}, // beyond the last number
        {5, "400,100", {}}, // no links: not a node
    });
    EXPECT_EQ(graph.size(), 4u);
    ASSERT_TRUE(graph.hasNode({300, 100})) << "POINT_4 is read although POINT_3 is missing";
    EXPECT_EQ(graph.links().at({300, 100}), std::vector<cPoint>({{200, 100}}));
    EXPECT_TRUE(graph.hasNode({500, 500}));
    EXPECT_FALSE(graph.hasNode({600, 600}));
    EXPECT_FALSE(graph.hasNode({400, 100}));
}

TEST(PathGraph, MissingPathPointsGiveAnEmptyGraph)
{
    cPathGraph graph;
    graph.load(*pathDocument("<paths><Objects/></paths>"), cNarrowString("test.xml"));
    EXPECT_EQ(graph.size(), 0u);
    bool found = true;
    EXPECT_TRUE(routeOf(graph, {1, 1}, {2, 2}, &found).empty());
    EXPECT_FALSE(found);
}

// A small floor:      A(100,100) -- B(200,100) -- C(300,100)
//                         |                          |
//                     D(100,200) -- E(200,200) -- F(300,200)
//                                                  G(300,300), reached from F only (one way)
//                     H(500,500) linked to A, but nothing links to H.
const std::vector<cPointEntry> kFloor = {
    {1, "100,100", {"200,100", "100,200"}},
    {2, "200,100", {"100,100", "300,100"}},
    {3, "300,100", {"200,100", "300,200"}},
    {4, "100,200", {"100,100", "200,200"}},
    {5, "200,200", {"100,200", "300,200"}},
    {6, "300,200", {"200,200", "300,100", "300,300"}},
    {7, "300,300", {"310,300"}}, // links only to a position that is no node
    {8, "500,500", {"100,100"}},
};

struct RouteCase {
    const char* name;
    cPoint start;
    cPoint goal;
    bool found;
    std::vector<cPoint> route;
};

TEST(PathGraph, RouteSearchTable)
{
    const cPathGraph graph = graphOf(kFloor);
    const RouteCase cases[] = {
        {"neighbour", {100, 100}, {200, 100}, true, {{200, 100}}},
        {"start is goal: empty route", {100, 100}, {100, 100}, true, {}},
        {"start is goal off the graph", {7, 7}, {7, 7}, true, {}},
        // Two equally long routes A-B-C-F and A-D-E-F: A's first link (B) was found first.
        {"tie: first link wins", {100, 100}, {300, 200}, true, {{200, 100}, {300, 100}, {300, 200}}},
        // From F: C-B-A and E-D-A are equal; F's first link is E.
        {"tie the other way", {300, 200}, {100, 100}, true, {{200, 200}, {100, 200}, {100, 100}}},
        {"one-way link followed", {300, 200}, {300, 300}, true, {{300, 300}}},
        {"one-way link not walked back", {300, 300}, {300, 200}, false, {}},
        {"unreachable node", {100, 100}, {500, 500}, false, {}},
        {"a node's one-way link out", {500, 500}, {200, 100}, true, {{100, 100}, {200, 100}}},
        {"goal off the graph", {100, 100}, {150, 100}, false, {}},
        {"start off the graph", {150, 100}, {100, 100}, false, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool found = !c.found;
        EXPECT_EQ(routeOf(graph, c.start, c.goal, &found), c.route);
        EXPECT_EQ(found, c.found);
    }
}

TEST(PathGraph, TheShorterRouteWinsOverTheOneFoundFirst)
{
    // S links first to a far corner, then to a point almost on the straight line.
    const cPathGraph graph = graphOf({
        {1, "100,100", {"100,400", "205,110"}},
        {2, "100,400", {"300,100"}},
        {3, "205,110", {"300,100"}},
        {4, "300,100", {"205,110"}},
    });
    EXPECT_EQ(routeOf(graph, {100, 100}, {300, 100}), std::vector<cPoint>({{205, 110}, {300, 100}}));
}

class PathGraphLogTest : public filetest::FileManagerTest {};

TEST_F(PathGraphLogTest, SelfLinksAreDroppedAndStrayStandPointsWarnedAtLoad)
{
    const auto files = make();
    cLogManager logs;
    logs.getChannel("game", true);
    const cPathGraph graph = graphOf(
        {
            {1, "100,100", {"100,100", "200,100"}},
            {2, "200,100", {"100,100"}},
            {3, "300,300", {}},
        },
        {{"TABLE_ORDER_1", "100,100"}, {"TRASH", "300,300"}, {"REFRIGERATOR", "150,100"}});
    EXPECT_EQ(graph.links().at({100, 100}), std::vector<cPoint>({{200, 100}}));
    EXPECT_EQ(routeOf(graph, {200, 100}, {100, 100}), std::vector<cPoint>({{100, 100}}));
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    EXPECT_NE(log.find("POINT_1 links to itself"), std::string::npos) << log;
    EXPECT_NE(log.find("stand point of TRASH is on no path point"), std::string::npos) << log;
    EXPECT_NE(log.find("stand point of REFRIGERATOR is on no path point"), std::string::npos) << log;
    EXPECT_EQ(log.find("TABLE_ORDER_1"), std::string::npos) << "a stand point on a path point is fine";
}

// One-way links are the file's to choose; a waiter sent where no route leads
// back, or a link to no path point, is said.
TEST_F(PathGraphLogTest, DeadEndLinksAreWarnedAtLoadAndOneWayCircuitsAreNot)
{
    const auto files = make();
    cLogManager logs;
    logs.getChannel("game", true);
    const cPathGraph graph = graphOf({
        {1, "100,100", {"200,100"}},
        {2, "200,100", {"100,100", "300,100", "200,300"}},
        {3, "300,100", {"100,100"}}, // one way round A-B-C
        {4, "200,300", {"900,900"}}, // reached from B only, and leads nowhere
    });
    EXPECT_EQ(routeOf(graph, {200, 100}, {200, 300}), std::vector<cPoint>({{200, 300}})) << "links stay one-way";
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    EXPECT_NE(log.find("test.xml: path point POINT_2 links to 200,300 one way, and no route leads back"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("test.xml: path point POINT_4 links to 900,900, which is no path point"), std::string::npos)
        << log;
    for (const char* fine : {"POINT_1 links", "POINT_3 links", "links to 300,100"})
        EXPECT_EQ(log.find(fine), std::string::npos) << fine << "\n" << log;
}

TEST(PathGraph, StandPointsAndPathPointsReadTheSameWay)
{
    // Written differently, parsed by the one point reader: they compare equal.
    const cPathGraph graph =
        graphOf({{1, "100.50,200", {"300,200"}}, {2, "300,200", {"100.5,200.0"}}}, {{"CUP_STATION", "100.5,200.00"}});
    const auto document = pathDocument(pathText({{1, "100.50,200", {"300,200"}}}, {{"CUP_STATION", "100.5,200.00"}}));
    EXPECT_TRUE(graph.strayStandPoints(*document).empty());
    EXPECT_EQ(routeOf(graph, {300, 200}, {100.5f, 200}), std::vector<cPoint>({{100.5f, 200}}));
}

} // namespace
