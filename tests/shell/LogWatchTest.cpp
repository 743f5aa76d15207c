// The scenario runner's view of the log: what `expect log`, `expect no-log`
// and `expect no-errors` need, with no line kept.
#include <gtest/gtest.h>

#include "app/LogWatch.h"

namespace {

TEST(LogWatch, AnswersTheExpectationsWithoutKeepingLines) {
    app::LogWatch watch;
    watch.watch("Chair : Chair");
    watch.watch("never said");
    // Hours of idle chatter: as many lines as ten simulated hours in the kitchen.
    const std::string chatter = "Floor : surface";
    for (int i = 0; i < 500000; ++i) watch.hear(host::LogLevel::Debug, chatter);
    watch.hear(host::LogLevel::Info, "BabyBoy1 sat: Chair : Chair");
    watch.hear(host::LogLevel::Error, "first problem");
    watch.hear(host::LogLevel::Error, "second problem");
    EXPECT_TRUE(watch.seen("Chair : Chair"));
    EXPECT_FALSE(watch.seen("never said"));
    EXPECT_FALSE(watch.seen("Floor : surface")) << "a text nobody watches is not kept";
    ASSERT_TRUE(watch.firstError());
    EXPECT_EQ(*watch.firstError(), "first problem");
}

}  // namespace
