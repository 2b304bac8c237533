#pragma once
// The main window's options for the tools that drive it without a person: the libraries
// from one folder, the settings and champions in another (so a player's own files stay
// alone), a player named "Player" chosen at start, messages on standard error and the deals
// drawn from `random`.

#include "mainform.h"

#include <filesystem>
#include <functional>

namespace durak {

TForm1::Options ToolOptions(const std::filesystem::path& libs, const std::filesystem::path& files,
                            std::function<int(int)> random);

} // namespace durak
