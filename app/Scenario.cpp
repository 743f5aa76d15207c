#include "app/Scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/Targets.h"
#include "host/core/Camera.h"
#include "host/physics/Rigidbody2D.h"

namespace app {

using nlohmann::json;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (inQuotes) {
            if (ch == '"') inQuotes = false;
            else cur += ch;
            continue;
        }
        if (ch == '"') {
            inQuotes = true;
            have = true;
            continue;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
            continue;
        }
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

bool Scenario::parse(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    static const std::vector<std::string> known = {"set",   "wait",  "frames", "tap",   "press",      "move",
                                                   "release", "drag", "key",   "focus", "load", "screenshot",
                                                   "expect", "print", "call", "play"};
    while (std::getline(in, line)) {
        ++number;
        auto words = splitWords(line);
        if (words.empty()) continue;
        if (std::find(known.begin(), known.end(), words[0]) == known.end()) {
            error = name + ":" + std::to_string(number) + ": unknown command '" + words[0] + "'";
            return false;
        }
        lines_.push_back({number, line, words});
    }
    firstCommand_ = 0;
    while (firstCommand_ < lines_.size() && lines_[firstCommand_].words[0] == "set") ++firstCommand_;
    return true;
}

namespace {

bool applySet(Game& game, const ScenarioLine& l, std::string& error) {
    const auto& w = l.words;
    if (w.size() >= 5 && w[1] == "pref") {
        const std::string& type = w[2];
        try {
            if (type == "int") game.prefs().setInt(w[3], std::stoi(w[4]));
            else if (type == "float") game.prefs().setFloat(w[3], std::stof(w[4]));
            else if (type == "string") game.prefs().setString(w[3], w[4]);
            else {
                error = "expected set pref int|float|string KEY VALUE";
                return false;
            }
        } catch (const std::exception&) {
            error = "'" + w[4] + "' is not a " + type;
            return false;
        }
        return true;
    }
    error = "expected set pref TYPE KEY VALUE";
    return false;
}

bool numberText(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && !s.empty();
}

// How close numbers must be; `within X` at the end of an expectation widens it.
double g_tolerance = -1;

bool near(double a, double b) {
    if (g_tolerance >= 0) return std::fabs(a - b) <= g_tolerance;
    return std::fabs(a - b) <= 1e-3 + 1e-4 * std::fabs(b);
}

// Does the value seen match the expected text?
bool matches(const json& seen, const std::string& expected) {
    if (seen.is_boolean()) return expected == (seen.get<bool>() ? "true" : "false");
    if (seen.is_null()) return expected == "none" || expected == "null";
    if (seen.is_number()) {
        double e = 0;
        return numberText(expected, e) && near(seen.get<double>(), e);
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
        if (parts.empty() || parts.size() > seen.size()) return false;
        for (size_t i = 0; i < parts.size(); ++i)
            if (!seen[i].is_number() || !near(seen[i].get<double>(), parts[i])) return false;
        return true;
    }
    if (seen.is_string()) {
        std::string s = seen.get<std::string>();
        if (s == expected) return true;
        // An object reference (a path) also matches the object's name.
        auto slash = s.rfind('/');
        return slash != std::string::npos && s.substr(slash + 1) == expected;
    }
    return seen.dump() == expected;
}

std::string show(const json& v) {
    if (v.is_string()) return "\"" + v.get<std::string>() + "\"";
    if (v.is_array() && !v.empty() && v[0].is_number()) {
        std::ostringstream s;
        for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i].get<double>();
        return s.str();
    }
    return v.dump();
}

// A word as a value by its look: true/false, an integer, a number, else a string.
bool integerText(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

json typedWord(const std::string& word) {
    if (word == "true" || word == "false") return word == "true";
    long long i = 0;
    if (integerText(word, i)) return i;
    double d = 0;
    if (numberText(word, d)) return d;
    return word;
}

// The argument of `call`: nothing, one word read as the method's argument kind,
// or several words as a list (for methods with more than one argument).
bool callArgument(host::Engine& engine, const host::MethodEntry& m, const std::vector<std::string>& words,
                  host::CallArg& arg, std::string& error) {
    if (words.empty()) return true;
    if (words.size() > 1) {
        arg.value = json::array();
        for (auto& word : words) arg.value.push_back(typedWord(word));
        return true;
    }
    const std::string& word = words[0];
    double d = 0;
    long long i = 0;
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
            if (!t.object) break;
            arg.object = t.object;
            return true;
        }
    }
    error = "'" + word + "' is not an argument for method '" + m.name + "'";
    return false;
}

std::string joinFrom(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

}  // namespace

bool Scenario::applySettings(Game& game, std::string& error) {
    for (size_t i = 0; i < firstCommand_; ++i)
        if (!applySet(game, lines_[i], error)) {
            error = name_ + ":" + std::to_string(lines_[i].number) + ": " + error;
            return false;
        }
    return true;
}

int Scenario::run(Game& game) {
    host::Engine& engine = game.engine();
    for (auto& l : lines_)
        if (l.words.size() >= 3 && l.words[0] == "expect" && (l.words[1] == "log" || l.words[1] == "no-log"))
            logWatch_.watch(joinFrom(l.words, 2));
    logSink_ = engine.log.addSink(
        [this](host::LogLevel level, const std::string& text) { logWatch_.hear(level, text); });
    int status = 0;
    for (size_t i = firstCommand_; i < lines_.size(); ++i) {
        if (!runLine(game, lines_[i], status)) break;
    }
    engine.log.removeSink(logSink_);
    return status;
}

bool Scenario::runLine(Game& game, const ScenarioLine& l, int& status) {
    host::Engine& engine = game.engine();
    const auto& w = l.words;
    std::string where = name_ + ":" + std::to_string(l.number) + ": ";
    auto fail = [&](int code, const std::string& message) {
        failure_ = where + message;
        status = code;
        std::cerr << failure_ << "\n";
        return false;
    };
    auto frames = [&](long n) {
        for (long i = 0; i < n; ++i) {
            if (beforeFrame) beforeFrame();
            engine.input.setFingers(fingers_);
            game.frame(1.0 / 60.0);
            if (afterFrame) afterFrame();
        }
    };
    auto pointOf = [&](const std::string& word, host::Vec2& p) -> bool {
        Target t;
        std::string error;
        if (!resolveTarget(engine, word, t, error)) return fail(2, error);
        if (t.point) {
            p = *t.point;
            return true;
        }
        auto sp = screenPointOf(engine, *t.object);
        if (!sp) return fail(2, "no main camera to find '" + word + "' on the screen");
        p = *sp;
        return true;
    };
    auto need = [&](size_t n, const char* usage) { return w.size() >= n ? true : fail(2, std::string("usage: ") + usage); };

    const std::string& cmd = w[0];
    if (cmd == "set") {
        std::string error;
        if (!applySet(game, l, error)) return fail(2, error);
    } else if (cmd == "wait") {
        double s = 0;
        if (!need(2, "wait SECONDS") || !numberText(w[1], s) || s < 0) return fail(2, "usage: wait SECONDS");
        frames(std::lround(s * 60.0));
    } else if (cmd == "frames") {
        double n = 0;
        if (!need(2, "frames N") || !numberText(w[1], n) || n < 0) return fail(2, "usage: frames N");
        frames(long(n));
    } else if (cmd == "tap" || cmd == "press" || cmd == "move") {
        if (!need(2, "tap|press|move TARGET")) return false;
        host::Vec2 p;
        if (!pointOf(w[1], p)) return false;
        fingers_ = {{0, p}};
        frames(1);
        if (cmd == "tap") {
            fingers_.clear();
            frames(1);
        }
    } else if (cmd == "release") {
        fingers_.clear();
        frames(1);
    } else if (cmd == "drag") {
        double seconds = 0;
        if (w.size() != 6 || w[2] != "to" || w[4] != "in" || !numberText(w[5], seconds))
            return fail(2, "usage: drag TARGET to TARGET in SECONDS");
        host::Vec2 a, b;
        if (!pointOf(w[1], a) || !pointOf(w[3], b)) return false;
        fingers_ = {{0, a}};
        frames(1);
        long steps = std::max(1L, std::lround(seconds * 60.0));
        for (long i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            fingers_ = {{0, a + (b - a) * t}};
            frames(1);
        }
        fingers_.clear();
        frames(1);
    } else if (cmd == "play") {
        // A child's random play: taps, quick swipes and slow carries at points of
        // the picture (or of the rectangle X0,Y0,X1,Y1 in reference pixels), with
        // pauses between them, for SECONDS of simulated time; SEED repeats it.
        double seconds = 0, seed = 0;
        const char* usage = "usage: play SECONDS SEED [X0,Y0,X1,Y1]";
        if ((w.size() != 3 && w.size() != 4) || !numberText(w[1], seconds) || !numberText(w[2], seed))
            return fail(2, usage);
        float area[4] = {0, 0, 1920, 1080};
        if (w.size() == 4) {
            std::istringstream in(w[3]);
            char comma = 0;
            if (!(in >> area[0] >> comma >> area[1] >> comma >> area[2] >> comma >> area[3]) || area[2] <= area[0] ||
                area[3] <= area[1])
                return fail(2, usage);
        }
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        auto point = [&] {
            return referenceToScreen(engine, {uniform(area[0], area[2]), uniform(area[1], area[3])});
        };
        long end = engine.time.frameCount + std::lround(seconds * 60.0);
        while (engine.time.frameCount < end) {
            float kind = uniform(0, 1);
            host::Vec2 a = point();
            fingers_ = {{0, a}};
            frames(1);
            if (kind >= 0.3f) {  // a swipe or a carry
                host::Vec2 b = point();
                long steps = std::lround(uniform(kind < 0.6f ? 4 : 20, kind < 0.6f ? 12 : 60));
                for (long i = 1; i <= steps; ++i) {
                    fingers_ = {{0, a + (b - a) * (float(i) / float(steps))}};
                    frames(1);
                }
            }
            fingers_.clear();
            frames(std::lround(uniform(1, 30)));
        }
    } else if (cmd == "key") {
        if (w.size() != 2 || w[1] != "back") return fail(2, "usage: key back");
        engine.input.pressBack();  // down in this frame, up in the next
        frames(2);
    } else if (cmd == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return fail(2, "usage: focus lost|gained");
        engine.applicationFocus(w[1] == "gained");
    } else if (cmd == "load") {
        if (!need(2, "load SCENE")) return false;
        if (!engine.scenes().loadScene(joinFrom(w, 1))) return fail(2, engine.scenes().lastError());
        frames(1);
    } else if (cmd == "screenshot") {
        if (!need(2, "screenshot FILE")) return false;
        if (!screenshot) return fail(2, "screenshots need the renderer, which this build lacks");
        std::string file, error;
        if (!screenshotFile(screenshotDir, w[1], file, error)) return fail(2, error);
        if (!screenshot(file, error)) return fail(2, error);
    } else if (cmd == "print") {
        if (!need(2, "print TARGET")) return false;
        Target t;
        std::string error;
        if (!resolveTarget(engine, w[1], t, error)) return fail(2, error);
        if (t.object) std::cout << describeObject(*t.object);
        else std::cout << "point " << t.point->x << "," << t.point->y << "\n";
    } else if (cmd == "call") {
        if (!need(3, "call TARGET Class.Method [ARG...]")) return false;
        Target t;
        std::string error;
        if (!resolveTarget(engine, w[1], t, error)) return fail(2, error);
        if (!t.object) return fail(2, "a point has no components");
        auto dot = w[2].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == w[2].size()) return fail(2, "usage: call TARGET Class.Method [ARG...]");
        std::string cls = w[2].substr(0, dot), method = w[2].substr(dot + 1);
        host::Component* c = t.object->getByClassName(cls);
        if (!c) return fail(2, "'" + t.object->path() + "' has no " + cls);
        const host::MethodEntry* m = c->classDesc()->findMethod(method);
        if (!m) return fail(2, cls + " has no method '" + method + "'");
        host::CallArg arg;
        if (!callArgument(engine, *m, {w.begin() + 3, w.end()}, arg, error)) return fail(2, error);
        m->call(*c, arg);
    } else if (cmd == "expect") {
        bool bare = w.size() == 2 && (w[1] == "no-errors" || w[1] == "bodies-in-view");
        if (!bare && !need(3, "expect WHAT ...")) return false;
        if (w.size() >= 5 && w[w.size() - 2] == "within") {
            double tol = 0;
            if (!numberText(w.back(), tol) || tol < 0) return fail(2, "usage: ... within TOLERANCE");
            g_tolerance = tol;
            ScenarioLine trimmed = l;
            trimmed.words.resize(w.size() - 2);
            bool ok = runLine(game, trimmed, status);
            g_tolerance = -1;
            return ok;
        }
        const std::string& what = w[1];
        if (what == "scene") {
            std::string expected = joinFrom(w, 2);
            const std::string& seen = engine.scenes().activeSceneName();
            if (seen != expected) return fail(1, "expected scene " + expected + ", saw " + seen);
        } else if (what == "scene-index") {
            int seen = engine.scenes().activeSceneIndex();
            if (std::to_string(seen) != w[2]) return fail(1, "expected scene index " + w[2] + ", saw " + std::to_string(seen));
        } else if (what == "pref") {
            if (w.size() != 5) return fail(2, "usage: expect pref int|float|string KEY VALUE");
            const std::string &type = w[2], &key = w[3], &expected = w[4];
            if (!game.prefs().hasKey(key)) return fail(1, "expected pref " + key + " = " + expected + ", but it is not set");
            json seen;
            if (type == "int") seen = game.prefs().getInt(key);
            else if (type == "float") seen = game.prefs().getFloat(key);
            else if (type == "string") seen = game.prefs().getString(key);
            else return fail(2, "usage: expect pref int|float|string KEY VALUE");
            bool ok = type == "string" ? seen.get<std::string>() == expected : matches(seen, expected);
            if (!ok) return fail(1, "expected pref " + key + " = " + expected + ", saw " + show(seen));
        } else if (what == "pref-missing") {
            if (game.prefs().hasKey(w[2])) return fail(1, "expected no pref " + w[2] + ", but it is set");
        } else if (what == "no-errors") {
            if (logWatch_.firstError()) return fail(1, "expected no error, saw \"" + *logWatch_.firstError() + "\"");
        } else if (what == "bodies-in-view") {
            // Every falling body rests inside the picture: nothing fell out of the room or got stuck in a
            // wall (bodies without gravity, such as the icons of a scrolling strip, may lie outside it).
            host::Camera* camera = host::Camera::main();
            if (!camera) return fail(2, "no main camera");
            host::Vec3 c = camera->object().position();
            host::Vec2 half = camera->halfExtents();
            for (host::Rigidbody2D* rb : engine.findObjectsOfType<host::Rigidbody2D>()) {
                if (rb->bodyType != host::RigidbodyType2D::Dynamic || !rb->simulated || rb->gravityScale == 0)
                    continue;
                host::Vec3 p = rb->object().position();
                if (std::abs(p.x - c.x) > half.x || std::abs(p.y - c.y) > half.y)
                    return fail(1, "expected every falling body in view, saw " + rb->object().path() + " at " +
                                       show(json::array({p.x, p.y})));
            }
        } else if (what == "log" || what == "no-log") {
            std::string text = joinFrom(w, 2);
            bool seen = logWatch_.seen(text);
            if (what == "log" && !seen) return fail(1, "expected a log line containing \"" + text + "\"");
            if (what == "no-log" && seen) return fail(1, "expected no log line containing \"" + text + "\"");
        } else {
            if (!need(4, "expect TARGET PROPERTY VALUE")) return false;
            const std::string& property = w[2];
            std::string expected = joinFrom(w, 3);
            Target t;
            std::string error, form;
            size_t index = 0;
            if (!splitIndex(what, form, index, error)) return fail(2, error);
            bool found = resolveTarget(engine, what, t, error);
            if (property == "exists") {
                if ((found ? "true" : "false") != expected)
                    return fail(1, "expected " + what + " exists " + expected + ", saw " + (found ? "true" : "false"));
            } else {
                if (!found) return fail(1, error);
                if (!t.object) return fail(2, "a point has no properties");
                json seen;
                if (!readProperty(engine, *t.object, property, seen, error)) return fail(2, error);
                if (!matches(seen, expected))
                    return fail(1, "expected " + what + " " + property + " " + expected + ", saw " + show(seen));
            }
        }
        ++held_;
    }
    return true;
}

}  // namespace app
