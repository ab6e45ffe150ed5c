// The characters' sample data, as the build makes it: every animation names a
// picture that exists and whose strip holds its frames, the customers stand
// where the order tables expect them, and the penalty costs money.
#include "characterFixture.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/core/resourceKinds.h"
#include "engine/files/fileTestSupport.h"
#include "sampleConfigs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using namespace chartest;
namespace fs = std::filesystem;

// The built sample data folder; each test is skipped when it lacks Config/c_waiter.ini.
const fs::path kSample = OVENRUSH_BINARY_DIR "/app/Data";

// Width and height of a PNG file (the .dds names hold PNG pictures); (0, 0) when it is none.
std::pair<uint32_t, uint32_t> pictureSize(const fs::path& path)
{
    const std::string bytes = filetest::readBytes(path.string());
    // A PNG file starts with one byte followed by PNG, and its header keeps width and height at
    // bytes 16 and 20. Anything shorter than 24 bytes therefore cannot be read as a picture.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    // Reads four bytes as a big-endian unsigned number, which is how PNG stores sizes.
    const auto word = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

void expectStrip(const cAnimationDescription& record)
{
    const std::string picture = record.picture.str();
    SCOPED_TRACE(picture);
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(fs::exists(kSample / picture));
    const auto [width, height] = pictureSize(kSample / picture);
    // Frames sit side by side in one row: 8 frames that are 64 wide need a picture 512 wide and
    // exactly one frame high.
    EXPECT_EQ(static_cast<float>(width), record.frameSize.x * static_cast<float>(record.frameCount));
    EXPECT_EQ(static_cast<float>(height), record.frameSize.y);
    EXPECT_GT(record.length, 0.0f);
}

class SampleCharactersTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        if (!fs::exists(kSample / "Config/c_waiter.ini"))
            GTEST_SKIP() << "no sample data folder";
        // Loads only the listed ini files, so the characters built below read the sample values.
        sampletest::openSampleConfigs(m_files, m_resources,
                                      {"c_waiter", "c_man_1", "c_man_2", "c_man_3", "c_man_4", "c_man_5", "c_girl_1",
                                       "c_girl_2", "c_girl_3", "c_cook", "o_price", "o_items", "o_table_order",
                                       "fx_waiter_smoke", "fx_waiter_star", "fx_flour"});
    }
};

TEST_F(SampleCharactersTest, TheWaiterHasEveryAnimationAndRunsInEightDirections)
{
    cWaiter waiter(m_parent.get(), {100, 100});
    for (int32_t id = 0; id < cWaiter::animationCount; ++id)
        expectStrip(waiter.getRecord(id));
    EXPECT_GT(waiter.getWalker().getBaseSpeed(), 100.0f);
    // Eight running pictures differ: each direction is drawn on its own.
    std::set<std::string> runs;
    // Record codes 1 to 8 are checked as the running pictures. Comparing file bytes rather than
    // names catches one picture copied under several names.
    for (int32_t code = 1; code <= 8; ++code)
        runs.insert(filetest::readBytes((kSample / waiter.getRecord(code).picture.str()).string()));
    EXPECT_EQ(runs.size(), 8u);
}

TEST_F(SampleCharactersTest, EveryCustomerStandsAtTheTablesAndCostsAPenaltyWhenLost)
{
    const cIniReader* tables = m_resources->getIniFile("Config/o_table_order.ini");
    std::set<std::string> looks;
    for (int32_t type = 0; type < cCustomer::typeCount; ++type) {
        SCOPED_TRACE(type);
        cCustomer customer(m_parent.get(), type);
        // Checks animations 0 to 3 of each type, and keeps the bytes of animation 0 as that type's
        // look.
        for (int32_t n = 0; n < 4; ++n)
            expectStrip(customer.getAnimation(n));
        looks.insert(filetest::readBytes((kSample / customer.getAnimation(0).picture.str()).string()));
        EXPECT_LT(customer.getPenalty(), 0);
        EXPECT_GE(customer.getPatienceStep(), 5.0f);
        // Place index n - 1 must equal human_position from section TABLE_n of o_table_order.ini.
        for (int32_t n = 1; n <= 6; ++n) {
            cPoint human;
            cConfigSection(*tables, cWideString(L"TABLE_" + std::to_wstring(n))).get("human_position", human);
            EXPECT_TRUE(pointEquals(customer.getPlacePosition(n - 1), human)) << "table " << n;
        }
        EXPECT_TRUE(cClickTarget::isConvexClockwise(customer.getControlPoints()));
        EXPECT_EQ(customer.getControlPoints().size(), 4u);
        const cNarrowString mood = customer.getMoodIcon()->getMainTexture();
        EXPECT_TRUE(fs::exists(kSample / mood.str())) << mood.str();
        // Eight icon frames, one for each mood from 1 to 8.
        EXPECT_EQ(customer.getMoodIcon()->getLayerFrameCount(0), 8u);
    }
    EXPECT_EQ(looks.size(), 8u) << "every look is told apart";
}

TEST_F(SampleCharactersTest, TheCookHasHisAnimationsAtEveryCookingLevel)
{
    for (int32_t level : {1, 2, 3}) {
        // A new cook is built after each level change, and its cooking picture name must contain
        // the level number.
        m_profile->setUpgrade(cPlayerProfile::pizzaLevel, level);
        cCook cook(m_parent.get(), nullptr);
        for (int32_t state = cCook::stateStand; state <= cCook::stateCooking; ++state)
            expectStrip(cook.getAnimation(state));
        EXPECT_NE(cook.getAnimation(cCook::stateCooking).picture.str().find(std::to_string(level)), std::string::npos);
    }
}

} // namespace
