#pragma once
#include <string>

namespace swish {

// A sound by name, with the file it plays from when there is one. A plain
// value; an empty name is "no clip".
class AudioClip {
public:
    std::string name;
    std::string path;      // file path, "" when not found
    float length = 0;      // seconds, 0 when unknown

    AudioClip() = default;
    AudioClip(std::string n, std::string p = "", float len = 0)
        : name(std::move(n)), path(std::move(p)), length(len) {}
    // "Sounds/star1" or "star1": looks up assets/Sounds/star1.wav and reads
    // its length from the WAV header. A missing file still gives a named
    // clip (headless runs record it), with an empty path.
    static AudioClip Load(const std::string& resourcePath);
    bool valid() const { return !name.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name && path == o.path; }
    // Length from a WAV file's header, 0 when it cannot be read.
    static float WavLength(const std::string& filePath);
};

}  // namespace swish
