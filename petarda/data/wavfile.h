// Writing 16-bit PCM WAVE files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdata {

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate,
              int channels = 1);

} // namespace pdata
