// The eight monster kinds, each a different body: slime, bat-eye, spider, snake, rock golem,
// ghost, robot and fire imp. Frames 0..2 walk facing right, 3..5 the same facing left, 6 is
// the stunned picture (also the first dying one) and 7..9 the monster falling apart.
#pragma once

#include <QImage>

namespace pdata {

inline constexpr int kMonsterKinds = 8;
inline constexpr int kMonsterFrames = 10;

QImage monsterSheet(int kindIndex); // 0..7 for kinds 10..17

} // namespace pdata
