#include "ads/AdCard.h"

#include <cmath>
#include <memory>

#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/services/AdClient.h"
#include "host/services/Web.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RawImage.h"
#include "host/ui/Text.h"

namespace game::adcard {

using namespace host;

namespace {

constexpr Color kInk{0.290f, 0.231f, 0.322f, 1};
constexpr Color kCream{1.0f, 0.957f, 0.878f, 1};
constexpr Color kSky{0.741f, 0.878f, 0.945f, 1};
constexpr Color kCoral{1.0f, 0.482f, 0.420f, 1};

struct Card {
    Ref<Object> root;
    Ref<Text> countdown;
    Ref<Object> close;
    Ref<RawImage> picture;
    const AdClient* client = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
std::unique_ptr<Card> g;
Ref<Object> banner;
bool bannerTop = false;

Object* rect(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = engine().createObject(name, parent);
    o->hasRect = true;
    o->localPosition = {pos.x, pos.y, 0};
    o->rectSize = size;
    return o;
}

Image* panel(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Image* i = rect(parent, name, pos, size)->add<Image>();
    i->color = c;
    return i;
}

Text* label(Object* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize, Color c) {
    Text* t = rect(parent, "Text", pos, size)->add<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = c;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

std::string absolute(const std::string& creative, const char* base) {
    if (creative.rfind("http://", 0) == 0 || creative.rfind("https://", 0) == 0) return creative;
    if (!base || !*base || creative.empty() || creative[0] != '/') return {};
    std::string b = base;
    size_t scheme = b.find("://");
    size_t path = scheme == std::string::npos ? std::string::npos : b.find('/', scheme + 3);
    return (path == std::string::npos ? b : b.substr(0, path)) + creative;
}

void open(AdClient* c, const char* base) {
    g = std::make_unique<Card>();
    g->client = c;
    const auto& s = *c->showing();
    Object* root = engine().createObject("AdCard");
    root->add<Canvas>()->order = 31000;
    engine().dontDestroyOnLoad(root);
    g->root.reset(root);
    // The backdrop takes every tap: the room waits under the card.
    panel(root, "Backdrop", {0, 0}, {1920, 1080}, {kInk.r, kInk.g, kInk.b, 0.92f});
    Object* card = &panel(root, "Card", {0, 0}, {1500, 900}, kCream)->object();
    panel(card, "Frame", {0, 40}, {1320, 740}, kInk);
    panel(card, "Sky", {0, 40}, {1296, 716}, kSky)->raycastTarget = false;
    RawImage* pic = rect(card, "Creative", {0, 40}, {1296, 716})->add<RawImage>();
    pic->raycastTarget = false;
    pic->color = {1, 1, 1, 0};  // shown once the creative has come
    g->picture.reset(pic);
    label(card, s.format == AdFormat::Rewarded ? "A little video" : "A short break", {0, -395}, {1200, 80}, 44, kInk);
    if (s.format == AdFormat::Rewarded) {
        Object* badge = &panel(card, "Countdown", {-560, 330}, {140, 110}, kCream)->object();
        g->countdown.reset(label(badge, "", {0, 0}, {130, 100}, 60, kInk));
    }
    Object* close = &panel(card, "Close", {680, 380}, {120, 120}, kCoral)->object();
    label(close, "X", {0, 0}, {110, 110}, 64, kCream);
    close->add<Button>()->onClick.addListener([c] { c->closeNow(); });
    close->setActive(false);
    g->close.reset(close);
    std::string url = absolute(s.fill.creative, base);
    if (WebClient* web = engine().service<WebClient>(); web && !url.empty()) {
        std::weak_ptr<bool> alive = g->alive;
        web->getTexture(url, [alive](std::shared_ptr<Texture> t, const WebResponse&) {
            if (alive.expired() || !g || !t) return;
            if (RawImage* p = g->picture.get()) {
                p->texture = t;
                p->color = {1, 1, 1, 1};
            }
        });
    }
}

void closeCard() {
    if (!g) return;
    if (Object* r = g->root.get()) engine().destroy(r);
    g.reset();
}

}  // namespace

void sync(AdClient* onScreen, const char* serverBase) {
    if (g && (!onScreen || onScreen != g->client || !g->root)) closeCard();
    if (!onScreen || !onScreen->showing()) return;
    if (!g) open(onScreen, serverBase);
    const auto& s = *onScreen->showing();
    if (Text* t = g->countdown.get())
        t->text = std::to_string(int(std::ceil(std::max(0.0, s.fill.length - s.elapsed))));
    if (Object* c = g->close.get(); c && s.closeVisible && !c->activeSelf()) c->setActive(true);
}

void syncBanner(bool showing, bool top) {
    Object* b = banner.get();
    if (b && (!showing || top != bannerTop)) {
        engine().destroy(b);
        banner.reset();
        b = nullptr;
    }
    if (!showing || b) return;
    bannerTop = top;
    Object* root = engine().createObject("AdBanner");
    root->add<Canvas>()->order = 30000;
    engine().dontDestroyOnLoad(root);
    // 728 x 90 in the middle of the edge: the buttons live in the corners (at most 300 from each side).
    float y = top ? 540 - 55 : -540 + 55;
    Image* strip = panel(root, "Strip", {0, y}, {740, 100}, kInk);
    strip->raycastTarget = false;
    Image* inner = panel(&strip->object(), "Inner", {0, 0}, {728, 88}, kSky);
    inner->raycastTarget = false;
    label(&strip->object(), "a small ad", {0, 0}, {700, 80}, 36, kInk);
    banner.reset(root);
}

void reset() {
    if (Object* b = banner.get()) engine().destroy(b);
    banner.reset();
    closeCard();
}

}  // namespace game::adcard
