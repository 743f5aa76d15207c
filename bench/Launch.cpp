/*
 * Boots a whole game for a benchmark and opens its window on request, turning a failure into a
 * line on stderr and a null or false result.
 */
#include "bench/Launch.h"

#include <cstdio>

namespace bench {

std::unique_ptr<Launched> launchGame(const char* name, bool headless, const std::string& content) {
    auto l = std::make_unique<Launched>();
    app::Options o;
    o.headless = headless;
    o.echoLog = false;
    o.dataDir = l->data.path();
    if (!content.empty()) o.contentDir = content;
    l->game = std::make_unique<app::Game>(o);
    std::string error;
    // boot runs only once bootServices has succeeded, and both report through the same error
    // string.
    if (!l->game->bootServices(error) || !l->game->boot(error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return nullptr;
    }
    return l;
}

bool openWindow(const char* name, app::Window& window, app::Game& game) {
    std::string error;
    if (window.open(game, error)) return true;
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return false;
}

}  // namespace bench
