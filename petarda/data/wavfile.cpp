/*
 * Writes a 16-bit PCM WAVE file by building the whole header and sample data in one byte buffer
 * and writing it at once; the result says whether the stream was still good after the write.
 */
#include "wavfile.h"

#include "bytes.h"

#include <fstream>

namespace pdata {
namespace {

void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    if (bytes == 2)
        petarda::bytes::put16(out, v);
    else
        petarda::bytes::put32(out, v);
}

} // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate,
              int channels) {
    // Two bytes per sample: one second of mono at 22050 Hz gives 44100 data bytes.
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    put(out, 36 + dataSize, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, uint32_t(channels), 2);
    put(out, uint32_t(rate), 4);
    // Byte rate, then block align: at 22050 Hz stereo, 88200 bytes a second in 4-byte frames.
    put(out, uint32_t(rate * channels * 2), 4);
    put(out, uint32_t(channels * 2), 2);
    put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, dataSize, 4);
    // The cast keeps a negative sample's bit pattern.
    for (int16_t s : samples) put(out, uint16_t(s), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

} // namespace pdata
