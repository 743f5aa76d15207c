#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/BodiesInView.h"
#include "app/ServiceCommands.h"
#include "app/Targets.h"
#include "host/core/Camera.h"
#include "host/physics/Rigidbody2D.h"

namespace app {

using nlohmann::json;

// Quotes only switch off the meaning of blanks and #; they do not end a word. So a"b c"d is the
// single word ab cd, and "" is an empty word, because have is set at the opening quote. A quote
// left open runs to the end of the line.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (inQuotes) {
            if (ch == '"')
                inQuotes = false;
            else
                cur += ch;
            continue;
        }
        if (ch == '"') {
            inQuotes = true;
            have = true;
            continue;
        }
        // The carriage return counts as a blank, so a script with Windows line ends has no stray
        // character on its last words.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
            continue;
        }
        // A # opens a comment only where a word would start and only before a blank or the line's
        // end: `tap #3` keeps both words, `tap A # note` ends after A.
        if (ch == '#' && !have && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) break;
        cur += ch;
        have = true;
    }
    if (have) words.push_back(cur);
    return words;
}

bool Scenario::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file, error);
}

bool numberText(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The number has to use up the whole word: 12 and 1e3 pass, 12s and an empty word do not.
    return end && *end == 0 && !s.empty();
}

// A word as a value by its look: true/false, an integer, a number, else a string.
bool integerText(const std::string& s, long long& out) {
    // from_chars tells where it stopped and whether the value fitted, so 12.5 and a number too
    // large for long long are both refused; typedWord then tries them as doubles.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Simulated time a line may ask for, as --seconds allows: past it a script
// would run for years (and a count of frames would not fit an integer).
constexpr double kMostSeconds = 1000000;

// A number of seconds from 0 to kMostSeconds (not an infinity, a NaN or 1e400).
bool secondsText(const std::string& s, double& out) { return numberText(s, out) && out >= 0 && out <= kMostSeconds; }

// A whole number from `lo` to `hi`.
bool wholeText(const std::string& s, long long lo, long long hi, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() && out >= lo && out <= hi;
}

namespace {

// How close numbers must be: `tolerance` when a line names one (`within X`), else a
// little of the expected value.
bool near(double a, double b, double tolerance) {
    // A negative tolerance means that the line named none. The default then allows 0.021 either
    // way for an expected 200: 0.001 plus 0.02.
    if (tolerance >= 0) return std::fabs(a - b) <= tolerance;
    return std::fabs(a - b) <= 1e-3 + 1e-4 * std::fabs(b);
}

// Does the value seen match the expected text?
bool matches(const json& seen, const std::string& expected, double tolerance) {
    // The type of the value seen decides how the expected text is read, so the same word 1 is a
    // number against a number and plain text against a string.
    if (seen.is_boolean()) return expected == (seen.get<bool>() ? "true" : "false");
    if (seen.is_null()) return expected == "none" || expected == "null";
    if (seen.is_number()) {
        double e = 0;
        return numberText(expected, e) && near(seen.get<double>(), e, tolerance);
    }
    if (seen.is_array() && !seen.empty() && seen[0].is_number()) {
        std::vector<double> parts;
        std::stringstream ss(expected);
        std::string item;
        while (std::getline(ss, item, ',')) {
            double v = 0;
            if (!numberText(item, v)) return false;
            parts.push_back(v);
        }
        // Leading parts are enough: 3,4 matches a seen 3,4,0, but 3,4,0 does not match a seen 3,4.
        if (parts.empty() || parts.size() > seen.size()) return false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (!seen[i].is_number() || !near(seen[i].get<double>(), parts[i], tolerance)) return false;
        return true;
    }
    if (seen.is_string()) {
        std::string s = seen.get<std::string>();
        if (s == expected) return true;
        // An object reference (a path) also matches the object's name.
        auto slash = s.rfind('/');
        // Only the part after the last slash is compared: Room/Shelf/Cup is matched by Cup but not
        // by Shelf/Cup.
        return slash != std::string::npos && s.substr(slash + 1) == expected;
    }
    // What is left, such as objects and empty lists, is compared as compact JSON text, so an empty
    // list is expected as [].
    return seen.dump() == expected;
}

std::string show(const json& v) {
    if (v.is_string()) return "\"" + v.get<std::string>() + "\"";
    // Number lists come out as 3,4,0, the form in which a script writes them, so a failure message
    // shows both sides alike.
    if (v.is_array() && !v.empty() && v[0].is_number()) {
        std::ostringstream s;
        for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i].get<double>();
        return s.str();
    }
    return v.dump();
}

// A word as a value by its look: true/false, an integer, a number, else a string.
json typedWord(const std::string& word) {
    if (word == "true" || word == "false") return word == "true";
    long long i = 0;
    // Tried before the double, so 5 stays an integer while 5.0 becomes a floating-point number.
    if (integerText(word, i)) return i;
    double d = 0;
    if (numberText(word, d)) return d;
    return word;
}

// The argument of `call`: nothing, one word read as the method's argument kind,
// or several words as a list (for methods with more than one argument).
bool callArgument(host::Engine& engine, const host::MethodEntry& m, const std::vector<std::string>& words,
                  host::CallArg& arg, std::string& error) {
    // Without words the method is called with arg as it was constructed, whatever kind it
    // declares.
    if (words.empty()) return true;
    if (words.size() > 1) {
        arg.value = json::array();
        // In a list the words are typed by their look alone; m.arg is not consulted.
        for (auto& word : words) arg.value.push_back(typedWord(word));
        return true;
    }
    const std::string& word = words[0];
    double d = 0;
    long long i = 0;
    // A case that breaks gets the general message below; one that returns false has already set a
    // more exact error.
    switch (m.arg) {
        case host::ArgKind::None: error = "method '" + m.name + "' takes no argument"; return false;
        case host::ArgKind::Int:
            if (!integerText(word, i)) break;
            arg.value = i;
            return true;
        case host::ArgKind::Float:
            if (!numberText(word, d)) break;
            arg.value = d;
            return true;
        case host::ArgKind::String: arg.value = word; return true;
        case host::ArgKind::Bool:
            if (word != "true" && word != "false") break;
            arg.value = word == "true";
            return true;
        case host::ArgKind::Object: {
            Target t;
            if (!resolveTarget(engine, word, t, error)) return false;
            // A target can also be a bare point, which is no object to pass on.
            if (!t.object) break;
            arg.object = t.object;
            return true;
        }
    }
    error = "'" + word + "' is not an argument for method '" + m.name + "'";
    return false;
}

// ------------------------------------------------------------- commands ---

bool runSetPref(Step& s) {
    // The usage form was checked before the command runs, so the type, the key and at least one
    // word of the value exist, and the type is one of the three.
    const auto& w = s.words;
    const std::string &type = w[2], &key = w[3];
    std::string value = s.rest(4);
    host::PrefStore& prefs = s.game.prefs();
    long long i = 0;
    double d = 0;
    // A whole number outside the range of int is refused, not cut down: 3000000000 falls through
    // to the failure at the end.
    if (type == "string")
        prefs.setString(key, value);
    else if (type == "int" && integerText(value, i) && i >= INT_MIN && i <= INT_MAX)
        prefs.setInt(key, int(i));
    else if (type == "float" && numberText(value, d))
        prefs.setFloat(key, float(d));
    else
        return s.fail(2, "'" + value + "' is not a " + type);
    return true;
}

bool runWait(Step& s) {
    double seconds = 0;
    if (!secondsText(s.words[1], seconds)) return s.unusable();
    s.frames(std::lround(seconds * 60.0));
    return true;
}

bool runFrames(Step& s) {
    long long n = 0;
    if (!wholeText(s.words[1], 0, std::llround(kMostSeconds * 60), n)) return s.unusable();
    s.frames(long(n));
    return true;
}

// tap, press and move: the finger goes down (or moves) at the target; a tap lifts it in the next frame.
bool runTouch(Step& s) {
    host::Vec2 p;
    if (!s.pointOf(s.words[1], p)) return false;
    // Replaces the whole list, so there is one finger and it keeps the number 0 from press through
    // move to release.
    s.fingers() = {{0, p}};
    s.frames(1);
    // After a press or a move the finger stays in the list and is held down through later waits,
    // until a release or another command that lifts it.
    if (s.words[0] == "tap") {
        s.fingers().clear();
        s.frames(1);
    }
    return true;
}

bool runRelease(Step& s) {
    s.fingers().clear();
    // The emptied list reaches the input only with a frame, so lifting the finger takes one.
    s.frames(1);
    return true;
}

bool runDrag(Step& s) {
    const auto& w = s.words;
    double seconds = 0;
    if (!secondsText(w[5], seconds)) return s.unusable();
    host::Vec2 a, b;
    if (!s.pointOf(w[1], a) || !s.pointOf(w[3], b)) return false;
    s.fingers() = {{0, a}};
    s.frames(1);
    long steps = std::max(1L, std::lround(seconds * 60.0));
    for (long i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        s.fingers() = {{0, a + (b - a) * t}};
        s.frames(1);
    }
    s.fingers().clear();
    s.frames(1);
    return true;
}

// A child's random play: taps, quick swipes and slow carries at points of the
// picture (or of the rectangle X0,Y0,X1,Y1 in reference pixels), with pauses
// between them, for SECONDS of simulated time; SEED repeats it.
bool runPlay(Step& s) {
    const auto& w = s.words;
    double seconds = 0;
    long long seed = 0;
    if (!secondsText(w[1], seconds) || !wholeText(w[2], 0, 4294967295LL, seed)) return s.unusable();
    float area[4] = {0, 0, 1920, 1080};
    if (w.size() == 4) {
        std::istringstream in(w[3]);
        char comma = 0;
        if (!(in >> area[0] >> comma >> area[1] >> comma >> area[2] >> comma >> area[3]) || area[2] <= area[0] ||
            area[3] <= area[1])
            return s.unusable();
    }
    host::Engine& engine = s.engine();
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    // From the raw 32-bit numbers (the standard distributions differ between
    // libraries): the same play on every platform.
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(random() >> 8) * 0x1p-24f; };
    auto point = [&] { return referenceToScreen(engine, {uniform(area[0], area[2]), uniform(area[1], area[3])}); };
    long end = engine.time.frameCount + std::lround(seconds * 60.0);
    while (engine.time.frameCount < end) {
        float kind = uniform(0, 1);
        host::Vec2 a = point();
        s.fingers() = {{0, a}};
        s.frames(1);
        if (kind >= 0.3f) {  // a swipe or a carry
            host::Vec2 b = point();
            long steps = std::lround(uniform(kind < 0.6f ? 4 : 20, kind < 0.6f ? 12 : 60));
            for (long i = 1; i <= steps; ++i) {
                s.fingers() = {{0, a + (b - a) * (float(i) / float(steps))}};
                s.frames(1);
            }
        }
        s.fingers().clear();
        s.frames(std::lround(uniform(1, 30)));
    }
    return true;
}

bool runKeyBack(Step& s) {
    s.engine().input.pressBack();  // down in this frame, up in the next
    // Recorder::afterFrame counts on exactly these two frames, since it leaves out the one after a
    // back press.
    s.frames(2);
    return true;
}

// As the window does: the change is fed to the input and heard at the start of the next frame, which runs.
// With `with-next` no frame runs: the change is heard in the first frame of the next command (how a
// recording gives a focus change the frame it came in, together with that frame's other input).
bool runFocus(Step& s) {
    s.engine().input.feedFocus(s.words[1] == "gained");
    if (s.words.size() < 3) s.frames(1);
    return true;
}

bool runLoad(Step& s) {
    host::SceneManager& scenes = s.engine().scenes();
    if (!scenes.loadScene(s.rest(1))) return s.fail(2, scenes.lastError());
    s.frames(1);
    return true;
}

bool runScreenshot(Step& s) {
    Scenario& sc = s.scenario;
    // The renderer is reached through a callback which may be left empty, so a script that asks
    // for a picture fails here with a message.
    if (!sc.screenshot) return s.fail(2, "screenshots need the renderer, which this build lacks");
    std::string file, error;
    if (!screenshotFile(sc.screenshotDir, s.words[1], file, error)) return s.fail(2, error);
    if (!sc.screenshot(file, error)) return s.fail(2, error);
    return true;
}

bool runPrint(Step& s) {
    Target t;
    std::string error;
    if (!resolveTarget(s.engine(), s.words[1], t, error)) return s.fail(2, error);
    // A target that was resolved is either an object or a point, so without an object the point is
    // there.
    if (t.object)
        std::cout << describeObject(*t.object);
    else
        std::cout << "point " << t.point->x << "," << t.point->y << "\n";
    return true;
}

bool runCall(Step& s) {
    const auto& w = s.words;
    Target t;
    std::string error;
    if (!resolveTarget(s.engine(), w[1], t, error)) return s.fail(2, error);
    if (!t.object) return s.fail(2, "a point has no components");
    auto dot = w[2].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[2].size()) return s.unusable();
    std::string cls = w[2].substr(0, dot), method = w[2].substr(dot + 1);
    host::Component* c = t.object->getByClassName(cls);
    if (!c) return s.fail(2, "'" + t.object->path() + "' has no " + cls);
    const host::MethodEntry* m = c->classDesc()->findMethod(method);
    if (!m) return s.fail(2, cls + " has no method '" + method + "'");
    host::CallArg arg;
    if (!callArgument(s.engine(), *m, {w.begin() + 3, w.end()}, arg, error)) return s.fail(2, error);
    m->call(*c, arg);
    return true;
}

// ---------------------------------------------------------- expectations ---

bool expectScene(Step& s) {
    std::string expected = s.rest(2);
    const std::string& seen = s.engine().scenes().activeSceneName();
    if (seen != expected) return s.fail(1, "expected scene " + expected + ", saw " + seen);
    return true;
}

bool expectSceneIndex(Step& s) {
    int seen = s.engine().scenes().activeSceneIndex();
    // Compared as text, so 02 does not stand for scene 2.
    if (std::to_string(seen) != s.words[2])
        return s.fail(1, "expected scene index " + s.words[2] + ", saw " + std::to_string(seen));
    return true;
}

bool expectPref(Step& s) {
    const std::string &type = s.words[2], &key = s.words[3];
    std::string expected = s.rest(4);
    host::PrefStore& prefs = s.game.prefs();
    // Reported separately, so that a key nobody stored is not taken for a stored zero or an empty
    // text.
    if (!prefs.hasKey(key)) return s.fail(1, "expected pref " + key + " = " + expected + ", but it is not set");
    json seen;
    if (type == "int")
        seen = prefs.getInt(key);
    else if (type == "float")
        seen = prefs.getFloat(key);
    else
        seen = prefs.getString(key);
    // Strings are compared here directly because matches has a rule for paths, which would let a
    // stored a/b pass for an expected b.
    bool ok = type == "string" ? seen.get<std::string>() == expected : s.matches(seen, expected);
    if (!ok) return s.fail(1, "expected pref " + key + " = " + expected + ", saw " + show(seen));
    return true;
}

bool expectPrefMissing(Step& s) {
    if (s.game.prefs().hasKey(s.words[2])) return s.fail(1, "expected no pref " + s.words[2] + ", but it is set");
    return true;
}

bool expectNoErrors(Step& s) {
    // The first error is never cleared, so one from any earlier point of the run still counts
    // here. Listening starts in run.
    if (const auto& first = s.logs().firstError()) return s.fail(1, "expected no error, saw \"" + *first + "\"");
    return true;
}

// Every falling body rests wholly inside the picture: nothing fell out of the room or got stuck in
// a wall (bodies without gravity, such as the icons of a scrolling strip, may lie outside it).
bool expectBodiesInView(Step& s) {
    if (std::string seen = bodyOutOfView(s.engine()); !seen.empty())
        return s.fail(1, "expected every falling body in view, saw " + seen);
    return true;
}

bool logged(Step& s, const std::string& text) { return s.logs().seen(text); }

bool expectLog(Step& s) {
    // LogWatch answers false for a text it was not told to watch. The texts are registered at the
    // start of run, so a new kind of log expectation has to be added to the loop there as well.
    std::string text = s.rest(2);
    if (!logged(s, text)) return s.fail(1, "expected a log line containing \"" + text + "\"");
    return true;
}

bool expectNoLog(Step& s) {
    std::string text = s.rest(2);
    // Speaks only for the lines heard so far; the text may still be logged later without this line
    // noticing.
    if (logged(s, text)) return s.fail(1, "expected no log line containing \"" + text + "\"");
    return true;
}

// expect TARGET PROPERTY VALUE: a property of the object the target names
// (`exists` also holds "false" for a target that names nothing).
bool expectProperty(Step& s) {
    const std::string &what = s.words[1], &property = s.words[2];
    std::string expected = s.rest(3);
    Target t;
    std::string error, form;
    size_t index = 0;
    // A malformed index is a mistake in the script and ends here with 2. Left to the lookup it
    // would count as not found, and `exists false` would pass because of it.
    if (!splitIndex(what, form, index, error)) return s.fail(2, error);
    bool found = resolveTarget(s.engine(), what, t, error);
    if (property == "exists") {
        if ((found ? "true" : "false") != expected)
            return s.fail(1, "expected " + what + " exists " + expected + ", saw " + (found ? "true" : "false"));
        return true;
    }
    // The script is well formed but the game lacks the object, hence 1 and not 2.
    if (!found) return s.fail(1, error);
    if (!t.object) return s.fail(2, "a point has no properties");
    json seen;
    if (!readProperty(s.engine(), *t.object, property, seen, error)) return s.fail(2, error);
    if (!s.matches(seen, expected))
        return s.fail(1, "expected " + what + " " + property + " " + expected + ", saw " + show(seen));
    return true;
}

// Called while the script is read, so a misspelt property is found before the line is ever played.
// The usage form has been fitted first, which makes words[2] valid.
std::string checkProperty(const std::vector<std::string>& words) {
    return findProperty(words[2]) ? "" : "unknown property '" + words[2] + "'";
}

// ----------------------------------------------------------------- forms ---

bool hasCapital(std::string_view s) {
    // One capital letter makes a usage word a placeholder, so a literal word in the table has to
    // be written in lower case.
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Does `word` fit one usage word (a|b|C: literals and placeholders)?
bool fitsWord(std::string_view form, const std::string& word) {
    size_t start = 0;
    for (;;) {
        size_t bar = form.find('|', start);
        std::string_view alt = form.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // int|float|string wants one of these three words, KEY takes any word, and MS|fail also
        // takes any, because one placeholder among the choices is enough.
        if (hasCapital(alt) || alt == word) return true;
        if (bar == std::string_view::npos) return false;
        start = bar + 1;
    }
}

// The results are views into usage, so its text has to outlive them. Several blanks in a row give
// no empty words.
std::vector<std::string_view> usageWords(std::string_view usage) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < usage.size()) {
        size_t j = usage.find(' ', i);
        if (j == std::string_view::npos) j = usage.size();
        if (j > i) out.push_back(usage.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// Matches the form from f on against the words from w on, and holds only when both run out
// together. An optional word is first left out and then tried as present: with `settle 2` and the
// form `settle [SECONDS]`, leaving it out would leave the 2 over, so the second way is taken.
bool fits(const std::vector<std::string_view>& form, size_t f, const std::vector<std::string>& words, size_t w) {
    if (f == form.size()) return w == words.size();
    std::string_view token = form[f];
    bool optional = token.size() >= 2 && token.front() == '[' && token.back() == ']';
    if (optional) token = token.substr(1, token.size() - 2);
    // The brackets were taken off above, so [ARG...] is recognised as both optional and repeated.
    bool many = token.size() > 3 && token.substr(token.size() - 3) == "...";
    if (many) token = token.substr(0, token.size() - 3);
    if (optional && fits(form, f + 1, words, w)) return true;
    if (w == words.size() || !fitsWord(token, words[w])) return false;
    if (many) {
        for (size_t k = w + 1; k < words.size(); ++k)
            if (!fitsWord(token, words[k])) return false;
        // A repeated word takes everything that is left, so it can only be the last of its form.
        // Unless it is optional it needs at least one word.
        return f + 1 == form.size();
    }
    return fits(form, f + 1, words, w + 1);
}

// The words a name stands for ("expect scene" -> expect, scene).
bool startsWithName(const std::vector<std::string>& words, std::string_view name) {
    auto parts = usageWords(name);
    if (parts.size() > words.size()) return false;
    // Whole words are compared, so the name `expect scene` does not claim a line that begins with
    // `expect scene-index`.
    for (size_t i = 0; i < parts.size(); ++i)
        if (words[i] != parts[i]) return false;
    return true;
}

// The command whose name starts the line (the longest such name).
const Command* commandFor(const std::vector<std::string>& words) {
    // `expect scene Menu` starts with both `expect` and `expect scene`, and the longer name wins.
    // Plain `expect` therefore gets only the lines no special form claims, and the order of the
    // table does not matter. Null when no name fits.
    const Command* best = nullptr;
    for (const Command& c : scenarioCommands())
        if (startsWithName(words, c.name) && (!best || c.name.size() > best->name.size())) best = &c;
    return best;
}

// `repeat N` ... `end` is unrolled by the reader, so neither line ever runs.
bool runBlockMark(Step& s) { return s.fail(2, "'" + s.words[0] + "' outside a block the reader unrolled"); }

// This limits a single block; kMostUnrolledLines limits what nested blocks multiply to.
constexpr long kMostRepeats = 10000;
constexpr size_t kMostUnrolledLines = 200000;

// How many times a `repeat` line asks for (0 when it is not a whole number from 1 to kMostRepeats).
long repeatCount(const std::string& word) {
    long n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // Zero can stand for a bad count because 1 is the least a line may ask for. checkRepeat turns
    // it into a usage error, so parse never opens a block with it.
    if (ec != std::errc() || end != word.data() + word.size() || n < 1 || n > kMostRepeats) return 0;
    return n;
}

std::string checkRepeat(const std::vector<std::string>& words) {
    return repeatCount(words[1]) ? ""
                                 : "usage: repeat N (a whole number from 1 to " + std::to_string(kMostRepeats) + ")";
}

// An expectation may end in `within TOLERANCE`, which widens how close numbers must be.
bool endsInWithin(const std::vector<std::string>& words) {
    // Five words are the least, so that three remain once `within` and its number are cut off;
    // `expect scene within 5` stays an ordinary line.
    return words.size() >= 5 && words[0] == "expect" && words[words.size() - 2] == "within";
}

}  // namespace

// The scenario language. A new command is a `run` function above and one entry
// here; its usage is both the line's form, checked when a script is read, and
// the text of the error when a line does not fit it.
const std::vector<Command>& scenarioCommands() {
    static const std::vector<Command> table = {
        {"set pref", "set pref int|float|string KEY VALUE...", runSetPref},
        {"wait", "wait SECONDS", runWait},
        {"frames", "frames N", runFrames},
        {"tap", "tap TARGET", runTouch},
        {"press", "press TARGET", runTouch},
        {"move", "move TARGET", runTouch},
        {"release", "release", runRelease},
        {"drag", "drag TARGET to TARGET in SECONDS", runDrag},
        {"play", "play SECONDS SEED [X0,Y0,X1,Y1]", runPlay},
        {"repeat", "repeat N", runBlockMark, checkRepeat},
        {"end", "end", runBlockMark},
        {"key", "key back", runKeyBack},
        {"focus", "focus lost|gained [with-next]", runFocus},
        {"load", "load SCENE...", runLoad},
        {"screenshot", "screenshot FILE", runScreenshot},
        {"print", "print TARGET", runPrint},
        {"call", "call TARGET Class.Method [ARG...]", runCall},
        {"expect scene", "expect scene NAME...", expectScene},
        {"expect scene-index", "expect scene-index N", expectSceneIndex},
        {"expect pref", "expect pref int|float|string KEY VALUE...", expectPref},
        {"expect pref-missing", "expect pref-missing KEY", expectPrefMissing},
        {"expect log", "expect log TEXT...", expectLog},
        {"expect no-log", "expect no-log TEXT...", expectNoLog},
        {"expect no-errors", "expect no-errors", expectNoErrors},
        {"expect bodies-in-view", "expect bodies-in-view", expectBodiesInView},
        {"set remote", "set remote KEY VALUE...", runSetRemote},
        {"set network", "set network online|offline", runSetNetwork},
        {"set ping", "set ping MS|fail", runSetPing},
        {"settle", "settle [SECONDS]", runSettle},
        {"set ad", "set ad NETWORK fill|nofill|fail|startup [SECONDS]", runSetAd, checkSetAd},
        {"ad", "ad watch|skip|close", runAdChoice},
        {"expect ad-shown", "expect ad-shown NETWORK FORMAT [COUNT]", expectAdShown},
        {"expect toast", "expect toast TEXT...", expectToast},
        {"expect request", "expect request URL-PART", expectRequest},
        {"expect no-request", "expect no-request [URL-PART]", expectNoRequest},
        {"expect every-request", "expect every-request URL-PART TEXT...", expectEveryRequest},
        {"expect ad-message", "expect ad-message MESSAGE OBJECT", expectAdMessage},
        {"expect event", "expect event SERVICE NAME...", expectEvent},
        {"expect remote", "expect remote KEY VALUE...", expectRemote},
        {"expect ad-call", "expect ad-call NETWORK CALL [COUNT]", expectAdCall},
        {"expect no-ad-call", "expect no-ad-call NETWORK CALL", expectNoAdCall},
        {"expect", "expect TARGET PROPERTY VALUE...", expectProperty, checkProperty},
    };
    return table;
}

bool fitsUsage(std::string_view usage, const std::vector<std::string>& words) {
    return fits(usageWords(usage), 0, words, 0);
}

std::string checkLine(const std::vector<std::string>& line) {
    if (line.empty()) return "empty line";
    std::vector<std::string> words = line;
    // Cut off before the form is tried: `expect scene-index N` would otherwise have two words too
    // many, and a form ending in VALUE... would take them for part of the value.
    if (endsInWithin(words)) words.resize(words.size() - 2);
    const Command* c = commandFor(words);
    if (!c) {
        // A known first word without a fitting second one: show every form it takes.
        std::string forms;
        // A line such as `set volume 3` is answered with the usages of the commands that begin
        // with `set`, joined by bars.
        for (const Command& other : scenarioCommands())
            if (usageWords(other.name)[0] == words[0]) forms += (forms.empty() ? "" : " | ") + std::string(other.usage);
        return forms.empty() ? "unknown command '" + words[0] + "'" : "usage: " + forms;
    }
    if (!fitsUsage(c->usage, words)) return "usage: " + std::string(c->usage);
    // The extra check comes after the form has fitted, so it may index the words its form
    // requires.
    return c->check ? c->check(words) : "";
}

// ------------------------------------------------------------------ step ---

bool Step::fail(int code, const std::string& text) {
    // The expectations above give 1 when the game differs from the script and 2 when the line
    // itself cannot be evaluated. The constant false lets a command end with `return s.fail(...)`.
    status = code;
    message = text;
    return false;
}

bool Step::unusable() { return fail(2, "usage: " + std::string(command ? command->usage : line.text)); }

// Puts one blank between words whatever the script had, so wider gaps survive only inside a quoted
// word. Starting past the last word gives an empty text.
std::string Step::rest(size_t from) const {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}

void Step::frames(long n) {
    for (long i = 0; i < n; ++i) {
        if (scenario.beforeFrame) scenario.beforeFrame();
        engine().input.setFingers(scenario.fingers_);
        game.frame(1.0 / 60.0);
        if (scenario.afterFrame) scenario.afterFrame();
    }
}

// Commands change the scenario's own list through this reference; the input hears of it only when
// frames runs.
std::vector<std::pair<int, host::Vec2>>& Step::fingers() { return scenario.fingers_; }
const LogWatch& Step::logs() const { return scenario.logWatch_; }

bool Step::pointOf(const std::string& word, host::Vec2& p) {
    Target t;
    std::string error;
    if (!resolveTarget(engine(), word, t, error)) return fail(2, error);
    if (t.point) {
        p = *t.point;
        return true;
    }
    // Worked out anew for each command, so an object that has moved is touched where it is now.
    auto sp = screenPointOf(engine(), *t.object);
    if (!sp) return fail(2, "no main camera to find '" + word + "' on the screen");
    p = *sp;
    return true;
}

bool Step::matches(const json& seen, const std::string& expected) const {
    // The qualified name is needed because this member hides the free function of the same name.
    return app::matches(seen, expected, tolerance);
}

// -------------------------------------------------------------- scenario ---

bool Scenario::parse(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    // Lines of an earlier parse are dropped, so the same scenario can read another script.
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The `repeat` blocks still open: where each body starts in lines_, how often, and its line.
    struct Open {
        size_t start;
        long times;
        int number;
    };
    std::vector<Open> open;
    auto failAt = [&](int at, const std::string& problem) {
        error = name + ":" + std::to_string(at) + ": " + problem;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        auto words = splitWords(line);
        if (words.empty()) continue;
        // Checked as read, before any unrolling, so a mistake inside a repeated body is reported
        // once and with its own line number.
        if (std::string problem = checkLine(words); !problem.empty()) return failAt(number, problem);
        if (words[0] == "repeat") {
            // Stores the place where the first line of the body will land. The `repeat` line
            // itself is never added to lines_.
            open.push_back({lines_.size(), repeatCount(words[1]), number});
            continue;
        }
        if (words[0] == "end") {
            if (open.empty()) return failAt(number, "'end' without a 'repeat' before it");
            // Blocks close from the inside out, so an `end` belongs to the `repeat` opened last.
            Open block = open.back();
            open.pop_back();
            // The body as read once; each copy numbers its own pass, unless an inner block already did.
            std::vector<ScenarioLine> body(lines_.begin() + long(block.start), lines_.end());
            // Tested before any copy is made, and counting the lines ahead of the block: 100 lines
            // followed by a body of 50 repeated 10 times come to 600.
            if (body.size() * size_t(block.times) + block.start > kMostUnrolledLines)
                return failAt(block.number,
                              "the repeats come to more than " + std::to_string(kMostUnrolledLines) + " lines");
            // Takes out the one copy collected while reading; the loop below puts it back once for
            // each pass.
            lines_.resize(block.start);
            for (long pass = 1; pass <= block.times; ++pass)
                for (const ScenarioLine& l : body) {
                    lines_.push_back(l);
                    // A pass of 0 means the line has not been in a finished block yet. In nested
                    // repeats a line therefore keeps the number from its innermost block.
                    if (l.pass == 0) lines_.back().pass = int(pass);
                }
            continue;
        }
        lines_.push_back({number, line, words});
    }
    if (!open.empty()) return failAt(open.back().number, "'repeat' without its 'end'");
    // Divides the script in two: the `set` lines at the top belong to applySettings, and run
    // begins with the first other line. A `set` further down is an ordinary command in its place.
    firstCommand_ = 0;
    while (firstCommand_ < lines_.size() && lines_[firstCommand_].words[0] == "set") ++firstCommand_;
    return true;
}

bool Scenario::applySettings(Game& game, std::string& error) {
    // These lines may run after bootServices and before boot, so they cannot count on a loaded
    // scene.
    for (size_t i = 0; i < firstCommand_; ++i) {
        int status = 0;
        std::string message;
        if (!runLine(game, lines_[i], status, message)) {
            error = name_ + ":" + std::to_string(lines_[i].number) + ": " + message;
            return false;
        }
    }
    return true;
}

int Scenario::run(Game& game) {
    host::Engine& engine = game.engine();
    // Only what the expectations ask for is kept of the log: the texts of
    // `expect log` and `expect no-log` lines, and the first error.
    for (auto& l : lines_)
        if (l.words.size() >= 3 && l.words[0] == "expect" && (l.words[1] == "log" || l.words[1] == "no-log")) {
            // This step is never run; it is built only for its rest, which joins the words of the
            // text. The -1 stands for no tolerance given.
            Step step{*this, game, l, l.words, -1, 0, {}};
            logWatch_.watch(step.rest(2));
        }
    logSink_ =
        engine.log.addSink([this](host::LogLevel level, const std::string& text) { logWatch_.hear(level, text); });
    int status = 0;
    for (size_t i = firstCommand_; i < lines_.size(); ++i) {
        std::string message;
        if (runLine(game, lines_[i], status, message)) continue;
        // Gives, for instance, `play.txt:12 (pass 3): ` before the message; the pass is left out
        // for a line outside any repeat.
        failure_ = name_ + ":" + std::to_string(lines_[i].number) +
                   (lines_[i].pass ? " (pass " + std::to_string(lines_[i].pass) + ")" : "") + ": " + message;
        std::cerr << failure_ << "\n";
        break;
    }
    // Reached after a failure too, because the loop breaks instead of returning. The sink holds
    // this scenario's address and must not stay in the engine's log once the run is over.
    engine.log.removeSink(logSink_);
    return status;
}

bool Scenario::runLine(Game& game, const ScenarioLine& l, int& status, std::string& message) {
    Step step{*this, game, l, l.words, -1, 0, {}};
    if (endsInWithin(step.words)) {
        double tolerance = 0;
        if (!numberText(step.words.back(), tolerance) || tolerance < 0) {
            status = 2;
            message = "usage: ... within TOLERANCE";
            return false;
        }
        step.tolerance = tolerance;
        step.words.resize(step.words.size() - 2);
    }
    const Command* command = commandFor(step.words);
    step.command = command;
    // The reader checked every line against its command's form.
    if (!command || !fitsUsage(command->usage, step.words)) {
        status = 2;
        message = checkLine(step.words);
        return false;
    }
    if (!command->run(step)) {
        status = step.status;
        message = step.message;
        return false;
    }
    if (step.words[0] == "expect") ++held_;
    return true;
}

}  // namespace app
