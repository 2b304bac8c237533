/*
 * Fills the whole grid with floor, then makes the first and last row and column solid.
 */
#include "field.h"

#include "../world.h"

namespace petarda {

void emptyWalledField() {
    world().grid.fill(CellFloor);
    for (int i = 0; i < kGridCells; ++i) {
        setCell(i, 0, CellSolid);
        setCell(i, kGridCells - 1, CellSolid);
        setCell(0, i, CellSolid);
        setCell(kGridCells - 1, i, CellSolid);
    }
}

} // namespace petarda
