// The game's own icon group, as the build makes it, and damaged copies of it.
#include "platform/gpu/imageDecoders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> builtIcon()
{
    std::ifstream in(OVENRUSH_BINARY_DIR "/app/ovenrush.ico", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(IconDecoder, PicksTheSmallestImageAtOrAboveTheSideElseTheLargest)
{
    const std::vector<uint8_t> icon = builtIcon();
    ASSERT_GT(icon.size(), 6u);
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 16},    {16, 16},   {20, 24},   {64, 64},
                                                   {100, 128}, {256, 256}, {1000, 256}};
    for (const auto& [side, expected] : cases) {
        const platform::Image image = platform::decodeIcon(icon.data(), icon.size(), side);
        EXPECT_EQ(image.width, expected) << side;
        EXPECT_EQ(image.height, expected) << side;
        EXPECT_EQ(image.pixels.size(), size_t(expected) * expected);
    }
    // The painting fills every pixel: an icon with holes would show the desktop through.
    const platform::Image image = platform::decodeIcon(icon.data(), icon.size());
    for (const uint32_t pixel : image.pixels)
        ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST(IconDecoder, DamagedGroupsGiveAClearError)
{
    const std::vector<uint8_t> icon = builtIcon();
    ASSERT_GT(icon.size(), 6u + 7 * 16);
    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(icon.begin(), icon.begin() + 5); // no directory
    damaged.emplace_back(icon.begin(), icon.begin() + 6 + 40); // directory cut short
    damaged.emplace_back(icon.begin(), icon.end() - 100); // the largest image cut short
    damaged.push_back(icon);
    damaged.back()[2] = 2; // a cursor group
    damaged.push_back(icon);
    damaged.back()[4] = 0; // no images
    damaged.push_back(icon);
    for (int i = 0; i < 7; ++i)
        damaged.back()[6 + 16 * i + 15] = 0x7F; // every offset far outside
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_THROW(platform::decodeIcon(damaged[i].data(), damaged[i].size(), 256), platform::cGpuError) << i;
}

} // namespace
