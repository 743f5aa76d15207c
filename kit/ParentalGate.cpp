/*
 * Holds one action back until a sum is answered. The state of the open gate lives in g: ask
 * creates it and builds the panel, the keys add to its digits, and check compares them with the
 * answer, closes the panel and then runs the action. The gate counts as open only while g exists
 * and its root object is alive.
 */
#include "kit/ParentalGate.h"

#include <memory>
#include <random>

#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/core/Random.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/PanelKit.h"

namespace game::gate {

using namespace panelkit;
using host::engine;

namespace {

// Indexed by the operands of the question, which must stay within 0 to 9.
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// The limit also keeps the typed text within what std::stoi can read into an int.
constexpr size_t kMaxDigits = 2;  // every answer is below 100

struct Gate {
    host::Ref<host::Object> root;
    host::Ref<host::Text> typed;
    std::string digits;
    int answer = 0;
    std::function<void()> pass;
};
std::unique_ptr<Gate> g;

// Seeded from the system at the first use; seedQuestions reseeds this same source, so it governs
// the questions asked after it.
host::Random& questions() {
    static host::Random source(std::random_device{}());
    return source;
}

void refreshTyped() {
    if (host::Text* t = g ? g->typed.get() : nullptr) t->setText(g->digits);
}

// Leading zeros use up the limit too: 0 then 7 gives "07", which check reads as 7, and a third key
// is ignored.
void type(int digit) {
    if (!g || g->digits.size() >= kMaxDigits) return;
    g->digits += char('0' + digit);
    refreshTyped();
}

// Empties the whole entry, not just its last digit.
void clearTyped() {
    if (!g) return;
    g->digits.clear();
    refreshTyped();
}

void check() {
    if (!g) return;
    // The test for empty comes first because std::stoi throws on an empty text.
    bool right = !g->digits.empty() && std::stoi(g->digits) == g->answer;
    // Taken out before close, which frees the Gate that holds it. It runs last, so an action that
    // asks again finds no gate open.
    std::function<void()> pass = right ? std::move(g->pass) : nullptr;
    close();
    if (pass) pass();
}

// Writes the answer and the references into g, so g must exist before the call.
void build() {
    host::Object* root = overlay("ParentalGate", 32000);
    g->root.reset(root);
    host::Object* card = &picture(root, "Card", "art/shell/panel.png", {0, -10}, {1500, 960})->object();
    label(card, "For grown-ups", {0, 372}, {1100, 110}, 64);
    button(card, "Close", "art/ui/button_close.png", {580, 372}, {168, 80}, "", [] { close(); });

    // The question on the left, in words, and what has been typed so far.
    int first = questions().range(3, 10), second = questions().range(2, 10);
    // Operands 7 and 5 store 12 and ask "What is seven plus five?".
    g->answer = first + second;
    label(card, "Please ask a grown-up.", {-330, 210}, {680, 70}, 40, false);
    label(card, std::string("What is ") + kWords[first] + " plus " + kWords[second] + "?", {-330, 90}, {680, 150}, 60)
        ->object()
        .name = "Question";
    host::Object* box = &picture(card, "Answer", "art/ui/answer_box.png", {-330, -110}, {360, 150})->object();
    host::Text* typed = label(box, "", {0, 4}, {330, 130}, 96);
    typed->object().name = "Typed";
    g->typed.reset(typed);
    label(card, "Type the answer with the number keys.", {-330, -270}, {680, 100}, 34, false);

    // The number pad on the right: 1 to 9, then clear, 0 and OK.
    host::Object* pad = rect(card, "Pad", {380, -20}, {510, 600});
    const float col[] = {-170, 0, 170}, row[] = {220, 75, -70, -215};
    // Three keys to a row: 6 takes column 5 % 3 = 2 and row 5 / 3 = 1, which is (170, 75). The
    // digit is captured by value, as the loop variable is gone when the key is tapped.
    for (int d = 1; d <= 9; ++d)
        button(
            pad, "Key" + std::to_string(d), "art/ui/gate_key.png", {col[(d - 1) % 3], row[(d - 1) / 3]}, {150, 130},
            std::to_string(d), [d] { type(d); }, 64);
    button(
        pad, "Clear", "art/ui/gate_key.png", {col[0], row[3]}, {150, 130}, "<", [] { clearTyped(); }, 64);
    button(
        pad, "Key0", "art/ui/gate_key.png", {col[1], row[3]}, {150, 130}, "0", [] { type(0); }, 64);
    button(
        pad, "OK", "art/ui/pill_mint.png", {col[2], row[3]}, {150, 130}, "OK", [] { check(); }, 52);
}

}  // namespace

bool enabled() { return host::prefs().getInt(kPref, 1) != 0; }
void setEnabled(bool on) { host::prefs().setInt(kPref, on ? 1 : 0); }

void ask(std::function<void()> pass) {
    if (!pass) return;
    if (!enabled()) {
        pass();
        return;
    }
    // The question and the digits typed so far stay; only the action changes.
    if (isOpen()) {
        g->pass = std::move(pass);
        return;
    }
    // Also replaces a leftover Gate whose root object was destroyed by something other than close.
    g = std::make_unique<Gate>();
    g->pass = std::move(pass);
    build();
    engine().log.info("Parental gate: asked");
}

void openOutside(const std::string& url) {
    if (url.empty()) return;
    // The address is copied, since the answer comes long after the caller's string may be gone.
    ask([url] {
        engine().log.info("Leaving the game for " + url);
        if (host::Application* app = host::application()) app->openURL(url);
    });
}

bool isOpen() { return g && g->root; }

void close() {
    if (!g) return;
    if (host::Object* r = g->root.get()) engine().destroy(r);
    // Reset even when the root object is already gone, so that no action stays waiting.
    g.reset();
}

void seedQuestions(uint32_t seed) { questions().seed(seed); }

}  // namespace game::gate
