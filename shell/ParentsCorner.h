#pragma once
// The parents' corner: a small button on the main menu that opens, through
// the grown-ups' gate, a panel of the grown-ups' settings: sound, music, full
// screen, the gate itself, personalised ads (where ads are configured), the
// privacy page, "start again" (after asking once more) and the game's version.
#include <string>
#include <vector>

#include "host/routine/Script.h"

namespace game {

class ParentsCorner : public host::Script {
public:
    // Bound to the corner's button: the gate, then the panel.
    void Open();
    // The panel at once (the gate has been answered).
    static void showPanel();
    static bool panelOpen();
    static void closePanel();

    // Clears the progress (stars, hearts, opened things, achievements, counts of play) and keeps
    // the consent, the grown-ups' settings and what the services remember.
    static void startAgain();
    // The preferences "start again" keeps.
    static const std::vector<std::string>& keptPrefs();

    static void describe(host::ClassInfo<ParentsCorner>& c);
};

}  // namespace game
