/*
 * Checks that reportLevelStart passes a room's name on without a level number, and does nothing
 * when no ad configuration is set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rooms/LevelStart.h"

namespace {

// Stands in for the ad configuration: records the level starts it is given.
struct RecordingAds {
    struct Slot {
        RecordingAds* ads = nullptr;
        RecordingAds* get() const { return ads; }
    };
    // reportLevelStart is given only the type, so it finds the recorder through this static slot,
    // just as it would a real configuration.
    static Slot instance;
    std::vector<std::pair<std::string, std::optional<std::string>>> starts;
    void LevelStart(const std::string& name, const std::optional<std::string>& number) {
        starts.emplace_back(name, number);
    }
};
RecordingAds::Slot RecordingAds::instance;

TEST(LevelStart, RoomsReportTheirNameWithNoLevelNumberAndNothingWithoutAnAdConfiguration) {
    RecordingAds ads;
    RecordingAds::instance.ads = nullptr;
    game::reportLevelStart<RecordingAds>("Kitchen Start");
    EXPECT_TRUE(ads.starts.empty());
    RecordingAds::instance.ads = &ads;
    game::reportLevelStart<RecordingAds>("Kitchen Start");
    ASSERT_EQ(ads.starts.size(), 1u);
    EXPECT_EQ(ads.starts[0].first, "Kitchen Start");
    EXPECT_FALSE(ads.starts[0].second.has_value());
    // ads is a local object, so the static slot must let go of it before the test returns.
    RecordingAds::instance.ads = nullptr;
}

}  // namespace
