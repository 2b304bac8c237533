#pragma once
// One application object for every widget test in this binary.

namespace durak::test {

// Makes sure a QApplication exists (on the offscreen platform when none is chosen).
void EnsureApp();

} // namespace durak::test
