#pragma once
// Building blocks of the grown-ups' panels made at run time (the gate, the
// parents' corner, the privacy page): rects, pictures from the content, texts
// and buttons in the house look. Sizes are reference pixels of 1920x1080.
#include <functional>
#include <string>

#include "host/core/Math.h"

namespace host {
class Image;
class Object;
class Text;
class Button;
}  // namespace host

namespace game::panelkit {

inline constexpr host::Color kInk{0.290f, 0.231f, 0.322f, 1};

host::Object* rect(host::Object* parent, const std::string& name, host::Vec2 pos, host::Vec2 size);
// A picture of the content ("art/ui/pill_mint.png"); a plain rectangle of `tint` when it is missing.
host::Image* picture(host::Object* parent, const std::string& name, const std::string& sprite, host::Vec2 pos,
                     host::Vec2 size, host::Color tint = {1, 1, 1, 1});
host::Text* label(host::Object* parent, const std::string& text, host::Vec2 pos, host::Vec2 size, int fontSize,
                  bool bold = true);
// A picture that runs `onClick` when tapped, with `text` on it (none: no text).
host::Button* button(host::Object* parent, const std::string& name, const std::string& sprite, host::Vec2 pos,
                     host::Vec2 size, const std::string& text, std::function<void()> onClick, int fontSize = 44);
// A root object with a canvas drawn above the game at `order`, kept across scene loads, with a
// full-screen dimmed backdrop that takes every tap meant for what lies under it.
host::Object* overlay(const std::string& name, int order);

}  // namespace game::panelkit
