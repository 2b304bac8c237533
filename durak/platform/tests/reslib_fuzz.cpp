// Feeds arbitrary bytes to the resource library reader as a library file and asks for what
// the game asks for. Any crash, hang, leak or undefined behaviour is a fault.

#include "reslib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto lib = durak::platform::ResLib::fromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!lib) return 0;
    for (const char* name : {"BK1", "bk2", "6S", "C4", "DT1", "DT7", "PBG", "#2", "SND1", "snd2"}) {
        lib->hasBitmap(name);
        lib->loadBitmap(name);
        lib->loadWave(name);
    }
    for (unsigned id : {0u, 1u, 2u, 15u, 16u, 17u, 206u, 301u, 65535u}) {
        lib->loadString(id);
        lib->loadStringUtf8(id, 1000);
    }
    return 0;
}
