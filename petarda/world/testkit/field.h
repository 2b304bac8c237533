#pragma once

namespace petarda {

// Lays out the field the world's tests start from: floor everywhere, a solid border around
// it. Tests then put the cells they need on it.
void emptyWalledField();

} // namespace petarda
