/*
 * Maps resource names to files under the assets directory and reads text from them. Text, picture
 * and sound lookups share FirstExisting, which vets the name, joins it to assetsDir() and tries
 * extensions in order; an empty string means nothing was found.
 */
#include "platform/engine/Resources.h"

#include <cctype>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/EngineState.h"
#include "platform/engine/Log.h"

#ifndef SWISH_SOURCE_DIR
#define SWISH_SOURCE_DIR "."
#endif

namespace swish {

namespace {
// Resource paths are relative and stay inside the assets directory.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

std::string FirstExisting(const std::string& path, std::initializer_list<const char*> exts) {
    if (!SafePath(path)) return "";
    std::string base = Resources::assetsDir() + "/" + path;
    std::error_code ec;
    // The first match wins, so list order sets priority. The callers' final "" admits names that
    // carry their extension: "coin.png" is tried as "coin.png.png" and "coin.png.jpg", then as
    // itself.
    for (const char* ext : exts) {
        std::string p = base + ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return "";
}
}  // namespace

namespace {
// The project's assets/, found from where the executable sits (build/bin or
// build/tests, or beside it once installed); the source tree it was built
// from when none is found.
std::string DefaultAssetsDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path dir = exe.parent_path();
        // For /p/build/bin/game this looks in /p/build/bin, /p/build and /p. Requiring a Config
        // folder inside avoids settling on an unrelated "assets" directory.
        for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
            std::filesystem::path candidate = dir / "assets";
            if (std::filesystem::is_directory(candidate / "Config", ec)) return candidate.string();
        }
    }
    return SWISH_SOURCE_DIR "/assets";
}
}  // namespace

std::string Resources::assetsDir() {
    // The engine's option is consulted on every call and takes precedence; the default is searched
    // for once and then kept for the process.
    if (Engine::Exists() && !Engine::Get().options().assetsDir.empty()) return Engine::Get().options().assetsDir;
    static const std::string dir = DefaultAssetsDir();
    return dir;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = FirstExisting(path, {".json", ".txt", ""});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Resources::TextExists(const std::string& path) { return !FirstExisting(path, {".json", ".txt", ""}).empty(); }

bool Resources::PictureExists(const std::string& path) { return !PicturePath(path).empty(); }

// Some pictures are named without their folder ("ball/3", "Ball/ball_3"):
// they live under Sprites/, with the folder in lower case.
std::string Resources::PicturePath(const std::string& path) {
    std::string p = FirstExisting(path, {".png", ".jpg", ""});
    if (!p.empty() || path.rfind("Sprites/", 0) == 0) return p;
    std::string under = path;
    size_t slash = under.find('/');
    // Lowers only the part before the first slash: "Ball/ball_3" becomes "ball/ball_3". Without a
    // slash, find returns npos, the largest size_t, so the whole name is lowered.
    for (size_t i = 0; i < under.size() && i < slash; ++i)
        under[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(under[i])));
    return FirstExisting("Sprites/" + under, {".png", ".jpg", ""});
}

std::string Resources::SoundPath(const std::string& path) {
    std::string p = path.rfind("Sounds/", 0) == 0 ? path : "Sounds/" + path;
    return FirstExisting(p, {".wav", ".ogg", ""});
}

void Resources::ReportMissingPicture(const std::string& path) {
    if (!Engine::Exists()) return;
    auto& seen = Engine::Get().internals().missingPictures;
    // insert reports true only for a path not yet in the set, which limits the warning to once per
    // path.
    if (seen.insert(path).second) Log::Warning("Resources.LoadPicture missing " + path + ", drawing a placeholder");
}

}  // namespace swish
