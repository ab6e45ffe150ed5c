// The sample data of the waiter's paths and of the effects, as the build
// makes it.
#include "engine/config/cConfigSection.h"
#include "engine/core/resourceKinds.h"
#include "engine/files/fileTestSupport.h"
#include "pathDocument.h"
#include "restaurant/characters/cPathGraph.h"
#include "restaurant/effects/cFxCookBurst.h"
#include "restaurant/effects/effectsFixture.h"
#include "sampleConfigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The sample folder the build produces; every path document and picture below is looked up under
// it, so these tests need the build's data to be in place.
const fs::path kSample = OVENRUSH_BINARY_DIR "/app/Data";

// Reads the whole named file under kSample into memory and parses it as a text document named
// after itself. cPathGraph::load and the Objects lookups then work on the same tree.
std::unique_ptr<cTextDocument> sampleDocument(const std::string& name)
{
    return std::make_unique<cTextDocument>(
        name, 0, std::make_unique<cTestByteStream>(filetest::readBytes((kSample / name).string())));
}

// Collects the names of the direct children of the Objects node, calling childAt with a rising
// index until it returns false. With no Objects node the set comes back empty, so the equality
// check fails instead of a null node being walked.
std::set<std::string> objectNames(const cTextNode& document)
{
    std::set<std::string> names;
    cTextNode* objects = nullptr;
    if (!document.findChild("Objects", objects))
        return names;
    cTextNode* child = nullptr;
    cNarrowString name;
    for (uint32_t i = 0; objects->childAt(i, child, &name); ++i)
        names.insert(name.str());
    return names;
}

TEST(SamplePaths, EveryStandPointIsOnTheGraphAndReachesTheDoorAndEveryStationBothWays)
{
    // These are the stand-point objects both path documents must name. The popcorn document adds
    // POPCORN_STATION, giving 18 or 19 names.
    const std::set<std::string> common = {
        "CAKE_STATION",  "COFFEE_STATION", "CUP_STATION",   "ICE_CREAM_STATION", "OVEN_1",        "OVEN_2",
        "OVEN_3",        "REFRIGERATOR",   "TABLE_ORDER_1", "TABLE_ORDER_2",     "TABLE_ORDER_3", "TABLE_ORDER_4",
        "TABLE_ORDER_5", "TABLE_ORDER_6",  "TABLE_PIZZA_1", "TABLE_PIZZA_2",     "TABLE_PIZZA_3", "TRASH"};
    // The door must be a graph node, and it also becomes the first stand point of the route check.
    const cPoint door(560, 580);
    // The two documents are named by cPathGraph::documentName with 0 and 1. SCOPED_TRACE tags each
    // failure with the document's name.
    for (int popcorn : {0, 1}) {
        const std::string name = cPathGraph::documentName(popcorn).str();
        SCOPED_TRACE(name);
        const auto document = sampleDocument(name);
        cPathGraph graph;
        graph.load(*document, cNarrowString(name));
        std::set<std::string> expected = common;
        if (popcorn)
            expected.insert("POPCORN_STATION");
        EXPECT_EQ(objectNames(*document), expected);
        // Each control point the document gives must lie on the loaded graph.
        EXPECT_TRUE(graph.strayStandPoints(*document).empty());
        EXPECT_TRUE(graph.hasNode(door));

        for (const auto& [node, links] : graph.links()) {
            // A named copy: clang 14 cannot capture a structured binding in a lambda.
            const cPoint& point = node;
            // A default-constructed point, which the message calls (0, 0), must not appear as a
            // node.
            EXPECT_FALSE(pointEquals(point, {})) << "no point at (0, 0)";
            for (const cPoint& other : links) {
                // This is an ASSERT so that links().at() on the next line cannot throw for a node
                // the graph lacks.
                ASSERT_TRUE(graph.hasNode(other));
                const auto& back = graph.links().at(other);
                // Every link must have its reverse link, so a route found one way can always be
                // walked back.
                EXPECT_TRUE(
                    std::any_of(back.begin(), back.end(), [&](const cPoint& p) { return pointEquals(p, point); }))
                    << "a link from (" << point.x << ", " << point.y << ") comes back";
            }
        }
        // The door plus each expected object's control_point make 19 stand points, or 20 with
        // popcorn.
        std::vector<cPoint> stands{door};
        cTextNode* objects = nullptr;
        ASSERT_TRUE(document->findChild("Objects", objects));
        for (const std::string& object : expected) {
            cTextNode* node = nullptr;
            ASSERT_TRUE(objects->findChild(object, node));
            cPoint stand;
            ASSERT_TRUE(cConfigSection(*node).get("control_point", stand));
            stands.push_back(stand);
        }
        // The route list is reused for every ordered pair, including a point to itself. That is 19
        // × 19 = 361 searches for the first document and 20 × 20 = 400 for the popcorn one.
        std::list<cPoint> route;
        for (const cPoint& from : stands)
            for (const cPoint& to : stands)
                EXPECT_TRUE(graph.findRoute(from, to, route))
                    << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
}

class SampleEffectsTest : public effecttest::EffectsTest {};

TEST_F(SampleEffectsTest, EveryEffectLoadsItsSampleConfigurationAndNamesPicturesThatExist)
{
    // The same managers over the sample data folder.
    sampletest::openSampleConfigs(
        m_files, m_resources,
        {"fx_fly_score", "fx_money", "fx_message", "fx_waiter_smoke", "fx_waiter_star", "fx_flour", "fx_action_text"});

    // The effects are created with new on the fixture's parent, and each is asked for its main
    // texture below.
    std::vector<const cSprite*> sprites = {
        new cFxFlyScore(m_parent.get(), cWideString(L"+30"), {400, 300}, 0xFFFF00),
        new cFxMoney(m_parent.get(), true, {100, 100}, {1, 0}, 1.0f),
        new cFxMoney(m_parent.get(), false, {100, 100}, {1, 0}, 1.0f),
        new cFxMessage(m_parent.get(), cFxMessage::kindGoal, {400, 300}),
        new cFxMessage(m_parent.get(), cFxMessage::kindExpert, {400, 300}),
        new cFxWaiterStar(m_parent.get(), {200, 200}, {1, 0}, 10.0f, 3.0f),
    };
    // The smoke's white layer is a sprite of its own, so its picture is checked too.
    auto* smoke = new cFxWaiterSmoke(m_parent.get(), {200, 200}, 200.0f, {1, 0}, 10.0f, 1.5f);
    sprites.push_back(smoke);
    sprites.push_back(smoke->getWhiteLayer());
    // Only the burst runs a frame: the text would need the font's texture on a device.
    auto* burst = new cFxCookBurst(m_parent.get());
    // Moving the clock 20 ms and updating the timer gives the burst a frame to run. After that
    // frame it must have registered at least one cFxFlour, and the first one is checked.
    m_now += 20;
    m_timer->update();
    burst->update();
    ASSERT_FALSE(cObjectRegistry<cFxFlour>::instances().empty());
    sprites.push_back(*cObjectRegistry<cFxFlour>::instances().begin());
    // Each picture name must be non-empty and must exist as a file under the sample folder.
    for (const cSprite* sprite : sprites) {
        const std::string picture = sprite->getMainTexture().str();
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(fs::exists(kSample / picture)) << picture;
    }
    // The first registered star's horizontal scale must be 0.8.
    EXPECT_FLOAT_EQ((*cObjectRegistry<cFxWaiterStar>::instances().begin())->getScale().x, 0.8f);
    (void)burst;
    // Every reason the waiter or a shut object gives has its word, in a font that is there.
    const cIniReader* words = m_resources->getIniFile("Config/fx_action_text.ini");
    // This is the reader that openSampleConfigs loaded under the same path.
    ASSERT_NE(words, nullptr);
    // Each reason's text in TEXTS must be longer than four characters.
    for (const char* reason : {"not_ready", "hands_full", "hands_empty", "wrong_item", "nothing_to_do", "not_yet",
                               "follow_arrow", "closed_today"})
        EXPECT_GT(cConfigSection(*words, L"TEXTS").text(reason).size(), 4u) << reason;
    // The COMMON font and texture names must resolve to files in the sample folder.
    for (const char* key : {"font", "texture"})
        EXPECT_TRUE(fs::exists(kSample / cConfigSection(*words, L"COMMON").name(key).str())) << key;
    // These registries are emptied so the effects made here do not carry into later tests.
    cObjectRegistry<cFxFlyScore>::destroyAll();
    cObjectRegistry<cFxMessage>::destroyAll();
    cObjectRegistry<cFxMoney>::destroyAll();
    cObjectRegistry<cFxWaiterStar>::destroyAll();
}

} // namespace
