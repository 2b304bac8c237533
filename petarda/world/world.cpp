#include "world.h"

namespace petarda {

WorldState world;

namespace {
// The world as the program starts; a reset copies it back whole, so no field can be missed.
const WorldState initialWorld{};
} // namespace

void resetWorld() {
    world = initialWorld;
}

} // namespace petarda
