#pragma once
// Scenario scripts: one command a line, run against the game headless.
//
//   set pref int PrivacyPolicy 1     (lines before the first other command apply before the first frame)
//   wait 4.5 | frames 3
//   tap TARGET | press TARGET | move TARGET | release | drag TARGET to TARGET in 0.5
//   key back | focus lost | focus gained | load SCENE | screenshot FILE | print TARGET
//   call TARGET Class.Method [ARG...]  (runs a described method of the target's component: one
//       ARG is read as the method's argument kind, several are passed as a list)
//   expect scene NAME | expect scene-index N
//   expect pref int|float|string KEY VALUE | expect pref-missing KEY
//   expect log "TEXT" | expect no-log "TEXT"
//   expect TARGET PROPERTY VALUE [within TOLERANCE]
//
// Targets: x,y (reference pixels from the top left of the 1920x1080 picture),
// @Path/From/Root, #Name, tag:Tag, has:Class, bound:Method or bound:Class.Method,
// field:Class.name; any of them may end in [n] for the n-th match (from 0).
// Properties: active (in the hierarchy), active-self, exists, name, tag, layer,
// parent, position, local-position, local-scale, rotation-z, local-rotation-z,
// child-count, text, playing (an animation, sound or particle effect; playing:Class
// for one kind), enabled:Class,
// field:Class.name.
// A '#' that stands alone before a space starts a comment; "..." quotes a
// token that holds spaces.
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/LogWatch.h"

namespace app {

struct ScenarioLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};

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
    bool runLine(Game& game, const ScenarioLine& line, int& status);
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
