#pragma once

#include "../host.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace petarda {

struct World;

// A headless host for tests: holds the keys a test presses and records everything the world
// asked of the program, in order.
class RecordingHost : public WorldHost {
public:
    struct Sound {
        SoundId id;
        int x;
        bool operator==(const Sound&) const = default;
    };
    struct Stop {
        SoundId id;
        bool rewind;
        bool operator==(const Stop&) const = default;
    };

    // Installs itself as the host of the current world for its lifetime.
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Holds or releases a key (virtual-key code).
    void setKey(std::uint8_t virtualKey, bool down) { keys[virtualKey] = down; }
    void releaseAllKeys() { keys.fill(false); }

    // Everything recorded so far, and a way to forget it.
    void clear();
    // How many times sound `id` was asked for.
    int soundCount(SoundId id) const;

    std::vector<Sound> sounds;
    std::vector<Stop> stops;
    std::vector<std::string> tunes; // paths, and "next" for each playNextGameTune
    int stopAllCount = 0;
    int stopMusicCount = 0;
    int saveCount = 0;
    int transitionCount = 0;
    std::array<bool, 256> keys{};

    void playSound(SoundId id, int x) override { sounds.push_back({id, x}); }
    void stopBuffer(SoundId id, bool rewind) override { stops.push_back({id, rewind}); }
    void stopAllSounds() override { ++stopAllCount; }
    void playTune(const char* path) override { tunes.emplace_back(path ? path : ""); }
    void playNextGameTune() override { tunes.emplace_back("next"); }
    void stopMusic() override { ++stopMusicCount; }
    void saveGame() override { ++saveCount; }
    void levelTransition() override { ++transitionCount; }
    bool isKeyDown(std::uint8_t virtualKey) override { return keys[virtualKey]; }

private:
    World* world_; // the world it is the host of
};

} // namespace petarda
