#include "shell/SceneButtons.h"

namespace game {

namespace {
// Turns off the button on `o` and puts the object back at its parent's origin.
void resetItem(host::Object& o) {
    if (host::Component* b = o.getByClassName("Button")) b->setEnabled(false);
    o.localPosition = {0, 0, 0};
}
}  // namespace

void taptochangescene::Ontaptochangescene(int index) { engine().scenes().loadScene(index); }
void taptochangescene::reset_item() { resetItem(object()); }

void taptochangescene::describe(host::ClassInfo<taptochangescene>& c) {
    c.method("Ontaptochangescene", &taptochangescene::Ontaptochangescene)
        .method("reset_item", &taptochangescene::reset_item);
}

void reloadscene::reload() { engine().scenes().loadScene(engine().scenes().lastLoadedIndex()); }
void reloadscene::reset_item() { resetItem(object()); }

void reloadscene::describe(host::ClassInfo<reloadscene>& c) {
    c.method("reload", &reloadscene::reload).method("reset_item", &reloadscene::reset_item);
}

}  // namespace game
