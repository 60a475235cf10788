// Tests of a run of several tests in one program: each must meet a fresh process, and a failure, a crash or a skip
// must reach the run's report and status. The failing ones are disabled, so that only the check that asks for them
// runs them.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int testsSeen = 0;  // process-wide, as the stage and the clock are

TEST(Apart, TheFirstLeavesACountBehind) {
    EXPECT_EQ(++testsSeen, 1);
}

TEST(Apart, TheNextFindsNoneOfIt) {
    EXPECT_EQ(++testsSeen, 1);
}

TEST(Apart, ATestMaySkipItself) {
    GTEST_SKIP();
}

TEST(Apart, DISABLED_AFailure) {
    ADD_FAILURE() << "a failure of its own";
}

TEST(Apart, DISABLED_ACrash) {
    std::abort();
}

}
