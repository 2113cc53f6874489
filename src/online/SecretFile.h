#pragma once
#include <string>

namespace swish {

// One line of secret text kept beside the save, in a file readable by its
// owner only (mode 0600) and replaced whole: a crash leaves the old text or
// the new one, never half of one.
class SecretFile {
public:
    // The first line, without trailing blanks; "" when there is no file.
    static std::string Read(const std::string& path);
    // Written to a new file, synced and renamed over the old one.
    static bool Write(const std::string& path, const std::string& text);
};

}  // namespace swish
