/*
 * Hooks a test host into the current world for its lifetime and counts or lists what the world
 * asks of it. The destructor unhooks it only while it is still the world's host.
 */
#include "recording_host.h"

#include "../world.h"

#include <algorithm>

namespace petarda {

RecordingHost::RecordingHost() : world_(&world()) {
    world_->host = this;
}

RecordingHost::~RecordingHost() {
    if (world_->host == this) world_->host = nullptr;
}

void RecordingHost::clear() {
    sounds.clear();
    stops.clear();
    tunes.clear();
    stopAllCount = 0;
    stopMusicCount = 0;
    saveCount = 0;
    transitionCount = 0;
}

int RecordingHost::soundCount(SoundId id) const {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [id](const Sound& s) { return s.id == id; }));
}

} // namespace petarda
