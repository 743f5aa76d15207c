/*
 * Builds panel pieces as small object trees. Pictures, labels and buttons start from rect, which
 * creates a placed child under a parent; a button is a picture with a label child and a Button
 * component on the same object. An overlay is the parentless object such pieces hang from.
 */
#include "kit/PanelKit.h"

#include "host/content/AssetCatalog.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "kit/ScriptKit.h"

namespace game::panelkit {

using host::engine;

host::Object* rect(host::Object* parent, const std::string& name, host::Vec2 pos, host::Vec2 size) {
    host::Object* o = engine().createObject(name, parent);
    o->hasRect = true;
    o->localPosition = {pos.x, pos.y, 0};
    o->rectSize = size;
    return o;
}

host::Image* picture(host::Object* parent, const std::string& name, const std::string& sprite, host::Vec2 pos,
                     host::Vec2 size, host::Color tint) {
    host::Image* image = rect(parent, name, pos, size)->add<host::Image>();
    // Without a catalog or a sprite name the image gets no sprite and only its tint is set.
    if (auto* assets = engine().service<host::AssetCatalog>(); assets && !sprite.empty())
        image->sprite = assets->get<host::Sprite>(sprite);
    image->color = tint;
    return image;
}

host::Text* label(host::Object* parent, const std::string& text, host::Vec2 pos, host::Vec2 size, int fontSize,
                  bool bold) {
    host::Text* t = rect(parent, "Text", pos, size)->add<host::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = host::TextAnchor::MiddleCenter;
    t->color = kInk;
    t->bold = bold;
    // The pointer passes through a text to the graphic behind it, so a tap on a button's caption
    // hits the button's picture.
    t->raycastTarget = false;
    return t;
}

host::Button* button(host::Object* parent, const std::string& name, const std::string& sprite, host::Vec2 pos,
                     host::Vec2 size, const std::string& text, std::function<void()> onClick, int fontSize) {
    host::Image* image = picture(parent, name, sprite, pos, size);
    // The caption box is inset from the picture: a key of 150 by 130 gets a box of 126 by 114,
    // raised by 4.
    if (!text.empty()) label(&image->object(), text, {0, 4}, {size.x - 24, size.y - 16}, fontSize);
    host::Button* b = image->object().add<host::Button>();
    // The action is called unchecked, so it must not be empty.
    b->onClick.addListener([onClick = std::move(onClick)] {
        playClick();
        onClick();
    });
    return b;
}

host::Object* overlay(const std::string& name, int order) {
    host::Object* root = engine().createObject(name);
    root->add<host::Canvas>()->order = order;
    // A scene change leaves the panel standing, so whoever opens it must destroy it.
    engine().dontDestroyOnLoad(root);
    host::Image* backdrop = rect(root, "Backdrop", {0, 0}, {1920, 1080})->add<host::Image>();
    backdrop->color = {kInk.r, kInk.g, kInk.b, 0.72f};
    return root;
}

}  // namespace game::panelkit
