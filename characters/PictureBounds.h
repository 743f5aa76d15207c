#pragma once
// The picture the main camera shows, and keeping things inside it: what a
// child carries or lets go stays where the child can see and reach it. The
// picture's edges are the rooms' walls.
#include "host/core/Math.h"

namespace host {
class Object;
}

namespace game {

// The picture in world units.
host::Rect pictureRect();
// What is drawn of an object: its own rect joined with those of its shown images.
host::Rect drawnExtent(const host::Object& o);
// What is drawn of it joined with its own box collider.
host::Rect extent(const host::Object& o);
// Moves the object by the least amount that brings its whole extent inside
// the picture (centred where it is larger than the picture).
void keepInPicture(host::Object& o);

}  // namespace game
