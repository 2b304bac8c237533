#pragma once
// The main window's options for the tools that drive it without a person: the libraries
// from one folder, the settings and champions in another (so a player's own files stay
// alone), a player named "Player" chosen at start, messages on standard error and the deals
// drawn from `random`.

#include "mainform.h"

#include <filesystem>
#include <functional>
#include <random>

namespace durak {

TForm1::Options ToolOptions(const std::filesystem::path& libs, const std::filesystem::path& files,
                            std::function<int(int)> random);

// Plays the person's side of the running game by mouse clicks, as a careless player would:
// mostly a legal card of the hand at random, otherwise a shown round button. Stops when the
// game is decided, when `stop` says so after a move, or after 400 moves.
void PlayScripted(TForm1& form, std::mt19937& rng, const std::function<bool()>& stop);

// How many of the computer's cards lie on the table.
int CardsOnTable(const TForm1& form);

} // namespace durak
