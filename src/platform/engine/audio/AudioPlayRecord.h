#pragma once
#include <string>

namespace swish {

// One play as the backend was asked for it.
struct AudioPlayRecord {
    std::string clip;       // clip name
    std::string path;
    float volume = 1;       // final volume (source volume x one-shot scale x mute)
    float pitch = 1;
    bool oneShot = false;
    bool loop = false;
    std::string source;     // name of the object whose source played it
    int frame = 0;
};

}  // namespace swish
