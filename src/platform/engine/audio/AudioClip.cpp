/*
 * Turns a resource path into a clip with a name, a file path and a length. The length comes from
 * the WAV header alone, without decoding any samples.
 */
#include "platform/engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>

#include "platform/engine/Resources.h"

namespace swish {

namespace {

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The top byte is made unsigned before the
// shift, since 128 or more would not fit a signed int there.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

}  // namespace

AudioClip AudioClip::Load(const std::string& resourcePath) {
    std::string rel = resourcePath;
    const std::string prefix = "Sounds/";
    // "Sounds/ui/tap" is looked up as "ui/tap" and named "tap".
    if (rel.compare(0, prefix.size(), prefix) == 0) rel = rel.substr(prefix.size());
    auto slash = rel.rfind('/');
    std::string name = slash == std::string::npos ? rel : rel.substr(slash + 1);
    std::string path = Resources::SoundPath(rel);
    return AudioClip(name, path, path.empty() ? 0.0f : WavLength(path));
}

float AudioClip::WavLength(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return 0;
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" || std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE")
        return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    // Walk the chunks: "fmt " gives the byte rate, "data" the byte count.
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        uint32_t size = U32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = U32(fmt + 8);
            // Skips what is left of a longer format chunk. Chunks are padded to even sizes, so an
            // odd size has one more byte to pass.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 352800 bytes at 176400 bytes a second give 2 seconds. A data chunk met before the
            // format chunk gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace swish
