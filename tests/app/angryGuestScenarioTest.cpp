// A guest about to walk out pulses red: the pulse tints the guest as the
// player sees it, his face, hair and clothes still his own, never a flat
// red shape in his outline.
#include "levelScenario.h"

#include "restaurant/characters/cCustomer.h"

#include <algorithm>

namespace {

using scenario::LevelScenario;

uint32_t brightest(uint32_t argb)
{
    return std::max({(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu});
}

TEST_F(LevelScenario, TheWarningPulseTintsTheGuestAndKeepsHisFeatures)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    ASSERT_TRUE(startLevel(9));
    cCustomer* guest = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            for (int32_t n = 1; n <= 6 && !guest; ++n)
                if (level()->getOrderTable(n)->getOffer() == cOffer::guestWaiting())
                    guest = level()->getOrderTable(n)->getCustomer();
            // Once he has faded in: a guest still appearing shows the floor through him.
            return guest != nullptr && guest->getState() != customerAppear;
        },
        60 * 60));
    moveTo(795.0f, 595.0f);
    getLogicManager()->setPaused(true);
    cPicture* pulse = guest->getWarningOverlay();
    pulse->setShown(false);
    frame();
    const uitest::cScreenShot plain = screenshot();
    // The pulse at its strongest.
    pulse->setShown(true);
    pulse->setAlpha(180);
    frame();
    const uitest::cScreenShot warned = screenshot();
    ASSERT_EQ(plain.pixels.size(), warned.pixels.size());
    size_t tinted = 0;
    size_t dark = 0;
    size_t lost = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        if (plain.pixels[i] == warned.pixels[i])
            continue;
        ++tinted;
        // Hair, eyes and shoes stay dark under the red.
        if (brightest(plain.pixels[i]) < 48) {
            ++dark;
            lost += brightest(warned.pixels[i]) >= 96 ? 1 : 0;
        }
    }
    EXPECT_GT(tinted, 500u) << "the pulse shows over the guest";
    EXPECT_GT(dark, 20u) << "the guest has dark features under the pulse";
    EXPECT_EQ(lost, 0u) << "of " << dark << " dark pixels under the pulse";
}

} // namespace
