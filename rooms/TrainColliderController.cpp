/*
 * Decides whether a piece that enters this slot belongs there and, if so, shows its picture and
 * puts the piece back. onTriggerEnter asks match, which picks a table by the slot's object name
 * and checks the piece's tag and name. The indexes it returns then point into the lists filled in
 * the scene. A piece that does not fit changes nothing.
 */
#include "rooms/TrainColliderController.h"

#include <stdexcept>
#include <string>

#include "characters/DragAndDropOrlo.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"

namespace game {

namespace {

// picture indexes Engine or Boxes, depending on the table; position indexes the one positions list
// that both tables share.
struct Row {
    std::string_view piece;
    int picture;
    int position;
};

constexpr Row kEngines[] = {{"ToyTrain", 2, 0}, {"ToyTrain2", 1, 1}, {"ToyTrain3", 0, 2}};
// Center3 and End3 share a picture and a point. To serve every row of the two tables, Engine needs
// at least 3 entries, Boxes 7 and positions 9.
constexpr Row kCarriages[] = {{"Center3", 0, 5},      {"End3", 0, 5},      {"End2", 4, 8},   {"End1", 6, 7},
                              {"CenterYellow", 3, 4}, {"CenterRed", 5, 3}, {"Center1", 6, 6}};

bool lookUp(std::span<const Row> rows, std::string_view piece, bool engine, TrainColliderController::Match& out) {
    for (const Row& r : rows)
        if (r.piece == piece) {
            out = {engine, r.picture, r.position};
            return true;
        }
    return false;
}

template <class T>
const T& at(const std::vector<T>& list, int index, const char* what) {
    if (index < 0 || index >= int(list.size()))
        throw std::out_of_range(std::string("Index was out of range: ") + what + "[" + std::to_string(index) + "]");
    return list[size_t(index)];
}

}  // namespace

bool TrainColliderController::match(std::string_view slot, std::string_view tag, std::string_view piece, Match& out) {
    if (slot == "Enginr") return tag == "Engine" && lookUp(kEngines, piece, true, out);
    // The three carriage slots take the same pieces: End1 tagged TrainBox gives picture 6 and
    // point 7 on any of them, but fails on Enginr by its tag.
    if (slot == "Boggi1" || slot == "Boggi2" || slot == "Boggi3")
        return tag == "TrainBox" && lookUp(kCarriages, piece, false, out);
    return false;
}

void TrainColliderController::onTriggerEnter(host::Collider2D& other) {
    host::Object& piece = other.object();
    Match m{};
    if (!match(object().name, piece.tag, piece.name, m)) return;
    // Both lookups come before the first change, so an index error leaves slot and piece as they
    // were.
    const auto& picture = m.engine ? at(Engine, m.picture, "Engine") : at(Boxes, m.picture, "Boxes");
    host::Vec2 home = at(positions, m.position, "positions");
    if (auto* image = object().get<host::Image>()) image->sprite = picture;
    DragAndDropOrlo::letGo(piece);
    other.isTrigger = false;
    piece.localPosition = {home.x, home.y, 0};
}

void TrainColliderController::describe(host::ClassInfo<TrainColliderController>& c) {
    c.field("Engine", &TrainColliderController::Engine)
        .field("Boxes", &TrainColliderController::Boxes)
        .field("positions", &TrainColliderController::positions);
}

}  // namespace game
