#pragma once
// The grown-ups' gate: a small sum asked in words ("What is seven plus
// five?"), answered on a number pad. Everything that leaves the game or asks
// for an ad goes through it: store pages, rating, more games, promotions, the
// privacy address, the video prompt. A reader answers in a few seconds; a
// child who cannot read yet cannot. A wrong answer closes the gate without
// showing the right one. On by default; the parents' corner can switch it off,
// and then every such button acts on one tap.
#include <cstdint>
#include <functional>
#include <string>

namespace game::gate {

// The preference that holds the switch (int, 1 on, 0 off; default 1).
inline constexpr const char* kPref = "ParentalGate";

bool enabled();
void setEnabled(bool on);

// Runs `pass` once a grown-up has answered; at once when the gate is off. The
// close button or a wrong answer drops it. Asking while the gate shows replaces
// the waiting action.
void ask(std::function<void()> pass);
// Opens `url` outside the game after the gate. Nothing for an empty address.
void openOutside(const std::string& url);

bool isOpen();
void close();

// The questions come from a source of their own, seeded from the system; a
// scripted run seeds it with its seed so that its questions repeat.
void seedQuestions(uint32_t seed);

}  // namespace game::gate
