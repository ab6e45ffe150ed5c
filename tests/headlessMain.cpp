// Every test program runs headless however it is started (CTest, a debugger,
// by hand): no window on the desktop, no sound from the speakers, and the
// software GL drawing in the test's own thread, since CTest already runs a
// test per core. A value set outside is kept.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
