/*
 * Builds the privacy page and the consent wording from privacy.json and from what is configured at
 * the moment of the call. pageParagraphs turns the JSON sections into named paragraphs; pageText
 * joins them into one string, while show lays them out in a scrolling card. consentText picks its
 * sentences by the same tests for ads and analytics. `page` holds the one open panel between show
 * and close, and showPolicy reaches show only when no privacy address is set.
 */
#include "shell/PrivacyPage.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AssignAdIds_QZ.h"
#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/ServicesConfig.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "kit/PanelKit.h"
#include "kit/ParentalGate.h"

namespace game::privacy {

using namespace panelkit;
using host::engine;

namespace {

host::Ref<host::Object> page;

// The texts of content/privacy.json (read when the page or the consent panel is made).
nlohmann::json texts() {
    auto* assets = engine().service<host::AssetCatalog>();
    std::ifstream in(assets ? assets->fullPath("privacy.json") : std::string());
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false, true);
    // Parsing runs with exceptions off and comments allowed, so an unreadable or malformed file
    // gives a discarded value rather than a throw. Falling back to an empty object lets callers
    // use value() and contains(), which need an object.
    if (!parsed.is_object()) {
        engine().log.warning("Privacy page: privacy.json is missing from the content or not a JSON object");
        parsed = nlohmann::json::object();
    }
    return parsed;
}

// A missing key or a value that is not a string reads as empty, so incomplete content leaves gaps
// instead of throwing.
std::string text(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

const host::ServicesConfig* services() { return engine().service<host::ServicesConfig>(); }

// An entry with an empty address does not count; one filled address is enough.
bool analyticsConfigured() {
    const host::ServicesConfig* s = services();
    if (!s) return false;
    for (const auto& [service, address] : s->analytics)
        if (!address.empty()) return true;
    return false;
}

// A section of the page: the first entry is its heading. Paragraph objects are named
// `name` + their number (Stored0 the heading, Stored1 the first paragraph, ...).
void appendSection(std::vector<Paragraph>& out, const nlohmann::json& section, const std::string& name) {
    if (!section.is_array()) return;
    // The number is the position in the array, not a running count: with a non-string second entry
    // the names go Stored0, Stored2. Only a string at position 0 becomes a heading.
    for (size_t i = 0; i < section.size(); ++i)
        if (section[i].is_string()) out.push_back({name + std::to_string(i), section[i].get<std::string>(), i == 0});
}

std::string privacyAddress() {
    // The address on the ads object wins; the services settings are asked only when that one is
    // absent or empty.
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    if (ads && !ads->privacypolicy.empty()) return ads->privacypolicy;
    const host::ServicesConfig* s = services();
    return s ? s->privacyPolicy : std::string();
}

}  // namespace

bool adsConfigured() { return adNetworkConfigured(); }

std::vector<Paragraph> pageParagraphs() {
    const nlohmann::json j = texts();
    const host::ServicesConfig* s = services();
    std::vector<Paragraph> out;
    appendSection(out, j.value("stored", nlohmann::json()), "Stored");
    const nlohmann::json& lines = j.contains("services") ? j["services"] : nlohmann::json();
    std::vector<Paragraph> sends;
    // Lines are gathered apart from `out`, because whether any service is configured decides
    // between the offline and the online section, and that section must come before them.
    auto says = [&](bool configured, const char* key, const char* name) {
        if (configured) sends.push_back({name, "- " + text(lines, key), false});
    };
    says(s && !s->remoteSettings.empty(), "remoteSettings", "SendsSettings");
    says(s && !s->pingTarget.empty(), "ping", "SendsPing");
    says(adsConfigured(), "ads", "SendsAds");
    says(analyticsConfigured(), "analytics", "SendsCounting");
    says(s && !s->promotion.empty(), "promotion", "SendsPromotion");
    says(s && (!s->storePage.empty() || !s->moreGames.empty() || !s->privacyPolicy.empty()), "links", "SendsLinks");
    if (sends.empty()) {
        appendSection(out, j.value("offline", nlohmann::json()), "Sends");
    } else {
        appendSection(out, j.value("online", nlohmann::json()), "Sends");
        out.insert(out.end(), sends.begin(), sends.end());
    }
    return out;
}

std::string pageText() {
    std::string out;
    for (const Paragraph& p : pageParagraphs()) out += (out.empty() ? "" : "\n\n") + p.text;
    return out;
}

std::string consentText() {
    const nlohmann::json c = texts().value("consent", nlohmann::json::object());
    bool ads = adsConfigured(), counting = analyticsConfigured();
    // With neither ads nor analytics the offline text stands alone. With analytics only, the
    // result is "online", "analytics" and "read", joined by spaces; ads bring in their own
    // sentence and end with "choose" instead.
    if (!ads && !counting) return text(c, "offline");
    std::string out = text(c, "online");
    if (ads) out += " " + text(c, "ads");
    if (counting) out += " " + text(c, "analytics");
    return out + " " + text(c, ads ? "choose" : "read");
}

void showPolicy() {
    std::string address = privacyAddress();
    if (!address.empty())
        gate::openOutside(address);
    else
        show();
}

bool isOpen() { return bool(page); }

void close() {
    if (host::Object* p = page.get()) engine().destroy(p);
    page.reset();
}

void show() {
    // A second call while the page is open changes nothing, so `page` never loses track of an open
    // panel.
    if (isOpen()) return;
    host::Object* root = overlay("PrivacyPage", 31800);
    page.reset(root);
    host::Object* card = &picture(root, "Card", "art/shell/panel.png", {0, -10}, {1500, 960})->object();
    std::string title = text(texts(), "title");
    label(card, title.empty() ? "Privacy" : title, {0, 372}, {1100, 110}, 64);
    button(card, "Close", "art/ui/button_close.png", {580, 372}, {168, 80}, "", [] { close(); });

    // The text scrolls inside the card: drag it up and down.
    const host::Vec2 view{1300, 680};
    host::Object* viewport = rect(card, "Viewport", {0, -90}, view);
    viewport->add<host::Image>()->color = {1, 1, 1, 0};  // takes the presses that start a drag
    host::ScrollRect* scroll = viewport->add<host::ScrollRect>();
    scroll->horizontal = false;
    scroll->viewport.reset(viewport);
    host::Object* content = rect(viewport, "Content", {0, 0}, view);
    // Paragraphs top down; each as tall as its text (an estimate where no fonts are loaded).
    std::vector<std::pair<host::Text*, float>> placed;
    float height = 20;
    for (const Paragraph& p : pageParagraphs()) {
        // The extra gap separates sections; a heading that opens the page is still at 20 and gets
        // none.
        if (p.heading && height > 20) height += 24;
        host::Text* t = label(content, p.text, {0, 0}, {view.x - 40, 60}, p.heading ? 44 : 36, p.heading);
        t->object().name = p.name;
        t->alignment = host::TextAnchor::UpperLeft;
        auto drawn = t->texture();
        // The estimate takes 60 characters a line and 48 units a line: 130 characters give 130 /
        // 60 + 1 = 3 lines, so 144.
        float h = drawn ? float(drawn->height) : float(p.text.size() / 60 + 1) * 48;
        t->object().rectSize = {view.x - 40, h};
        placed.emplace_back(t, height);
        height += h + 18;
    }
    // Never shorter than the view, so a short page starts at the top. A height of 1000 in a view
    // of 680 puts the content at y = -160, its top edge at -160 + 500 = 340, half the view.
    height = std::max(height, view.y);
    content->rectSize = {view.x, height};
    content->localPosition = {0, (view.y - height) / 2, 0};  // its top at the viewport's
    // Positions wait for this second pass because they count from the content's centre and need
    // its final height. With height 1000, a paragraph 60 tall at top 20 lands at 500 - 20 - 30 =
    // 450.
    for (auto [t, top] : placed) t->object().localPosition = {0, height / 2 - top - t->object().rectSize.y / 2, 0};
    scroll->content.reset(content);
}

}  // namespace game::privacy
