// The scenario language: the forms the reader accepts, the README's examples,
// and lines run against the minimal fixture game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Scenario.h"

namespace {

const std::string kSource = PP_SOURCE_DIR;

// "a|b c" -> "a c", "b c": every choice of the alternatives a README line offers.
std::vector<std::vector<std::string>> expand(const std::vector<std::string>& words) {
    // Starting from one empty line gives the first word something to extend. With no words that
    // empty line is the result, so a blank README line yields one example, which `checkLine` must
    // accept.
    std::vector<std::vector<std::string>> lines = {{}};
    for (const std::string& word : words) {
        std::vector<std::string> alts;
        std::stringstream in(word);
        for (std::string alt; std::getline(in, alt, '|');) alts.push_back(alt);
        // Each word multiplies the lines so far by its alternatives: `a|b c|d` grows from one line
        // to two and then four, namely `a c`, `a d`, `b c` and `b d`.
        std::vector<std::vector<std::string>> next;
        for (auto& line : lines)
            for (auto& alt : alts) {
                next.push_back(line);
                next.back().push_back(alt);
            }
        lines = std::move(next);
    }
    return lines;
}

TEST(ScenarioReadme, EveryCommandShownParses) {
    std::ifstream in(kSource + "/README.md");
    ASSERT_TRUE(in) << "README.md not found under " << kSource;
    std::string line;
    // Skips to the heading and then to the opening fence. If either is missing the stream runs
    // out, the main loop reads nothing, and the count at the end fails the test.
    while (std::getline(in, line) && line != "## Scenario scripts") {}
    while (std::getline(in, line) && line != "```") {}
    int checked = 0;
    while (std::getline(in, line) && line != "```") {
        // A line may show several commands, separated by " / ".
        std::vector<std::string> fragment;
        auto words = app::splitWords(line);
        // A closing separator makes the loop check the last command of the line too, which has no
        // `/` of its own after it.
        words.push_back("/");
        for (const std::string& word : words) {
            if (word != "/") {
                fragment.push_back(word);
                continue;
            }
            for (const auto& example : expand(fragment)) {
                EXPECT_EQ(app::checkLine(example), "") << "README: " << line;
                ++checked;
            }
            fragment.clear();
        }
    }
    // Without this lower bound a renamed heading or an emptied block would pass with nothing
    // checked.
    EXPECT_GT(checked, 40) << "the README's scenario block was not found or is nearly empty";
}

// These checks look at the form of a line alone and need no game. Words that fit the form but are
// no proper number are covered by the run tests further down.
TEST(ScenarioForms, ReaderChecksEachLine) {
    struct Case {
        const char* line;
        const char* problem;  // "" when the line is fine
    } cases[] = {
        {"set pref string Name hello world", ""},
        {"expect pref string Name hello world", ""},
        {"expect #Marker position 1,2,0 within 0.1", ""},
        {"expect field:A.b playing:AudioSource false", ""},
        {"play 45 7", ""},
        {"play 45 7 0,0,100,100", ""},
        {"call #A B.c", ""},
        {"call #A B.c 1 2 3", ""},
        {"release", ""},
        {"frobnicate 3", "unknown command 'frobnicate'"},
        {"wait", "usage: wait SECONDS"},
        {"tap #A #B", "usage: tap TARGET"},
        {"release now", "usage: release"},
        {"drag #A #B", "usage: drag TARGET to TARGET in SECONDS"},
        {"play 45", "usage: play SECONDS SEED [X0,Y0,X1,Y1]"},
        {"focus away", "usage: focus lost|gained [with-next]"},
        {"focus lost now", "usage: focus lost|gained [with-next]"},
        {"key home", "usage: key back"},
        {"set pref", "usage: set pref int|float|string KEY VALUE..."},
        {"set pref bool Key true", "usage: set pref int|float|string KEY VALUE..."},
        {"set volume 3",
         "usage: set pref int|float|string KEY VALUE... | set remote KEY VALUE... | set network online|offline | set "
         "ping MS|fail | set ad NETWORK fill|nofill|fail|startup [SECONDS]"},
        {"expect pref string Name", "usage: expect pref int|float|string KEY VALUE..."},
        {"expect no-errors yet", "usage: expect no-errors"},
        {"expect #A colour red", "unknown property 'colour'"},
        {"expect #A", "usage: expect TARGET PROPERTY VALUE..."},
        {"set ad admob startup 2", ""},
        {"set ad admob startup", "usage: set ad NETWORK fill|nofill|fail | set ad NETWORK startup SECONDS"},
        {"set ad admob fill 2", "usage: set ad NETWORK fill|nofill|fail | set ad NETWORK startup SECONDS"},
    };
    // The message is compared whole, so a change to any usage text has to be made in this table as
    // well.
    for (const Case& c : cases) EXPECT_EQ(app::checkLine(app::splitWords(c.line)), c.problem) << c.line;
}

TEST(ScenarioForms, ParseNamesTheLine) {
    app::Scenario scenario;
    std::string error;
    EXPECT_FALSE(scenario.parse("wait 1\n\n# a comment\ntap #A #B\n", "t.scenario", error));
    EXPECT_EQ(error, "t.scenario:4: usage: tap TARGET");
}

// Runs a script against the minimal fixture game, as the program does.
struct ScriptRun {
    // Kept in the struct because the game lives only inside the constructor, while the tests read
    // the failure text and the count afterwards.
    app::Scenario scenario;
    // Stays at -1 when the script never got to run. Otherwise it is the script's own result: 0
    // when all held, 1 for a failed expectation, 2 for a line that was refused while running.
    int status = -1;
    std::string error;  // a reading or set-up failure
    std::filesystem::path data;

    explicit ScriptRun(const std::string& script) {
        // The name joins the random seed and the test's name, so two runs inside one test share
        // the same folder.
        data = std::filesystem::temp_directory_path() /
               ("pp-scenario-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left, so preferences saved by one script cannot satisfy an
        // expectation in the next, even while the earlier `ScriptRun` is still in scope.
        std::filesystem::remove_all(data);
        app::Options options;
        options.headless = true;
        options.contentDir = kSource + "/tests/fixtures/minimal";
        options.dataDir = data.string();
        options.echoLog = false;
        app::Game game(options);
        if (!scenario.parse(script, "t.scenario", error)) return;
        // The order matters: settings need the services, and they must be in place before the game
        // boots. The first step that fails ends the chain, with its reason in `error`.
        if (!game.bootServices(error) || !scenario.applySettings(game, error) || !game.boot(error)) return;
        // One frame runs before the script, so its first line meets a game that has already been
        // updated once.
        game.frame(1.0 / 60.0);
        status = scenario.run(game);
    }
    ~ScriptRun() { std::filesystem::remove_all(data); }
};

TEST(ScenarioRun, AValueIsTheRestOfTheLine) {
    // The value is compared as words joined by single spaces: the doubled space in the first line
    // is lost, and the quoted form means the same value. Only the two `expect` lines count as
    // held.
    ScriptRun held(
        "set pref string Name hello  world\n"
        "expect pref string Name hello world\n"
        "expect pref string Name \"hello world\"\n");
    EXPECT_EQ(held.status, 0) << held.error << held.scenario.failure();
    EXPECT_EQ(held.scenario.expectationsHeld(), 2);

    // A shorter value that merely begins the stored one must fail, which shows that the whole rest
    // of the line is compared.
    ScriptRun shorter("set pref string Name hello world\nexpect pref string Name hello\n");
    EXPECT_EQ(shorter.status, 1);
    EXPECT_EQ(shorter.scenario.failure(), "t.scenario:2: expected pref Name = hello, saw \"hello world\"");
}

TEST(ScenarioRun, ANumberPrefMustBeAWholeNumber) {
    for (const char* line : {"set pref int Visits 3 4", "set pref int Visits 3x", "set pref float Speed fast"}) {
        ScriptRun run(std::string("# numbers\n") + line + "\n");
        // Opening `set` lines are applied before the game boots, so a bad number there is a set-up
        // failure: the script never runs, and the message arrives in `error` instead of
        // `failure()`.
        EXPECT_EQ(run.status, -1) << line;
        EXPECT_NE(run.error.find("t.scenario:2: '"), std::string::npos) << run.error;
    }
    ScriptRun ok(
        "set pref int Visits -3\nset pref float Speed 1.5\nexpect pref int Visits -3\nexpect pref float Speed 1.5\n");
    EXPECT_EQ(ok.status, 0) << ok.error << ok.scenario.failure();
}

// Every command reads its numbers with the same parsers: a word the form lets
// through but that is no number of the kind is refused (exit 2) with the usage.
TEST(ScenarioRun, NumbersAreReadAlikeByEveryCommand) {
    struct Case {
        const char* line;
        const char* failure;
    } cases[] = {
        {"wait 0.1abc", "usage: wait SECONDS"},
        {"settle 0.1abc", "usage: settle [SECONDS]"},
        {"settle 0", "usage: settle [SECONDS]"},
        {"frames 3x", "usage: frames N"},
        {"play 1 7abc", "usage: play SECONDS SEED [X0,Y0,X1,Y1]"},
        {"set ping 20ms", "usage: set ping MS|fail"},
        {"set ping -1", "usage: set ping MS|fail"},
        {"set ad admob startup 1s", "usage: set ad NETWORK startup SECONDS (0 to 60)"},
        {"expect ad-call AdMob HasInterstitial 2x", "usage: expect ad-call NETWORK CALL [COUNT]"},
        {"expect ad-shown admob rewarded -1", "usage: expect ad-shown NETWORK FORMAT [COUNT]"},
    };
    for (const Case& c : cases) {
        // A first line that is no `set`, so every line runs after the game boots.
        ScriptRun run(std::string("wait 0\n") + c.line + "\n");
        // The same kind of mistake gives 2 here rather than -1, because the script was already
        // running when the word was read.
        EXPECT_EQ(run.status, 2) << c.line << run.error;
        EXPECT_EQ(run.scenario.failure(), std::string("t.scenario:2: ") + c.failure) << c.line;
    }
    // The accepted neighbours of the refused words: a zero wait, `settle` with and without its
    // time, a plain ping and a count of zero.
    ScriptRun ok("wait 0\nsettle 0.1\nsettle\nset ping 20\nexpect ad-call AdMob HasInterstitial 0\n");
    EXPECT_EQ(ok.status, 0) << ok.error << ok.scenario.failure();
}

// Times and counts that no run can honour (an infinity, a float past an
// integer, 136 years) stop the script with status 2 instead of running nothing
// and passing, or running for ever.
TEST(ScenarioRun, OutOfRangeTimesAndCountsAreRefused) {
    for (const char* line :
         {"wait 1e400", "wait nan", "wait -1", "wait 4294967296", "frames 1e20", "frames 2.5", "frames -3",
          "play 1e30 1", "play 5 1e30", "play 5 -1", "play inf 2", "drag #Marker to #Marker in 1e9"}) {
        // The first line is an expectation that holds, so the run is under way and the refusal can
        // only come from the line under test.
        ScriptRun run(std::string("expect scene-index 0\n") + line + "\n");
        EXPECT_EQ(run.status, 2) << line << ": " << run.error;
        // The commands in this list have different usage texts, so only the common start is looked
        // for.
        EXPECT_NE(run.scenario.failure().find("usage:"), std::string::npos) << line << ": " << run.scenario.failure();
    }
    // Zero and fractional waits remain valid, so the range check must not turn away ordinary
    // values.
    ScriptRun ok("wait 0.5\nframes 3\nwait 0\nexpect scene-index 0\n");
    EXPECT_EQ(ok.status, 0) << ok.error << ok.scenario.failure();
}

TEST(ScenarioRun, ToleranceBelongsToItsLine) {
    // The marker stands at x = 1, so 1.05 is off by 0.05. That is inside the 0.1 given on the
    // first line but outside the default, so the second line would pass if the tolerance carried
    // over.
    ScriptRun run(
        "expect #Marker position 1.05,2,0 within 0.1\n"
        "expect #Marker position 1.05,2,0\n");
    EXPECT_EQ(run.status, 1) << run.error;
    EXPECT_EQ(run.scenario.expectationsHeld(), 1);
    // `rfind` with position 0 tests only the start of the text, leaving the message free to go on
    // after the values.
    EXPECT_EQ(run.scenario.failure().rfind("t.scenario:2: expected #Marker position 1.05,2,0, saw 1,2,0", 0), 0u)
        << run.scenario.failure();
}

TEST(ScenarioForms, RepeatBlocksMustCloseAndCount) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 1\nend\n", "t.scenario:2: 'end' without a 'repeat' before it"},
        {"repeat 2\nwait 1\nrepeat 3\nwait 1\nend\n", "t.scenario:1: 'repeat' without its 'end'"},
        {"repeat 0\nwait 1\nend\n", "t.scenario:1: usage: repeat N (a whole number from 1 to 10000)"},
        {"repeat 2x\nend\n", "t.scenario:1: usage: repeat N (a whole number from 1 to 10000)"},
        {"repeat 10001\nend\n", "t.scenario:1: usage: repeat N (a whole number from 1 to 10000)"},
        {"repeat\nend\n", "t.scenario:1: usage: repeat N"},
        {"repeat 2\nend now\n", "t.scenario:2: usage: end"},
        {"repeat 10000\nrepeat 10000\nwait 1\nend\nend\n", "t.scenario:1: the repeats come to more than 200000 lines"},
    };
    for (const Case& c : cases) {
        app::Scenario scenario;
        std::string error;
        // All of these are refused while reading, so a badly built block never starts a game.
        EXPECT_FALSE(scenario.parse(c.script, "t.scenario", error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(ScenarioRun, RepeatRunsItsLinesEachPass) {
    ScriptRun nested(
        "set pref int Visits 2\n"
        "repeat 2\n"
        "  expect pref int Visits 2\n"
        "  repeat 3\n"
        "    frames 1\n"
        "    expect pref int Visits 2\n"
        "  end\n"
        "end\n"
        "expect pref int Visits 2\n");
    EXPECT_EQ(nested.status, 0) << nested.error << nested.scenario.failure();
    // Each of the 2 outer passes holds 1 expectation plus 3 from the inner block, and one more
    // follows after the end: 9 in all.
    EXPECT_EQ(nested.scenario.expectationsHeld(), 2 * (1 + 3) + 1);

    // A failure inside a block names its line and the pass it failed in.
    ScriptRun failing("set pref int Visits 2\nrepeat 4\nexpect pref int Visits 2\nset pref int Visits 3\nend\n");
    EXPECT_EQ(failing.status, 1);
    // The first pass holds and then changes the value to 3, so the second pass fails at once. The
    // count of 1 shows that the script stops there instead of going on with passes 3 and 4.
    EXPECT_EQ(failing.scenario.expectationsHeld(), 1);
    EXPECT_EQ(failing.scenario.failure().rfind("t.scenario:3 (pass 2): expected pref Visits = 2", 0), 0u)
        << failing.scenario.failure();
}

}  // namespace
