// The script kit: failures, checked lookups, the services its users register,
// the pose images and the calls by name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ShellWorld.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace {

using host::LogLevel;

// Gives each test a fresh shell world and a search through the lines it has logged. The tests run
// small bodies through the kit's helpers and then check what was logged, what a registered service
// received, or what the scene objects show. A line counts only when its level and its whole text
// match, wherever it stands in the log.
struct Kit : ::testing::Test {
    shelltest::ShellWorld w;
    bool hasLine(LogLevel level, const std::string& text) const {
        for (auto& line : w.logs)
            if (line.level == level && line.text == text) return true;
        return false;
    }
};

TEST_F(Kit, AFailureEndsTheBodyAndGoesToTheLogAtItsLevel) {
    bool after = false;
    game::logFailures([&] {
        // `need` throws on a null pointer, which skips the rest of the body, while `logFailures`
        // itself returns normally. The cast gives the null a pointee type, which a bare `nullptr`
        // lacks.
        game::need(static_cast<host::Object*>(nullptr), "door");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(hasLine(LogLevel::Error, "Object reference not set: door"));

    // The prefix is put straight before the message, so it has to bring its own separator. Without
    // these two arguments the level is Error, as the call above shows.
    game::logFailures([] { throw std::runtime_error("no cup"); }, LogLevel::Info, "Exception Occour : ");
    EXPECT_TRUE(hasLine(LogLevel::Info, "Exception Occour : no cup"));

    // An int is no std::exception and has no `what()`, so a fixed text is logged in place of a
    // message.
    game::logFailures([] { throw 7; });
    EXPECT_TRUE(hasLine(LogLevel::Error, "unknown failure"));
}

TEST_F(Kit, TheCatchAllSwallowsTheFailureWithoutAReportHook) {
    bool after = false;
    EXPECT_NO_THROW(game::catchAll(
        [&] {
            throw std::runtime_error("lost");
            after = true;
        },
        "Door.Open"));
    EXPECT_FALSE(after);
    EXPECT_TRUE(hasLine(LogLevel::Error, "Door.Open: lost"));  // ended, but never silently
}

// The kit reaches the scripts above it only through what they register: the
// registered one while it lives, none once it has withdrawn or is gone.
TEST_F(Kit, ServicesAreTheRegisteredScriptsWhileTheyLive) {
    // Both a script, so that it can live on an object and be destroyed with it, and the interface
    // the kit calls. That is why `provide` below gets the same object twice.
    struct Reporter : host::Script, game::FailureReporter {
        std::vector<std::string> reports;
        void SendExceptionEmail(const std::string& exception, const std::string& function) override {
            reports.push_back(function + ": " + exception);
        }
    };
    struct Progress : host::Script, game::AchievementProgress {
        std::vector<std::pair<std::string, float>> added;
        void Add(const std::string& name, float points) override { added.emplace_back(name, points); }
    };
    // Has to come before the first `provide`; a registration left over from earlier would show up
    // here.
    EXPECT_EQ(game::failureReporter().get(), nullptr);
    EXPECT_EQ(game::achievementProgress().get(), nullptr);
    game::catchAll([] { throw std::runtime_error("unheard"); });  // no reporter: nothing to reach
    game::addAchievementProgress("bed", 50);

    host::Object* holder = w.create("Services");
    auto* reporter = holder->add<Reporter>();
    auto* progress = holder->add<Progress>();
    game::failureReporter().provide(*reporter, *reporter);
    game::achievementProgress().provide(*progress, *progress);
    game::catchAll([] { throw std::runtime_error("no cup"); }, "Cup.Fill");
    game::addAchievementProgress("bed", 50);
    // Just one report and one entry: what was sent before `provide` was dropped, not kept for a
    // later listener.
    EXPECT_EQ(reporter->reports, std::vector<std::string>{"Cup.Fill: no cup"});
    EXPECT_EQ(progress->added, (std::vector<std::pair<std::string, float>>{{"bed", 50.0f}}));

    // The reporter is a live script but did not register this service, so withdrawing it must
    // leave `progress` in place.
    game::achievementProgress().withdraw(*reporter);  // only its own registration is withdrawn
    EXPECT_EQ(game::achievementProgress().get(), progress);
    game::achievementProgress().withdraw(*progress);
    EXPECT_EQ(game::achievementProgress().get(), nullptr);

    // The reporter is never withdrawn. Its registration has to end with the object, and the step
    // lets the destruction finish before the check.
    w.engine.destroy(holder);
    w.step();
    EXPECT_EQ(game::failureReporter().get(), nullptr) << "a destroyed reporter is none";
}

TEST_F(Kit, EntryNamesTheListAndTheIndex) {
    std::vector<int> list = {4, 5, 6};
    EXPECT_EQ(game::entry(list, 2, "Heads"), 6);
    // The valid indices are 0 to 2, so -1 and 3 are the nearest wrong ones on either side.
    for (int index : {-1, 3}) {
        try {
            game::entry(list, index, "Heads");
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Index was out of range: Heads[" + std::to_string(index) + "]");
        }
    }
}

TEST_F(Kit, TakingIntoThePosesDropsWhatWasShown) {
    auto picture = [&](const char* path) { return w.assets.get<host::Sprite>(path); };
    auto image = [&](const char* name) {
        host::Image* i = w.create(name)->add<host::Image>();
        // Starts switched off, so a pose found enabled later was enabled by `takeIntoPoses`.
        i->setEnabled(false);
        return i;
    };
    host::Image *item = image("Hat"), *sit = image("SitHat"), *stand = image("StandHat");
    item->setEnabled(true);
    auto red = picture("art/kitchen/coffee_cup_full.png"), blue = picture("art/kitchen/milk_glass_full.png");
    // Without this check two pictures that failed to load would compare equal as nulls, and the
    // checks below would prove nothing.
    ASSERT_TRUE(red && blue);

    // Empty hands: the item's picture shows on both poses and nothing drops.
    item->sprite = red;
    // Starts empty, which is what empty hands means to the first call. That call leaves `red` in
    // it, and so the second call finds full hands.
    host::AssetRef<host::Sprite> taken;
    int drops = 0;
    game::takeIntoPoses(*item, *sit, *stand, taken, [&] { ++drops; });
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(taken, red);
    EXPECT_EQ(item->sprite, red);
    for (host::Image* pose : {sit, stand}) {
        EXPECT_TRUE(pose->enabled());
        EXPECT_EQ(pose->sprite, red);
    }

    // Full hands: the new item takes the old picture (its copy drops out) and the poses show the new one.
    item->sprite = blue;
    // The order matters: `item` must already have gone from `blue` to `red` when this callback
    // runs, since a caller copies the item here. Afterwards `taken` and both poses hold `blue`.
    game::takeIntoPoses(*item, *sit, *stand, taken, [&] {
        ++drops;
        EXPECT_EQ(item->sprite, red) << "the copy that drops shows what was held";
    });
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(taken, blue);
    EXPECT_EQ(sit->sprite, blue);
    EXPECT_EQ(stand->sprite, blue);
}

TEST_F(Kit, EveryCallByNameReachesADescribedMethod) {
    // These calls name their script and method as text, which the compiler cannot check. Renaming
    // either in only one place would be noticed here instead of at the moment of the call.
    for (const game::ScriptCall& call : {game::calls::SleepingBedSheet, game::calls::NormalBedSheet,
                                         game::calls::CupDrunk, game::calls::CountAd, game::calls::ShowCrossPromo}) {
        const host::ClassDesc* desc = w.engine.registry().find(call.script);
        ASSERT_TRUE(desc) << call.script;
        EXPECT_TRUE(desc->findMethod(call.method)) << call.script << "." << call.method;
    }
    for (std::string_view script : {game::names::PlayerController, game::names::PlayerSittingController})
        EXPECT_TRUE(w.engine.registry().find(script)) << script;

    host::Object* plain = w.create("Plain");
    // An object without the named script makes the call return false; it does not throw.
    EXPECT_FALSE(game::callScript(*plain, game::calls::CupDrunk, host::CallArg{2}));
}

}  // namespace
