#include "world.h"

namespace petarda {

namespace {
// The program's own world.
World programWorld;
// The world as the program starts; a reset copies it back whole, so no field can be missed.
const WorldState initialWorld{};
} // namespace

World* detail::currentWorld = &programWorld;

void resetWorld() {
    world() = initialWorld;
}

} // namespace petarda
