// Messages from the other machine: the decoder takes exactly one well-formed message or refuses,
// what it takes is written back to the same bytes, and the lockstep takes any decoded keys
// without harm.
#include "lockstep.h"
#include "packet.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace petarda::net;
    Message message;
    std::string why;
    if (!decode(data, size, message, why)) return 0;
    const std::vector<std::uint8_t> again = encode(message);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    if (const auto* input = std::get_if<Input>(&message)) {
        Lockstep lockstep(static_cast<int>(size & 1), 1 + static_cast<int>(size % kMaxInputDelay));
        for (int f = 0; f < 3; ++f) {
            lockstep.addLocal(static_cast<std::uint8_t>(f));
            lockstep.receive(*input);
            if (lockstep.ready()) lockstep.advance(lockstep.hashDue() ? size : 0);
        }
        (void)lockstep.outgoing();
    }
    return 0;
}
