/*
 * On each update, works out the pose that each character found should show and swaps the picture
 * of its first child to match. poseFor decides, pictureFor finds the sprite, and apply does the
 * swap and keeps in posed_ what it needs to undo it: the standing sprite and the dress it hid. A
 * character has at most one entry in posed_, and having none means it shows its own picture.
 */
#include "rooms/WaterPoses.h"

#include <algorithm>

#include "characters/PlayerSittingController.h"
#include "host/ui/Image.h"

namespace game {

std::string WaterPoses::poseFor(const PlayerSittingController& character) const {
    if (character.inPanel || character.isCarried() || character.TempChair.get() || character.isSleeping) return {};
    const host::Object& o = character.object();
    if (!o.activeInHierarchy()) return {};
    // Riders are tried before `everywhere`, and the first match wins. A rider with no pose at its
    // index is ignored.
    for (size_t i = 0; i < riders.size() && i < riderPoses.size(); ++i)
        if (const host::Object* r = riders[i].get(); r && o.parent() && o.parent()->isChildOf(r)) return riderPoses[i];
    return everywhere ? pose : std::string();
}

// Gives null for a path without the "_stand." mark, which is why apply puts the standing sprite
// back before it asks for another pose.
host::AssetRef<host::Sprite> WaterPoses::pictureFor(const std::string& standPath, const std::string& p) const {
    const std::string mark = "_stand.";
    size_t at = standPath.rfind(mark);
    if (at == std::string::npos) return nullptr;
    std::string wanted = standPath.substr(0, at) + "_" + p + "." + standPath.substr(at + mark.size());
    for (const auto& s : poses)
        if (s && s->path == wanted) return s;
    return nullptr;
}

void WaterPoses::apply(host::Object& character, const std::string& p) {
    host::Object* standPose = character.child(0);
    host::Image* picture = standPose ? standPose->get<host::Image>() : nullptr;
    if (!picture) return;
    auto it =
        std::find_if(posed_.begin(), posed_.end(), [&](const Posed& e) { return e.character.get() == &character; });
    if (it != posed_.end()) {
        // Runs on each update, so an unchanged pose must leave the picture and the dress alone.
        if (it->pose == p) return;
        // Back to its own picture first; a new pose starts from there.
        picture->sprite = it->stand;
        if (host::Object* dress = it->hiddenDress.get()) dress->setActive(true);
        posed_.erase(it);
    }
    if (p.empty() || !picture->sprite) return;
    host::AssetRef<host::Sprite> posePicture = pictureFor(picture->sprite->path, p);
    if (!posePicture) return;
    Posed e;
    e.character.reset(&character);
    e.stand = picture->sprite;
    e.pose = p;
    // Only a dress that was showing is hidden and remembered, so one that was already off stays
    // off when the pose ends.
    if (host::Object* dress = standPose->find("Dress"); dress && dress->activeSelf()) {
        dress->setActive(false);
        e.hiddenDress.reset(dress);
    }
    picture->sprite = posePicture;
    posed_.push_back(std::move(e));
}

void WaterPoses::onUpdate() {
    // Characters that went away (destroyed) need nothing back.
    std::erase_if(posed_, [](const Posed& e) { return !e.character.get(); });
    std::vector<host::Object*> seen;
    for (PlayerSittingController* c : engine().findObjectsOfType<PlayerSittingController>()) {
        apply(c->object(), poseFor(*c));
        seen.push_back(&c->object());
    }
    // A posed character that is no longer active (put back into a closed panel)
    // gets its own picture back too.
    std::vector<host::Object*> gone;
    for (const Posed& e : posed_)
        if (std::find(seen.begin(), seen.end(), e.character.get()) == seen.end()) gone.push_back(e.character.get());
    // apply erases from posed_, so it has to run here and not inside the loop over posed_ above.
    for (host::Object* o : gone) apply(*o, {});
}

void WaterPoses::describe(host::ClassInfo<WaterPoses>& c) {
    c.field("poses", &WaterPoses::poses)
        .field("everywhere", &WaterPoses::everywhere)
        .field("pose", &WaterPoses::pose)
        .field("riders", &WaterPoses::riders)
        .field("riderPoses", &WaterPoses::riderPoses);
}

}  // namespace game
