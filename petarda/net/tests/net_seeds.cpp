// Writes the seed corpus of the network messages' fuzz target: one file of each kind of
// message the game sends.   petarda_net_seeds <folder> packets
#include "packet.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using namespace petarda::net;
    if (argc != 3 || std::string(argv[2]) != "packets") {
        std::fprintf(stderr, "usage: petarda_net_seeds <folder> packets\n");
        return 2;
    }
    Input keys;
    keys.game = 1;
    keys.ack = 40;
    keys.first = 38;
    keys.count = 3;
    keys.masks = {1, 2, 3};
    keys.hashFrame = 30;
    keys.hash = 0x1122334455667788ull;
    const Message seeds[] = {
        Hello{kProtocolVersion, "1.0.0", 0x0102030405060708ull},
        Welcome{1, 4, "seed 5\nmode random\nplayers 2\nduel 3\nlevel 0\nclasses 0 1\n"},
        Bye{Reason::GameOver},
        keys,
    };
    int n = 0;
    for (const Message& m : seeds) {
        const auto bytes = encode(m);
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
