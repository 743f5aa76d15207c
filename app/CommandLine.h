#pragma once
// The game's command line (CLI11): every option in one table
// (CommandLine.cpp, addOptions), `--opt value` and `--opt=value`, --help with
// one line per option and --version. A bad value is one line naming the
// option and exit status 2.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Game.h"

namespace app {

struct CommandLine {
    Options options;
    std::string script;
    std::string screenshots;
    double seconds = -1;  // --seconds; -1 when not given
};

// The largest --seconds: about eleven and a half days of simulated time.
inline constexpr double kMaxSeconds = 1e6;
// The largest scenario file --script reads.
inline constexpr long kMaxScriptBytes = 4 << 20;

// Reads `args` (without the program name) into `out`. Returns -1 when the
// game should run; otherwise the exit status, with the help or version text
// written to `info` (status 0) or a one-line error to `error` (status 2).
int parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::ostream& info, std::ostream& error);

// "pretendplay 1.2.3".
std::string versionText();

// Why `file` cannot be a trace of this game: empty when it does not exist, is
// empty, is a device or pipe, or its first line is one of our trace lines.
std::string traceFileProblem(const std::string& file);

}  // namespace app
