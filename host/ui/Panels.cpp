/*
 * Builds small UI trees out of engine objects. Everything with a size starts in rect, which panel
 * and label extend with one graphic each; modal combines an overlay canvas with two panels.
 */
#include "host/ui/Panels.h"

#include "host/core/Engine.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace host::panels {

Object* rect(Engine& e, Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = e.createObject(name, parent);
    // ScrollRect counts only objects with this flag towards its content's extent.
    o->hasRect = true;
    o->localPosition = {pos.x, pos.y, 0};
    o->rectSize = size;
    return o;
}

Image* panel(Engine& e, Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Image* i = rect(e, parent, name, pos, size)->add<Image>();
    i->color = c;
    return i;
}

Text* label(Engine& e, Object* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize, Color c, bool bold) {
    Text* t = rect(e, parent, "Text", pos, size)->add<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = c;
    t->bold = bold;
    // UiSystem's raycast skips the label, so a tap on it lands on whatever graphic lies behind,
    // such as a button's image.
    t->raycastTarget = false;
    return t;
}

Object* overlay(Engine& e, const std::string& name, int order) {
    Object* root = e.createObject(name);
    root->add<Canvas>()->order = order;
    e.dontDestroyOnLoad(root);
    return root;
}

Modal modal(Engine& e, const std::string& name, int order, float backdropAlpha, Vec2 cardSize) {
    Modal m;
    m.root = overlay(e, name, order);
    // The image keeps raycastTarget at its default of true, which is what lets the backdrop catch
    // taps.
    panel(e, m.root, "Backdrop", {0, 0}, {1920, 1080}, {kInk.r, kInk.g, kInk.b, backdropAlpha});
    m.card = &panel(e, m.root, "Card", {0, 0}, cardSize, kCream)->object();
    return m;
}

}  // namespace host::panels
