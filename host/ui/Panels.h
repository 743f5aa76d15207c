#pragma once
// Building blocks of the full-screen panels the host and the game put over
// everything (the share sheet, toasts, the ad card and banner strip): rect
// objects with a plain image or a centred label, a persistent canvas on top,
// and a modal card whose backdrop takes every tap so the room waits under it.
#include <string>

#include "host/core/Math.h"

namespace host {

class Engine;
class Image;
class Object;
class Text;

namespace panels {

// The look's colours for panels.
constexpr Color kInk{0.290f, 0.231f, 0.322f, 1};
constexpr Color kCream{1.0f, 0.957f, 0.878f, 1};
constexpr Color kSky{0.741f, 0.878f, 0.945f, 1};
constexpr Color kMint{0.561f, 0.890f, 0.753f, 1};
constexpr Color kCoral{1.0f, 0.482f, 0.420f, 1};

// A rect object under `parent` at `pos` (its centre) of `size`.
Object* rect(Engine& e, Object* parent, const std::string& name, Vec2 pos, Vec2 size);
// A rect with a plain image of colour `c`.
Image* panel(Engine& e, Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color c);
// A centred label that lets taps through.
Text* label(Engine& e, Object* parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize, Color c, bool bold);
// A persistent canvas drawn in `order` above the scenes' own.
Object* overlay(Engine& e, const std::string& name, int order);

// A persistent overlay with a full-screen ink backdrop of `backdropAlpha`
// that takes every tap, and a cream card of `cardSize` in the middle.
struct Modal {
    Object* root = nullptr;
    Object* card = nullptr;
};
Modal modal(Engine& e, const std::string& name, int order, float backdropAlpha, Vec2 cardSize);

}  // namespace panels
}  // namespace host
