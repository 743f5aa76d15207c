/*
 * Reacts to clicks on a curtain and a tissue box, and to colliders that enter the splash and the
 * towel rail. The splash keeps its progress in its image's alpha and comes back through a delayed
 * call. The rail changes pictures that belong to the room, reached through WashRoom::_instance,
 * which must be set by then. The describe functions register members by name, and the delayed call
 * uses such a name too.
 */
#include "rooms/WashRoomProps.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"
#include "rewards/AchievementUpdater.h"
#include "rooms/WashRoom.h"

namespace game {

// ----------------------------------------------------------------- curtain ---

void washoom_curtain::opencurtain() {
    // The object and its collider are switched off separately, so closecurtain has to switch both
    // back on.
    need(open, "open").setActive(false);
    need(close, "close").setActive(true);
    host::Object& shower = need(showercollider, "showercollider");
    shower.setActive(false);
    need(shower.get<host::BoxCollider2D>(), "BoxCollider2D of showercollider").setEnabled(false);
}

void washoom_curtain::closecurtain() {
    need(open, "open").setActive(true);
    need(close, "close").setActive(false);
    host::Object& shower = need(showercollider, "showercollider");
    shower.setActive(true);
    need(shower.get<host::BoxCollider2D>(), "BoxCollider2D of showercollider").setEnabled(true);
}

void washoom_curtain::describe(host::ClassInfo<washoom_curtain>& c) {
    c.field("open", &washoom_curtain::open)
        .field("close", &washoom_curtain::close)
        .field("showercollider", &washoom_curtain::showercollider)
        .method("opencurtain", &washoom_curtain::opencurtain)
        .method("closecurtain", &washoom_curtain::closecurtain);
}

// ------------------------------------------------------------------ splash ---

void WaterSplashCollider::onStart() { myImage.reset(object().get<host::Image>()); }

void WaterSplashCollider::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag != "sponge") return;
    host::Image& image = need(myImage, "myImage");
    // Alpha falls from 1 by 0.1 a wipe. Steps of 0.1 need not land exactly on zero, hence the test
    // for above zero.
    if (image.color.a > 0) {
        image.color = host::Color{1, 1, 1, image.color.a - 0.1f};
        return;
    }
    if (AchievementUpdater* updater = AchievementUpdater::Instance.get()) updater->Add("clean", kCleanPoints);
    // With the collider off, more sponge strokes cannot score again before ResetAgain runs. The
    // string below must match the name given in describe.
    need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the splash").setEnabled(false);
    invoke("ResetAgain", 5);
}

void WaterSplashCollider::ResetAgain() {
    need(object().get<host::BoxCollider2D>(), "BoxCollider2D of the splash").setEnabled(true);
    need(myImage, "myImage").color = host::Color{1, 1, 1, 1};
}

void WaterSplashCollider::describe(host::ClassInfo<WaterSplashCollider>& c) {
    c.field("myImage", &WaterSplashCollider::myImage).method("ResetAgain", &WaterSplashCollider::ResetAgain);
}

// ------------------------------------------------------------------- towel ---

void TowelCollider::onTriggerEnter(host::Collider2D& other) {
    host::Object& towel = other.object();
    // Matched by object name, so renaming the towel in the scene would stop it from hanging.
    if (towel.name != "Towel") return;
    towel.setActive(false);
    WashRoom& room = need(WashRoom::_instance, "WashRoom._instance");
    need(room.TowelStand, "TowelStand").setEnabled(true);
    need(room.TowelStandEmpty, "TowelStandEmpty").setEnabled(false);
    if (auto* body = towel.get<host::Rigidbody2D>()) {
        // Stops the fall, so the towel does not drop away with its old speed when it is shown
        // again.
        body->setVelocity({0, 0});
        body->gravityScale = 0;
    }
}

void TowelCollider::describe(host::ClassInfo<TowelCollider>&) {}

// ------------------------------------------------------------------ tissue ---

void TissueController::TissueBoxClicked() {
    // Counts 0 to 4 pass, which makes five tissues; count rises only after one has been placed.
    if (count > 4) return;
    host::Object& place = need(TissueMask, "TissueMask");
    host::Object* tissue = engine().instantiate(need(TissueTemplate, "TissueTemplate"), &place);
    tissue->localPosition = {0, -30, 0};
    if (auto* sound = object().get<host::AudioSource>()) sound->play();
    ++count;
}

void TissueController::describe(host::ClassInfo<TissueController>& c) {
    c.field("TissueTemplate", &TissueController::TissueTemplate)
        .field("TissueMask", &TissueController::TissueMask)
        .field("count", &TissueController::count)
        .method("TissueBoxClicked", &TissueController::TissueBoxClicked);
}

}  // namespace game
