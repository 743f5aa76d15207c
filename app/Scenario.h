#pragma once
// Scenario scripts: one command a line, run against the game headless.
//
//   set pref int|float|string KEY VALUE  (lines before the first other command apply before the first frame)
//   wait 4.5 | frames 3
//   tap TARGET | press TARGET | move TARGET | release | drag TARGET to TARGET in 0.5
//   key back | focus lost | focus gained | load SCENE | screenshot FILE | print TARGET
//   call TARGET Class.Method [ARG...]  (runs a described method of the target's component: one
//       ARG is read as the method's argument kind, several are passed as a list)
//   expect scene NAME | expect scene-index N
//   expect pref int|float|string KEY VALUE | expect pref-missing KEY
//   expect log "TEXT" | expect no-log "TEXT"
//   expect TARGET PROPERTY VALUE [within TOLERANCE]
//   repeat N ... end  (the lines between, N times; blocks may nest)
//
// Targets: x,y (reference pixels from the top left of the 1920x1080 picture),
// @Path/From/Root, #Name, tag:Tag, has:Class, bound:Method or bound:Class.Method,
// field:Class.name; any of them may end in [n] for the n-th match (from 0).
// Properties: the table in Targets.cpp (`objectProperties`).
// A '#' that stands alone before a space starts a comment; "..." quotes a
// token that holds spaces. A value at the end of a line (VALUE..., TEXT...,
// NAME...) is the rest of the line, its words joined by one space.
//
// The commands are the table `scenarioCommands()` in Scenario.cpp: a new
// command is one entry there.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/LogWatch.h"

namespace app {

struct ScenarioLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
    int pass = 0;  // inside a `repeat` block: which time through it (from 1); 0 outside
};

class Scenario;
struct Command;

// The argument parsers every command reads its words with: the whole word is
// the number, nothing before or after it ("0.1abc" is none).
bool numberText(const std::string& word, double& out);
bool integerText(const std::string& word, long long& out);

// One line as it runs: its words (a trailing `within X` taken off) and how
// close numbers must be, with what the commands share of the run.
struct Step {
    Scenario& scenario;
    Game& game;
    const ScenarioLine& line;
    std::vector<std::string> words;
    double tolerance = -1;  // below 0: the default closeness
    int status = 0;         // set by fail: 1 an expectation did not hold, 2 the command could not be carried out
    std::string message;
    const Command* command = nullptr;  // the command the line is

    host::Engine& engine() { return game.engine(); }
    // Records the failure; returns false so that commands can `return step.fail(...)`.
    bool fail(int code, const std::string& text);
    // Fails with code 2 and the command's usage: a word the form lets through is not what it stands for.
    bool unusable();
    // The words from `from` on, joined by one space.
    std::string rest(size_t from) const;
    // Runs `n` frames with the fingers as they are.
    void frames(long n);
    std::vector<std::pair<int, host::Vec2>>& fingers();
    // What the log held that the expectations watch for.
    const LogWatch& logs() const;
    // The screen point of a target word (fails the step when it names nothing).
    bool pointOf(const std::string& word, host::Vec2& p);
    // Does a value seen match the expected text (numbers within the tolerance)?
    bool matches(const nlohmann::json& seen, const std::string& expected) const;
};

// A command of the scenario language.
//   name:  its leading words ("wait", "expect scene"); the longest name that
//          starts a line picks the command
//   usage: the form of the whole line, checked when the script is read:
//          lowercase words are literal, a word with a capital letter stands for
//          any word, a|b|C offers alternatives, WORDS... takes the rest of the
//          line (one word at least), [X] may be left out (at the end)
//   run:   carries the line out; false (after step.fail) stops the script
//   check: what the usage cannot say, when the script is read ("" when fine)
struct Command {
    std::string_view name;
    std::string_view usage;
    bool (*run)(Step&);
    std::string (*check)(const std::vector<std::string>& words) = nullptr;
};

const std::vector<Command>& scenarioCommands();
// Does a line's words fit a usage (see Command)?
bool fitsUsage(std::string_view usage, const std::vector<std::string>& words);
// Checks one line's words as the script reader does: "" when it is a known
// command in its form, else the message ("unknown command 'x'", "usage: ...").
std::string checkLine(const std::vector<std::string>& words);

class Scenario {
public:
    // Reads a scenario file. False with `error` ("file:line: ...") on a syntax error.
    bool load(const std::string& file, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);

    // Applies the leading `set` lines (before the game boots).
    bool applySettings(Game& game, std::string& error);
    // Runs the rest. Returns 0 when every expectation held, 1 at the first that
    // did not, 2 on a command that could not be carried out.
    int run(Game& game);

    const std::string& failure() const { return failure_; }
    int expectationsHeld() const { return held_; }
    std::string screenshotDir;
    // Renders the current picture to a PNG file (set by the app once rendering exists).
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // In the window: read its events before each frame and show the picture after it.
    std::function<void()> beforeFrame, afterFrame;

private:
    friend struct Step;
    // Runs one line; false with `message` and `status` set when it failed.
    bool runLine(Game& game, const ScenarioLine& line, int& status, std::string& message);
    std::string name_;
    std::vector<ScenarioLine> lines_;
    size_t firstCommand_ = 0;
    std::string failure_;
    int held_ = 0;
    std::vector<std::pair<int, host::Vec2>> fingers_;
    LogWatch logWatch_;  // the texts of `expect log` lines and the first error
    int logSink_ = 0;
};

// Splits a line into words: spaces separate, "..." joins, a lone '#' starts a comment.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace app
