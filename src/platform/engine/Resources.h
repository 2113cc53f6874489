#pragma once
#include <optional>
#include <string>

namespace swish {

// Text resources and pictures by path under the assets directory:
// "Config/LevelsData" reads assets/Config/LevelsData.json.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static bool TextExists(const std::string& path);
    // Pictures: "Sprites/coin" is assets/Sprites/coin.png.
    static bool PictureExists(const std::string& path);
    static std::string PicturePath(const std::string& path);  // file path, "" if missing
    static std::string SoundPath(const std::string& path);    // assets/Sounds/<path>.wav, "" if missing
    static std::string assetsDir();
    // Logs a missing picture once per path (the caller draws its placeholder).
    static void ReportMissingPicture(const std::string& path);
};

}  // namespace swish
