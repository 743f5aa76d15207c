/*
 * Builds a world in which box objects report their contacts and pointer events as text. The engine
 * calls the Recorder on the receiving object, which adds a line or a count to one journal shared
 * by the whole program, and tests read that journal after running frames. Constructing a
 * PhysicsWorld empties the journal, so use one world at a time and read its results before making
 * the next.
 */
#pragma once
// A test world with the physics system, and a script that writes the contact
// and pointer moments it receives to a shared journal.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/physics/PhysicsSystem.h"
#include "host/testing/World.h"

namespace phys {

// Enter, exit and pointer moments are kept in the order they came, since tests compare that order.
// Stay moments repeat while a contact lasts, so they are only counted.
struct Journal {
    std::vector<std::string> lines;    // "Receiver Moment Other"
    std::map<std::string, int> stays;  // "Receiver Moment Other" -> count
    void clear() {
        lines.clear();
        stays.clear();
    }
    // Matches whole lines only and does not look at the stay counts.
    bool has(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

inline Journal& journal() {
    static Journal j;
    return j;
}

class Recorder : public host::Script {
public:
    void onTriggerEnter(host::Collider2D& o) override { line("TriggerEnter", o); }
    void onTriggerStay(host::Collider2D& o) override { stay("TriggerStay", o); }
    void onTriggerExit(host::Collider2D& o) override { line("TriggerExit", o); }
    void onCollisionEnter(const host::Collision2D& c) override {
        line("CollisionEnter", *c.collider);
        lastCollision = c;
    }
    void onCollisionStay(const host::Collision2D& c) override { stay("CollisionStay", *c.collider); }
    void onCollisionExit(const host::Collision2D& c) override { line("CollisionExit", *c.collider); }
    // Pointer moments involve no second object, so their lines have two words, as in "Over Down".
    void onPointerDown(const host::PointerEvent&) override { journal().lines.push_back(object().name + " Down"); }
    void onPointerDrag(const host::PointerEvent& e) override {
        journal().lines.push_back(object().name + " Drag");
        lastDelta = e.delta;
    }
    void onPointerUp(const host::PointerEvent&) override { journal().lines.push_back(object().name + " Up"); }
    void onPointerClick(const host::PointerEvent&) override { journal().lines.push_back(object().name + " Click"); }

    host::Collision2D lastCollision;
    host::Vec2 lastDelta;

private:
    void line(const char* moment, host::Collider2D& o) {
        journal().lines.push_back(object().name + " " + moment + " " + o.object().name);
    }
    void stay(const char* moment, host::Collider2D& o) {
        // A new key starts at zero, so the first stay makes it 1.
        ++journal().stays[object().name + " " + moment + " " + o.object().name];
    }
};

enum class Body { None, Dynamic, Kinematic, Static };

struct PhysicsWorld {
    host::testing::World w;
    host::PhysicsSystem* physics = nullptr;

    PhysicsWorld() {
        host::registerPhysicsClasses(w.engine.registry());
        w.registerClass<Recorder>("Recorder");
        physics = w.engine.system<host::PhysicsSystem>();
        if (!physics) physics = w.engine.addSystem(std::make_unique<host::PhysicsSystem>(w.engine));
        journal().clear();
    }

    // A box collider object; `body` None makes a static collider without a Rigidbody2D.
    host::Object* box(const std::string& name, host::Vec2 pos, host::Vec2 size, Body body, bool trigger,
                      host::Object* parent = nullptr) {
        host::Object* o = w.create(name, parent);
        // `pos` is a world place in both branches: under a parent the setter works out the local
        // position, while for a root object local and world are the same.
        if (parent)
            o->setPosition(host::Vec3(pos));
        else
            o->localPosition = host::Vec3(pos);
        if (body != Body::None) {
            auto* rb = o->add<host::Rigidbody2D>();
            rb->bodyType = body == Body::Dynamic     ? host::RigidbodyType2D::Dynamic
                           : body == Body::Kinematic ? host::RigidbodyType2D::Kinematic
                                                     : host::RigidbodyType2D::Static;
        }
        auto* c = o->add<host::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        o->add<Recorder>();
        return o;
    }

    // Runs frames until `n` more physics steps have run.
    void steps(int n) {
        // A frame need not run exactly one physics step, so the step counter decides when to stop,
        // not the number of frames. With 7 steps done and `n` 3, the loop ends once the counter
        // reaches 10.
        long target = physics->stepCount() + n;
        while (physics->stepCount() < target) w.step();
    }
};

// The object must have the component, as the result of the lookup is dereferenced at once.
inline host::Rigidbody2D& rb(host::Object* o) { return *o->get<host::Rigidbody2D>(); }
inline host::BoxCollider2D& col(host::Object* o) { return *o->get<host::BoxCollider2D>(); }

}  // namespace phys
