/*
 * Checks the command-line reader by handing it argument lists and looking at the exit status, the
 * filled options and the two text streams it writes. Every list goes through `parse`, which
 * bundles those results, while the trace-file rule is also asked directly. A status of -1 means
 * the program should go on and run, 0 that help or version text was all that was wanted, and 2
 * that a value was refused. The fixture gives each test a real folder on disk, because several
 * options are judged by what their path points at.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Parsed {
    int status;
    app::CommandLine line;
    std::string info, error;
};

// The streams are new for each call, so `info` and `error` hold only what this argument list
// produced. `status` has no value until the reader returns.
Parsed parse(std::vector<std::string> args) {
    Parsed p;
    std::ostringstream info, error;
    p.status = app::parseCommandLine(args, p.line, info, error);
    p.info = info.str();
    p.error = error.str();
    return p;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because `TearDown` removes the
        // folder before the next `SetUp`.
        dir_ = fs::temp_directory_path() / ("pp-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed back.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(CommandLine, BothValueFormsAreRead) {
    // The script has to exist: a path to a missing file is refused, as the bad-value table shows.
    std::string script = write("a.scenario", "wait 1\n");
    for (auto args : {std::vector<std::string>{"--headless", "--seed", "42", "--seconds", "2.5", "--script", script,
                                               "--scene", "8.Bedroom", "--quiet"},
                      std::vector<std::string>{"--headless", "--seed=42", "--seconds=2.5", "--script=" + script,
                                               "--scene=8.Bedroom", "--quiet"}}) {
        Parsed p = parse(args);
        // Stops the test here, since the options of a refused command line say nothing about how
        // values are read.
        ASSERT_EQ(p.status, -1) << p.error;
        EXPECT_TRUE(p.line.options.headless);
        EXPECT_EQ(p.line.options.seed, 42u);
        EXPECT_DOUBLE_EQ(p.line.seconds, 2.5);
        EXPECT_EQ(p.line.script, script);
        EXPECT_EQ(p.line.options.startScene, "8.Bedroom");
        EXPECT_FALSE(p.line.options.echoLog);
    }
    // 4294967295 is the largest 32-bit unsigned value and must survive unchanged; 4294967296 is
    // among the refused values below.
    EXPECT_EQ(parse({"--seed", "4294967295"}).line.options.seed, 4294967295u);
    EXPECT_EQ(parse({"--clock=2024-03-03T10:05:07"}).line.options.clock, "2024-03-03T10:05:07");
}

TEST_F(CommandLine, HelpListsEveryOptionOnOneLineAndVersionPrintsTheVersion) {
    Parsed help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--headless", "--script FILE", "--data-dir DIR", "--trace FILE", "--screenshots DIR", "--seconds N",
          "--scene NAME", "--seed N", "--content DIR", "--quiet", "--record FILE", "--services URL", "--version"}) {
        // The two leading spaces tie the match to an indented entry, so a mention of the option
        // inside other text is less likely to count.
        auto at = help.info.find(std::string("  ") + option);
        ASSERT_NE(at, std::string::npos) << option;
        auto end = help.info.find('\n', at);
        // The distance starts at the two spaces of indentation. For `--seed N`, 8 characters long,
        // it must exceed 16, which leaves at least 7 characters after the option for its
        // description.
        EXPECT_GT(end - at, std::string(option).size() + 8) << option << " has no text on its line";
    }
    Parsed version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.info, app::versionText() + "\n");
    EXPECT_NE(version.info.find_first_of("0123456789"), std::string::npos);
}

// Every bad value is one line naming the option, exit status 2.
TEST_F(CommandLine, BadValuesAreOneLineNamingTheOption) {
    // One byte over the limit, so this file tests the size check right at its edge.
    std::string big(app::kMaxScriptBytes + 1, '#');
    std::string tooBig = write("big.scenario", big);
    // An existing file with foreign text serves three purposes: a trace target that must not be
    // overwritten, a picture-size file that is refused, and a plain file where a folder is
    // expected.
    std::string notOurs = write("notes.txt", "my notes\n");
    std::string folder = dir_.string();
    struct Case {
        std::vector<std::string> args;
        std::string option;
    } cases[] = {
        {{"--seed", "inf"}, "--seed"},
        {{"--seed", "nan"}, "--seed"},
        {{"--seed", "1e30"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed=-1"}, "--seed"},
        {{"--seed", "7x"}, "--seed"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "1e30"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--script", folder}, "--script"},
        {{"--script", "/dev/zero"}, "--script"},
        {{"--script", folder + "/missing.scenario"}, "--script"},
        {{"--script", tooBig}, "--script"},
        {{"--trace", notOurs}, "--trace"},
        {{"--trace", folder}, "--trace"},
        {{"--trace", "--version"}, "--trace"},
        {{"--picture-sizes", folder}, "--picture-sizes"},
        {{"--picture-sizes", notOurs}, "--picture-sizes"},
        {{"--picture-sizes", "/dev/zero"}, "--picture-sizes"},
        {{"--picture-sizes", "--version"}, "--picture-sizes"},
        {{"--content", folder}, "--content"},
        {{"--data-dir", notOurs}, "--data-dir"},
        {{"--screenshots", notOurs}, "--screenshots"},
        {{"--clock", "2024-02-30T10:00:00"}, "--clock"},
        {{"--clock", "10:05:07"}, "--clock"},
        {{"--clock=2024-03-03T24:00:00"}, "--clock"},
        {{"--seed"}, "--seed"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.args);
        std::string shown = c.args[0];  // appended: GCC 12 -O3 warns on " " + a temporary (-Wrestrict)
        // Only the label for failure messages is cut to 40 characters; the reader gets the full
        // argument.
        if (c.args.size() > 1) shown.append(" ").append(c.args[1].substr(0, 40));
        EXPECT_EQ(p.status, 2) << shown;
        EXPECT_NE(p.error.find(c.option), std::string::npos) << shown << ": " << p.error;
        EXPECT_EQ(std::count(p.error.begin(), p.error.end(), '\n'), 1) << shown << ": " << p.error;
    }
    // The cases above offered this file as an output path, so its text is read back to prove that
    // refusing it left it untouched.
    std::ifstream in(notOurs);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "my notes");
}

// An empty answer means the path may be written. That holds for a new file, an empty one, an
// earlier trace and the null device; anything else keeps its content.
TEST_F(CommandLine, TraceMayReplaceOnlyATraceOfOurs) {
    EXPECT_EQ(app::traceFileProblem((dir_ / "new.jsonl").string()), "");
    EXPECT_EQ(app::traceFileProblem(write("empty.jsonl", "")), "");
    EXPECT_EQ(app::traceFileProblem(write("old.jsonl", R"({"t":0.0,"frame":0,"event":"log","text":"x"})"
                                                       "\n")),
              "");
    EXPECT_EQ(app::traceFileProblem("/dev/null"), "");
    // Being valid JSON is not enough: the content must look like a trace line.
    EXPECT_NE(app::traceFileProblem(write("other.json", R"({"name":"not a trace"})"
                                                        "\n")),
              "");
    EXPECT_NE(app::traceFileProblem(write("binary.bin", std::string("\x89PNG\r\n\x1a\n", 8))), "");
}

}  // namespace
