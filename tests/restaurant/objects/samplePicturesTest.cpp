// The sample pictures a player reads the orders by, as the build paints them:
// the pizzas tell themselves apart at the order clouds' size, each ice-cream
// cover wears the colour of the ice cream it gives, and the think-clouds lie
// whole inside their animation frames.
#include "platform/gpu/imageDecoders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// OVENRUSH_BINARY_DIR is a string macro joined to the literal, so this names the built app's Data
// folder.
const fs::path sampleFolder = OVENRUSH_BINARY_DIR "/app/Data";

// Returns an empty Image when the file is missing or empty. Callers then fail their width
// assertions instead of decoding nothing.
platform::Image samplePicture(const std::string& name)
{
    std::ifstream in(sampleFolder / name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return {};
    return platform::decodeImage(bytes.data(), bytes.size());
}

bool opaque(uint32_t argb)
{
    // A texel counts as opaque from alpha 128 upwards; the alpha byte is the top 8 bits.
    return (argb >> 24) >= 128;
}

int colourDistance(uint32_t a, uint32_t b)
{
    // Sum of the absolute differences of the red, green and blue bytes, from 0 to 765. Alpha is
    // ignored.
    int sum = 0;
    for (int shift : {16, 8, 0})
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

uint32_t pixel(const platform::Image& image, uint32_t x, uint32_t y)
{
    // Row-major lookup. The caller keeps x below the width and y below the height.
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

class SamplePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The check uses one cloud picture as a sign that the sample data has been built at all.
        if (!fs::exists(sampleFolder / "Game/Characters/Think/cloud_1.dds"))
            GTEST_SKIP() << "the sample data folder is not built";
    }
};

TEST_F(SamplePictures, ThePizzasInTheOrderCloudsDifferAtAGlance)
{
    // Toppings of a few pixels do not do: most of each pizza differs in
    // colour from each other pizza.
    for (const char* world : {"1", "2"}) {
        platform::Image pizzas[3];
        for (int n = 0; n < 3; ++n) {
            pizzas[n] = samplePicture(std::string("Game/Worlds/") + world + "/Cloud_items/pizza0" +
                                      std::to_string(n + 1) + ".dds");
            // A width of 24 is the order-cloud size the comparison is meant for.
            ASSERT_EQ(pizzas[n].width, 24u) << world << " pizza " << n + 1;
        }
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                ASSERT_EQ(pizzas[a].pixels.size(), pizzas[b].pixels.size());
                size_t both = 0, differing = 0;
                for (size_t i = 0; i < pizzas[a].pixels.size(); ++i) {
                    // Only pixels that are opaque in both pictures of the pair are compared.
                    if (!opaque(pizzas[a].pixels[i]) || !opaque(pizzas[b].pixels[i]))
                        continue;
                    ++both;
                    // A distance above 120 counts as visibly different.
                    differing += colourDistance(pizzas[a].pixels[i], pizzas[b].pixels[i]) > 120 ? 1 : 0;
                }
                // differing * 3 > both means that more than a third of the shared opaque pixels
                // differ.
                EXPECT_GT(differing * 3, both) << "world " << world << ": pizzas " << a + 1 << " and " << b + 1
                                               << " differ in " << differing << " of " << both << " pixels";
            }
    }
}

TEST_F(SamplePictures, EveryIceCreamCoverShowsTheFlavourItGives)
{
    // The castle has one cover, of flavour 1; the sea one of each flavour.
    struct cCover {
        const char* world;
        int flavour;
    };
    for (const cCover cover : {cCover{"1", 1}, cCover{"2", 1}, cCover{"2", 2}})
        for (int upgrade : {1, 2}) {
            const std::string what = std::string("world ") + cover.world + " cover " + std::to_string(cover.flavour) +
                                     "0" + std::to_string(upgrade);
            // Indexed by flavour 1 or 2; slot 0 stays unused.
            uint32_t scoops[3] = {};
            for (int flavour : {1, 2}) {
                const platform::Image cone =
                    samplePicture("Game/Worlds/Common/Items/ice_cream" + std::to_string(flavour) + "0" +
                                  std::to_string(upgrade) + ".dds");
                ASSERT_EQ(cone.width, 32u) << what;
                // The cone pixel at (16, 10) is taken as the scoop's colour for this upgrade.
                scoops[flavour] = pixel(cone, 16, 10);
            }
            const platform::Image picture =
                samplePicture(std::string("Game/Worlds/") + cover.world + "/Ice_Cream_Station/cover" +
                              std::to_string(cover.flavour) + "0" + std::to_string(upgrade) + ".dds");
            ASSERT_GT(picture.width, 0u) << what;
            size_t own = 0, other = 0;
            for (uint32_t p : picture.pixels) {
                if (!opaque(p))
                    continue;
                own += colourDistance(p, scoops[cover.flavour]) < 60 ? 1 : 0;
                // 3 - flavour swaps 1 and 2, giving the other flavour's scoop.
                other += colourDistance(p, scoops[3 - cover.flavour]) < 60 ? 1 : 0;
            }
            // The threshold is a tenth of all pixels, transparent ones included.
            EXPECT_GT(own, picture.pixels.size() / 10) << what << " wears little of its flavour's colour";
            // Pixels near the other flavour must number fewer than a tenth of those near the
            // cover's own flavour.
            EXPECT_LT(other * 10, own) << what << " wears the other flavour's colour";
        }
}

// The frame size and count of every animation section of the clouds'
// configuration source.
std::map<std::string, std::pair<uint32_t, uint32_t>> cloudFrames(uint32_t& frameCount)
{
    // Reads the configuration from the source tree, not from the built data.
    std::ifstream in(fs::path(OVENRUSH_SOURCE_DIR) / "data/Config/o_cloud.ini");
    std::map<std::string, std::pair<uint32_t, uint32_t>> frames;
    std::string line, section;
    while (std::getline(in, line)) {
        // Lines starting with '[' and longer than two characters open a section; the text up to
        // the first ']' becomes its name.
        if (line.size() > 2 && line.front() == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (line.rfind("anim_frame_count=", 0) == 0)
            frameCount = static_cast<uint32_t>(std::stoul(line.substr(17)));
        else if (line.rfind("anim_frame_size=", 0) == 0) {
            const std::string size = line.substr(16);
            // stoul stops at the comma, which gives the width. The height is parsed from just
            // after the comma.
            frames[section] = {static_cast<uint32_t>(std::stoul(size)),
                               static_cast<uint32_t>(std::stoul(size.substr(size.find(',') + 1)))};
        }
    }
    return frames;
}

TEST_F(SamplePictures, TheThinkCloudsLieWholeInsideTheirFrames)
{
    uint32_t frameCount = 0;
    const auto frames = cloudFrames(frameCount);
    ASSERT_EQ(frames.size(), 7u);
    ASSERT_EQ(frameCount, 6u);
    for (const auto& [section, size] : frames) {
        // "CLOUD_" is six characters, so CLOUD_3 becomes cloud_3, while CLOUD_COMMON has its own
        // name.
        const std::string name = section == "CLOUD_COMMON" ? "cloud_common" : "cloud_" + section.substr(6);
        const platform::Image strip = samplePicture("Game/Characters/Think/" + name + ".dds");
        // The strip holds the frames side by side, so its width is the frame width times the frame
        // count.
        ASSERT_EQ(strip.width, size.first * frameCount) << name;
        ASSERT_EQ(strip.height, size.second) << name;
        // Nothing touches a frame's edge: what would lie beyond it is cut off.
        for (uint32_t frame = 0; frame < frameCount; ++frame) {
            // right is inclusive: the last column of this frame.
            const uint32_t left = frame * size.first, right = left + size.first - 1;
            bool whole = true;
            for (uint32_t x = left; x <= right; ++x)
                whole = whole && !opaque(pixel(strip, x, 0)) && !opaque(pixel(strip, x, strip.height - 1));
            for (uint32_t y = 0; y < strip.height; ++y)
                whole = whole && !opaque(pixel(strip, left, y)) && !opaque(pixel(strip, right, y));
            EXPECT_TRUE(whole) << name << " frame " << frame + 1 << " is cut off at its edge";
        }
    }
}

} // namespace
