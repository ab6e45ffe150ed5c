/*
 * Checks the engine's error plumbing: a singleton base that refuses a second live instance, and
 * the stored error text that thrown messages and the top-level report leave behind. It also checks
 * the text for the current system error and the seeded random sequence.
 */
#include "engine/base/errors.h"
#include "engine/base/cRandom.h"
#include "engine/base/cSingleton.h"
#include "engine/core/cRerode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

class cThing : public cSingleton<cThing> {
public:
    int m_value = 5;
};

TEST(Singleton, SecondInstanceIsRefusedAndTheFirstStays)
{
    // No instance exists until one is constructed, and the pointer clears again when that instance
    // is destroyed.
    EXPECT_EQ(cThing::instance(), nullptr);
    {
        cThing first;
        EXPECT_EQ(cThing::instance(), &first);
        try {
            cThing second;
            FAIL() << "a second instance was made";
        } catch (const cAlreadyExists& error) {
            EXPECT_STREQ(error.what(), "Object already exist.");
        }
        EXPECT_EQ(cThing::instance(), &first);
    }
    EXPECT_EQ(cThing::instance(), nullptr);
    // Once the first instance is gone, a new one can be made.
    cThing again;
    EXPECT_EQ(cThing::instance()->m_value, 5);
}

TEST(Singleton, TheTopLevelReportsASecondInstanceByItsText)
{
    // No dialog: the report goes to standard error.
    ::setenv("OVENRUSH_NO_DIALOGS", "1", 1);
    cThing first;
    try {
        cThing second;
    } catch (...) {
        // The caught exception's text and the given location are joined by a line break into the
        // stored call stack.
        reportError("void cRerode::process()");
    }
    EXPECT_EQ(getErrorCallStack().str(), "Object already exist.\nvoid cRerode::process()");
    EXPECT_TRUE(errorCallStackShown());
}

TEST(CallStack, StoredMessageIsThrownAndKept)
{
    getErrorCallStack() = cNarrowString();
    EXPECT_TRUE(getErrorCallStack().empty());
    try {
        // The text is stored before it is thrown, so the stack still holds it after the catch.
        throwStored(cNarrowString("Unable to open [x.log] log file.\n"));
    } catch (const cNarrowString& text) {
        EXPECT_EQ(text.str(), "Unable to open [x.log] log file.\n");
    }
    EXPECT_EQ(getErrorCallStack().str(), "Unable to open [x.log] log file.\n");
}

TEST(SystemError, TextEndsWithALineBreakOrIsEmpty)
{
    errno = ENOENT;
    const cNarrowString text = lastSystemErrorText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.str().back(), '\n');
    errno = 0;
    // With errno at zero there is no error text at all.
    EXPECT_TRUE(lastSystemErrorText().empty());
}

TEST(Random, FollowsTheGameRuntimeSequence)
{
    cRandom::srand(1);
    // First values of the rule state * 214013 + 2531011, bits 16..30.
    EXPECT_EQ(cRandom::rand(), 41);
    EXPECT_EQ(cRandom::rand(), 18467);
    EXPECT_EQ(cRandom::rand(), 6334);
    cRandom::srand(12345);
    // After reseeding, a thousand draws all stay between zero and maxValue.
    for (int i = 0; i < 1000; ++i) {
        const int v = cRandom::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, cRandom::maxValue);
    }
}

} // namespace
