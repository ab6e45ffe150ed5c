/*
 * Gives the effects tests one check, expectEffectsGone, that the registries of the seven effect
 * kinds listed here are all empty. The fixture's teardown runs it, so a test that leaves any of
 * these effects alive fails there, even when its own expectations passed.
 */
#pragma once
// Every kind of effect out of its registry: none outlives the test that made it.
#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/effects/cFxFlour.h"
#include "restaurant/effects/cFxFlyScore.h"
#include "restaurant/effects/cFxMessage.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"

#include <gtest/gtest.h>

namespace effecttest {

inline void expectEffectsGone()
{
    EXPECT_TRUE(cObjectRegistry<cFxFlyScore>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxActionText>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxMoney>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxMessage>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxWaiterSmoke>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxWaiterStar>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cFxFlour>::instances().empty());
}

} // namespace effecttest
