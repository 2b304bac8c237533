#include "host.h"

namespace petarda {

namespace {
SilentHost silentHost;
WorldHost* currentHost = &silentHost;
} // namespace

void setWorldHost(WorldHost* host) {
    currentHost = host ? host : &silentHost;
}

WorldHost& worldHost() {
    return *currentHost;
}

} // namespace petarda
