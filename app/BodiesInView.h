#pragma once
// The `expect bodies-in-view` check of the scenario runner: every body that
// falls under gravity has its centre inside the picture, and one at rest lies
// wholly inside it (a character with its rect and every image it shows, an
// item with its solid shape): nothing fell out of the room, rests in a wall or
// stands with its head out of the picture.
#include <string>

namespace host {
class Engine;
}

namespace app {

// Empty when every such body is in view; otherwise what was seen, for the
// failure message.
std::string bodyOutOfView(host::Engine& engine);

}  // namespace app
