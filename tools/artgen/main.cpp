// Writes the game's generated pictures and sounds under an assets folder,
// only the ones that are missing (or all of them when the generator's art
// version changed), so a normal build costs a few file checks.
//
//   swish_artgen --out DIR [--force] [--only PREFIX] [--font FILE] [--sheet FILE.png]
//   swish_artgen --measure DIR
//
// --sheet also tiles every picture on one page, to review the art at a glance.
// --measure prints the peak, loudness, spectral centroid and edges of every
// sound under DIR/Sounds, to set the mix by.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include <vector>

#include "Asset.h"
#include "Canvas.h"
#include "SoundMeter.h"

namespace fs = std::filesystem;

namespace {
// Bump when a picture changes, so existing copies are rewritten.
constexpr const char* kArtVersion = "4";
// Bump when a sound changes; the sounds keep their own stamp, so a new mix
// rewrites them alone.
constexpr const char* kSoundVersion = "2";

// Tried in order, and the first that exists wins, so the bold face is preferred.
const char* kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Tiles the pictures in cells of 128 px over a checker, so transparency shows.
bool WriteSheet(const fs::path& root, const std::vector<artgen::Asset>& pics, const std::string& file) {
    const int cell = 128, cols = 16;
    // Rounds up, so 17 pictures take 2 rows.
    int rows = (static_cast<int>(pics.size()) + cols - 1) / cols;
    int w = cols * cell, h = rows * cell;
    std::vector<unsigned char> page(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char v = ((x / 16 + y / 16) % 2) ? 200 : 170;
            for (int k = 0; k < 3; ++k) page[(static_cast<size_t>(y) * w + x) * 3 + k] = v;
        }
    for (size_t i = 0; i < pics.size(); ++i) {
        int pw, ph, n;
        unsigned char* px = stbi_load((root / pics[i].path).string().c_str(), &pw, &ph, &n, 4);
        // A picture that can't be read leaves its cell as bare checker, and the others keep their
        // places.
        if (!px) continue;
        int ox = static_cast<int>(i % cols) * cell, oy = static_cast<int>(i / cols) * cell;
        // Source pixels per sheet pixel, set so the longer side fills the 120 px inside a 4 px
        // margin. A 256x128 picture gives 2.13 and covers 60 rows; the bounds check below skips
        // the rest of the cell. Small pictures are enlarged the same way.
        float s = static_cast<float>(std::max(pw, ph)) / (cell - 8);
        for (int y = 0; y < cell - 8; ++y)
            for (int x = 0; x < cell - 8; ++x) {
                int sx = static_cast<int>(x * s), sy = static_cast<int>(y * s);
                if (sx >= pw || sy >= ph) continue;
                const unsigned char* p = px + (static_cast<size_t>(sy) * pw + sx) * 4;
                unsigned char* d = &page[(static_cast<size_t>(oy + 4 + y) * w + ox + 4 + x) * 3];
                // Blends by alpha over the checker already in the page: white at alpha 128 over
                // 170 gives 212.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned char>((p[k] * p[3] + d[k] * (255 - p[3])) / 255);
            }
        stbi_image_free(px);
    }
    return stbi_write_png(file.c_str(), w, h, 3, page.data(), w * 3) != 0;
}

int Measure(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / "Sounds", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wav") files.push_back(it->path());
    if (files.empty()) {
        std::fprintf(stderr, "swish_artgen: no sounds under %s\n", (root / "Sounds").string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::printf("%s\n", artgen::SoundMeter::Header().c_str());
    for (const auto& f : files) {
        std::vector<float> x;
        int rate = 0;
        std::string name = fs::relative(f, root / "Sounds").replace_extension().string();
        if (!artgen::SoundMeter::ReadWav(f.string(), x, rate)) {
            std::printf("%-24s unreadable\n", name.c_str());
            continue;
        }
        std::printf("%s\n", artgen::SoundMeter::Row(name, artgen::SoundMeter::Measure(x, rate)).c_str());
    }
    return 0;
}

// Returns the first line without its newline, or an empty string when the file can't be opened. An
// absent stamp therefore never equals the wanted version.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out, only, font, sheet;
    if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) return Measure(argv[2]);
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--font" && i + 1 < argc) font = argv[++i];
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--force") force = true;
        else {
            std::fprintf(stderr,
                         "usage: swish_artgen --out DIR [--force] [--only PREFIX] [--font FILE] [--sheet FILE.png]\n"
                         "       swish_artgen --measure DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "swish_artgen: --out DIR is required\n");
        return 2;
    }
    if (font.empty())
        for (const char* f : kFonts)
            if (fs::exists(f)) {
                font = f;
                break;
            }
    bool hasFont = !font.empty() && artgen::Canvas::LoadFont(font);
    if (!hasFont)
        std::fprintf(stderr, "swish_artgen: no font found (install fonts-dejavu-core); pictures are drawn without labels\n");

    fs::path root(out);
    fs::path stamp = root / "Sprites" / ".artgen-version";
    std::string want = std::string(kArtVersion) + (hasFont ? "" : "-nofont");
    bool forcePictures = force || ReadFile(stamp) != want;
    fs::path soundStamp = root / "Sounds" / ".artgen-version";
    bool forceSounds = force || ReadFile(soundStamp) != kSoundVersion;

    int written = 0, failed = 0;
    auto run = [&](const std::vector<artgen::Asset>& assets, bool all) {
        for (const auto& a : assets) {
            if (!only.empty() && a.path.rfind(only, 0) != 0) continue;
            fs::path file = root / a.path;
            if (!all && fs::exists(file)) continue;
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (a.make(file.string())) {
                ++written;
            } else {
                ++failed;
                std::fprintf(stderr, "swish_artgen: could not write %s\n", file.string().c_str());
            }
        }
    };
    run(artgen::PictureAssets(), forcePictures);
    run(artgen::SoundAssets(), forceSounds);
    if (failed == 0 && only.empty()) {
        std::error_code ec;
        fs::create_directories(stamp.parent_path(), ec);
        std::ofstream(stamp) << want << "\n";
        fs::create_directories(soundStamp.parent_path(), ec);
        std::ofstream(soundStamp) << kSoundVersion << "\n";
    }
    if (!sheet.empty() && !WriteSheet(root, artgen::PictureAssets(), sheet)) {
        std::fprintf(stderr, "swish_artgen: could not write %s\n", sheet.c_str());
        return 1;
    }
    if (written > 0) std::printf("swish_artgen: wrote %d files under %s\n", written, out.c_str());
    return failed == 0 ? 0 : 1;
}
