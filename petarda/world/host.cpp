/*
 * Stores the host the world talks to and falls back to a do-nothing host when none is installed.
 */
#include "host.h"

#include "world.h"

namespace petarda {

namespace {
SilentHost silentHost;
} // namespace

void setWorldHost(WorldHost* host) {
    world().host = host;
}

WorldHost& worldHost() {
    WorldHost* host = world().host;
    return host ? *host : silentHost;
}

} // namespace petarda
