/*
 * Turns the argument list into a CommandLine, or into an exit status with its text.
 * parseCommandLine lets addOptions bind the options to fields, and the check functions run while
 * CLI11 parses, so a bad path or number ends the start before the game touches any file. A check
 * returns an empty string for a good value and the complaint otherwise. Seed and seconds are held
 * as text during parsing and converted afterwards by the same readers that checked them, so check
 * and conversion cannot disagree.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "host/services/Clock.h"

#ifndef PP_VERSION
// Used when the build does not define a version itself.
#define PP_VERSION "0.0.0"
#endif

namespace app {

namespace fs = std::filesystem;

std::string versionText() { return std::string("pretendplay ") + PP_VERSION; }

std::string traceFileProblem(const std::string& file) {
    // Catches a forgotten value: in "--trace --headless" the second word would otherwise become
    // the file name.
    if (!file.empty() && file[0] == '-') return "'" + file + "' looks like an option, not a file name";
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    // A path that does not exist yet is fine, since the trace will create it.
    if (ec || !fs::exists(st)) return "";
    if (fs::is_directory(st)) return "'" + file + "' is a folder";
    // Has to come before the file is opened: opening a pipe for reading would wait for a writer.
    if (fs::is_character_file(st) || fs::is_fifo(st)) return "";  // nothing stored there to lose
    if (!fs::is_regular_file(st)) return "'" + file + "' is not a file";
    std::ifstream in(file);
    std::string first;
    if (!in) return "'" + file + "' cannot be read";
    if (!std::getline(in, first) && first.empty()) return "";  // empty: nothing to lose
    // A first line of 4096 characters or more is not parsed at all and counts as foreign, so a
    // large file without line breaks costs no JSON parse.
    if (first.size() < 4096) {
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // falls through to the refusal.
        auto line = nlohmann::json::parse(first, nullptr, false);
        if (line.is_object() && line.contains("t") && line.contains("frame") && line.contains("event")) return "";
    }
    return "'" + file + "' exists and is not a trace of this game; not overwriting it";
}

namespace {

// A CLI11 check: `test` returns an empty string for a good value, or what is wrong.
CLI::Validator check(std::function<std::string(const std::string&)> test) {
    return CLI::Validator([test](std::string& value) { return test(value); }, "");
}

// Unlike the output files, a scenario is input and must already exist as a regular file.
std::string scriptProblem(const std::string& file) {
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) return "'" + file + "' does not exist";
    if (fs::is_directory(st)) return "'" + file + "' is a folder, not a scenario file";
    if (!fs::is_regular_file(st)) return "'" + file + "' is not a regular file";
    auto size = fs::file_size(file, ec);
    if (ec) return "'" + file + "' cannot be read";
    // The limit itself is allowed: 4194304 bytes pass and 4194305 are refused, with the limit
    // shown as 4 MB by the shift.
    if (size > uintmax_t(kMaxScriptBytes))
        return "'" + file + "' is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
    return "";
}

// A file the game writes at its end: a list of picture sizes it merges into,
// or a new file. A folder, a device or a foreign file is refused before the
// first frame rather than failing (or overwriting it) at the end.
std::string pictureSizesProblem(const std::string& file) {
    if (!file.empty() && file[0] == '-') return "'" + file + "' looks like an option, not a file name";
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) return "";
    if (fs::is_directory(st)) return "'" + file + "' is a folder";
    if (!fs::is_regular_file(st)) return "'" + file + "' is not a file";
    std::ifstream in(file);
    if (!in) return "'" + file + "' cannot be read";
    // The whole file is parsed here, not just a first line. An empty file is not valid JSON and is
    // refused, while an empty object passes.
    auto j = nlohmann::json::parse(in, nullptr, false);
    bool sizes = j.is_object();
    // Every entry must be a pair of numbers, as in {"a.png": [64, 32]}; a single entry of another
    // shape makes the whole file foreign.
    if (sizes)
        for (auto& [path, v] : j.items())
            sizes = sizes && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    return sizes ? "" : "'" + file + "' exists and is not a picture size list; not overwriting it";
}

// A folder that does not exist yet is accepted; only an empty name or an existing path of another
// kind is refused.
std::string folderProblem(const std::string& dir) {
    std::error_code ec;
    fs::file_status st = fs::status(dir, ec);
    if (dir.empty()) return "needs a folder";
    if (!ec && fs::exists(st) && !fs::is_directory(st)) return "'" + dir + "' is not a folder";
    return "";
}

// Content is only read, so the folder and its build.json must both be there already.
std::string contentProblem(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "'" + dir + "' is not a folder";
    if (!fs::is_regular_file(fs::path(dir) / "build.json", ec)) return "'" + dir + "' has no build.json";
    return "";
}

// Digits only, because strtoull would also take "-1" and wrap it round to a huge number. Ten
// digits always fit 64 bits, so 4294967296 converts without overflow and then fails the range
// test. On failure out keeps its value.
bool readSeed(const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (n > 0xffffffffull) return false;
    out = uint32_t(n);
    return true;
}

bool readSeconds(const std::string& text, double& out) {
    // The character set keeps out forms strtod would accept, such as "inf", "nan", "0x10" and
    // leading spaces.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would make a good
    // number fail.
    errno = 0;
    double n = std::strtod(text.c_str(), &end);
    // The test on *end refuses leftovers: "1.5.2" stops at ".2". "1e999" is out of range for a
    // double, while "1e6" is exactly the limit and passes.
    if (errno || !end || *end || !std::isfinite(n) || n < 0 || n > kMaxSeconds) return false;
    out = n;
    return true;
}

// The option table: one line per option. To add one, add a line here (a flag,
// or an option with its value's name and a check), give it a field in
// CommandLine or Options, and a row in the README's table.
void addOptions(CLI::App& cli, CommandLine& c, std::string& seed, std::string& seconds) {
    Options& o = c.options;
    cli.add_flag("--headless", o.headless, "no window: simulated time at 60 frames per second, exactly repeatable");
    cli.add_flag("--fullscreen", o.fullscreen, "start the window full screen (F11 or Alt+Enter switches)");
    cli.add_option("--script", c.script, "run a scenario script; the exit status says whether every expect held")
        ->type_name("FILE")
        ->check(check(scriptProblem));
    cli.add_option("--data-dir", o.dataDir, "the persistent data folder (default ~/.local/share/pretendplay)")
        ->type_name("DIR")
        ->check(check(folderProblem));
    cli.add_option("--cache-dir", o.cacheDir,
                   "the cache folder (default ~/.cache/pretendplay, or DIR/cache with --data-dir DIR)")
        ->type_name("DIR")
        ->check(check(folderProblem));
    cli.add_option("--trace", o.traceFile, "write one JSON line per observable event to FILE")
        ->type_name("FILE")
        ->check(check(traceFileProblem));
    cli.add_option("--picture-sizes", o.pictureSizes,
                   "record into FILE the largest size each picture is drawn at (tools/render_art.sh --measure)")
        ->type_name("FILE")
        ->check(check(pictureSizesProblem));
    cli.add_option("--screenshots", c.screenshots, "where screenshot commands write their PNG files")
        ->type_name("DIR")
        ->check(check(folderProblem));
    // Bound to the text, not to a double, so that readSeconds decides what a number is; the check
    // converts into a throwaway variable.
    cli.add_option("--seconds", seconds, "run N more seconds of simulated time (0 to 1000000)")
        ->type_name("N")
        ->check(check([](const std::string& v) {
            double n = 0;
            return readSeconds(v, n) ? "" : "'" + v + "' is not a number of seconds from 0 to 1000000";
        }));
    cli.add_option("--scene", o.startScene, "after the start scene's first frame, load NAME")->type_name("NAME");
    cli.add_option("--seed", seed, "seed of the random source (0 to 4294967295)")
        ->type_name("N")
        ->check(check([](const std::string& v) {
            uint32_t n = 0;
            return readSeed(v, n) ? "" : "'" + v + "' is not a whole number from 0 to 4294967295";
        }));
    cli.add_option("--content", o.contentDir, "another content folder (tests use small fixture folders)")
        ->type_name("DIR")
        ->check(check(contentProblem));
    // The parsed time is dropped after the check; the option keeps the text as given.
    cli.add_option("--clock", o.clock,
                   "start the clock at this local time (2024-03-03T10:05:07); it runs with the game's time")
        ->type_name("TIME")
        ->check(check([](const std::string& v) {
            host::LocalTime t;
            return host::parseLocalTime(v, t) ? "" : "'" + v + "' is not a date and time like 2024-03-03T10:05:07";
        }));
    // The flag is the reverse of its field, so a callback clears echoLog instead of a plain
    // binding setting it.
    cli.add_flag(
        "--quiet", [&o](int64_t) { o.echoLog = false; }, "do not echo log lines to stderr");
    cli.add_option("--record", c.record, "in the window: write the session's input as a scenario script")
        ->type_name("FILE");
    cli.add_option("--services", o.services, "point every remote party at one base address (the services sandbox)")
        ->type_name("URL");
}

}  // namespace

int parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::ostream& info, std::ostream& error) {
    CLI::App cli("A pretend-play house game for small children.", "pretendplay");
    cli.set_version_flag("--version", versionText(), "print the version and exit");
    cli.set_help_flag("-h,--help", "print this help and exit");
    cli.get_formatter()->column_width(22);
    std::string seed, seconds;
    addOptions(cli, out, seed, seconds);
    std::string order;
    for (const auto& dir : contentSearchOrder()) order += "\n  " + dir;
    // The help also names the folder that would be used now, which shows which entry of the search
    // order wins.
    cli.footer("Without --content the game reads the first of these folders that has a build.json:" + order +
               "\nnow: " + defaultContentDir());

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads a vector from the back
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one; otherwise --help would end with status 2.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        info << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        info << versionText() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        error << "pretendplay: " << e.what() << " (see --help)\n";
        return 2;
    }
    // Empty text means the option was not given, and the default stays, such as -1 for seconds.
    // The results need no test, since the same readers already accepted these texts during
    // parsing.
    if (!seed.empty()) readSeed(seed, out.options.seed);
    if (!seconds.empty()) readSeconds(seconds, out.seconds);
    return -1;
}

}  // namespace app
