// The game's four tunes, composed here for General MIDI: the menu tune and three tunes for
// play. Each is built from sections of four-bar phrases over a chord progression, with a
// lead, a harmony part, a bass and drums, and ends on its home chord after a cadence so that
// it can start again.
#pragma once

#include "midifile.h"

#include <string>
#include <vector>

namespace pdata {

struct Tune {
    std::string name; // file name under MIDI/
    MidiSong song;
};

std::vector<Tune> makeTunes();

} // namespace pdata
