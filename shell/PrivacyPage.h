#pragma once
// The game's own privacy page (content/privacy.json): what this copy keeps on
// the computer and what it sends, told from the services settings it runs
// with, in a scrolling panel. With a privacy address configured, that page
// opens in the browser instead, through the grown-ups' gate.
#include <string>
#include <vector>

namespace game::privacy {

// The privacy address when one is configured (through the gate), else the page in the game.
void showPolicy();
// The page in the game.
void show();
bool isOpen();
void close();

// The page for the running services settings: what is kept, then what is sent (nothing, or
// one line per configured service). Paragraph objects carry `name`.
struct Paragraph {
    std::string name, text;
    bool heading = false;
};
std::vector<Paragraph> pageParagraphs();
// The page as one text, and the consent panel's text.
std::string pageText();
std::string consentText();
// Whether anything in this copy could use the personalised-ads choice.
bool adsConfigured();

}  // namespace game::privacy
