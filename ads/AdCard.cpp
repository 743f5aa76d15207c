/*
 * Draws the ad on screen and the banner strip by comparing the wanted state with what is already
 * built. sync() and syncBanner() can be called every frame: they build when something is wanted
 * and absent, and remove what no longer fits. Taps on the card go back to the transport, and the
 * card itself changes only at a later sync(). Pictures arrive asynchronously, so each card or
 * strip owns a token that tells a late answer whether its owner still exists.
 */
#include "ads/AdCard.h"

#include <cmath>
#include <memory>

#include "adclients/AdTransport.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/Web.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Panels.h"
#include "host/ui/RawImage.h"
#include "host/ui/Text.h"

namespace game::adcard {

using namespace host;

using namespace host::panels;

// The Refs are checked before each use, since the scene objects can be destroyed independently of
// this struct. `client` records which transport the card was opened for, and `alive` expires with
// the card, which disarms a picture fetch still under way.
struct Card {
    Ref<Object> root;
    Ref<Text> countdown;
    Ref<Object> close;
    Ref<RawImage> picture;
    const AdTransport* client = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// `top` and `url` keep what the strip was built with, so syncBanner() can tell whether it still
// matches the request.
struct Strip {
    Ref<Object> root;
    Ref<RawImage> picture;
    bool top = false;
    std::string url;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Constructor and destructor are defined here because unique_ptr needs the complete Card and Strip
// to delete them, and the header only declares those types.
State::State() = default;
State::~State() = default;

namespace {

Object* rect(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    return panels::rect(engine(), parent, name, pos, size);
}
Image* panel(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    return panels::panel(engine(), parent, name, pos, size, c);
}
Text* label(Object* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize, Color c) {
    return panels::label(engine(), parent, text, pos, size, fontSize, c, true);
}

std::string absolute(const std::string& creative, const char* base) {
    if (creative.rfind("http://", 0) == 0 || creative.rfind("https://", 0) == 0) return creative;
    if (!base || !*base || creative.empty() || creative[0] != '/') return {};
    std::string b = base;
    size_t scheme = b.find("://");
    size_t path = scheme == std::string::npos ? std::string::npos : b.find('/', scheme + 3);
    return (path == std::string::npos ? b : b.substr(0, path)) + creative;
}

// Fetches `url` into `picture` (shown once it has come) unless the owner is gone.
void fetchInto(const std::string& url, Ref<RawImage> picture, std::weak_ptr<bool> alive) {
    WebClient* web = engine().service<WebClient>();
    // Without a web client or an address the picture simply stays transparent; the card and its
    // close control work regardless.
    if (!web || url.empty()) return;
    web->getTexture(url, [alive, picture](std::shared_ptr<Texture> t, const WebResponse&) mutable {
        // Two separate checks are needed: the token covers the card or strip that asked, and the
        // Ref below covers the image object itself.
        if (alive.expired() || !t) return;
        if (RawImage* p = picture.get()) {
            p->texture = t;
            p->color = {1, 1, 1, 1};
        }
    });
}

// The transport must have an ad showing, which sync() checks first. The buttons keep the raw
// transport pointer, so it has to outlive the card.
void open(std::unique_ptr<Card>& g, AdTransport* c, const char* base) {
    g = std::make_unique<Card>();
    g->client = c;
    const auto& s = *c->showing();
    // The backdrop takes every tap: the room waits under the card.
    Modal m = modal(engine(), "AdCard", 31000, 0.92f, {1500, 900});
    g->root.reset(m.root);
    Object* card = m.card;
    panel(card, "Frame", {0, 40}, {1320, 740}, kInk);
    panel(card, "Sky", {0, 40}, {1296, 716}, kSky)->raycastTarget = false;
    Object* creative = rect(card, "Creative", {0, 40}, {1296, 716});
    RawImage* pic = creative->add<RawImage>();
    pic->color = {1, 1, 1, 0};  // shown once the creative has come
    g->picture.reset(pic);
    // A tap on the picture is the ad's click: the network hears it, the card stays.
    creative->add<Button>()->onClick.addListener([c] { c->click(); });
    label(card, s.format == AdFormat::Rewarded ? "A little video" : "A short break", {0, -395}, {1200, 80}, 44, kInk);
    // Other formats leave the countdown Ref empty, and sync() then skips the text.
    if (s.format == AdFormat::Rewarded) {
        Object* badge = &panel(card, "Countdown", {-560, 330}, {140, 110}, kCream)->object();
        g->countdown.reset(label(badge, "", {0, 0}, {130, 100}, 60, kInk));
    }
    Object* close = &panel(card, "Close", {680, 380}, {120, 120}, kCoral)->object();
    label(close, "X", {0, 0}, {110, 110}, 64, kCream);
    close->add<Button>()->onClick.addListener([c] { c->closeNow(); });
    // Hidden until sync() sees closeVisible, so the control appears only when the transport will
    // honour closeNow().
    close->setActive(false);
    g->close.reset(close);
    fetchInto(absolute(s.fill.creative, base), g->picture, g->alive);
}

void closeCard(std::unique_ptr<Card>& g) {
    if (!g) return;
    // The root may already have been destroyed with its scene; the struct is released either way,
    // which expires `alive`.
    if (Object* r = g->root.get()) engine().destroy(r);
    g.reset();
}

void destroyStrip(std::unique_ptr<Strip>& strip) {
    if (!strip) return;
    if (Object* r = strip->root.get()) engine().destroy(r);
    strip.reset();
}

}  // namespace

void sync(State& state, AdTransport* onScreen, const char* serverBase) {
    std::unique_ptr<Card>& g = state.card;
    // A lost root counts as no card, so the ad gets a fresh one below while it is still showing.
    // The caller passes null once an ad is over, as that is what takes its card down.
    if (g && (!onScreen || onScreen != g->client || !g->root)) closeCard(g);
    if (!onScreen || !onScreen->showing()) return;
    if (!g) open(g, onScreen, serverBase);
    const auto& s = *onScreen->showing();
    // Rounded up so that 0 appears only at the end: a length of 15 with 14.5 elapsed shows 1. The
    // lower bound keeps an overrun at 0.
    if (Text* t = g->countdown.get())
        t->text = std::to_string(int(std::ceil(std::max(0.0, s.fill.length - s.elapsed))));
    if (Object* c = g->close.get(); c && s.closeVisible && !c->activeSelf()) c->setActive(true);
}

void syncBanner(State& state, const Banner& want) {
    std::unique_ptr<Strip>& strip = state.strip;
    std::string url = want.showing ? absolute(want.creative, want.server.c_str()) : std::string{};
    // Edge and address are fixed when a strip is built, so a change in either one means a rebuild.
    if (strip && (!want.showing || want.top != strip->top || url != strip->url || !strip->root)) destroyStrip(strip);
    // A strip that still matches is kept, so its picture is fetched once and not at every call.
    if (!want.showing || strip) return;
    strip = std::make_unique<Strip>();
    strip->top = want.top;
    // Stored even when empty: the next call then finds the same address and keeps the strip with
    // its text label.
    strip->url = url;
    Object* root = overlay(engine(), "AdBanner", 30000);
    // 728 x 90 in the middle of the edge: the buttons live in the corners (at most 300 from each side).
    float y = want.top ? 540 - 55 : -540 + 55;
    Image* frame = panel(root, "Strip", {0, y}, {740, 100}, kInk);
    frame->raycastTarget = false;
    Image* inner = panel(&frame->object(), "Inner", {0, 0}, {728, 88}, kSky);
    inner->raycastTarget = false;
    label(&frame->object(), "a small ad", {0, 0}, {700, 80}, 36, kInk);  // until the picture comes
    RawImage* pic = rect(&frame->object(), "Creative", {0, 0}, {728, 88})->add<RawImage>();
    pic->raycastTarget = false;
    pic->color = {1, 1, 1, 0};  // shown once the creative has come
    strip->picture.reset(pic);
    strip->root.reset(root);
    fetchInto(url, strip->picture, strip->alive);
}

bool bannerPictureShown(const State& state) {
    RawImage* p = state.strip ? state.strip->picture.get() : nullptr;
    // The image starts without a texture and with alpha 0; fetchInto() sets both together when the
    // picture arrives.
    return p && p->texture && p->color.a > 0;
}

void reset(State& state) {
    // Either part may be absent, in which case its helper returns at once.
    destroyStrip(state.strip);
    closeCard(state.card);
}

}  // namespace game::adcard
