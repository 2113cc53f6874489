#pragma once
#include <functional>
#include <string>
#include <vector>

namespace artgen {

// One generated file: its path under assets/ and how to write it.
struct Asset {
    std::string path;                              // e.g. "Sprites/ui/coin_icon.png"
    std::function<bool(const std::string&)> make;  // writes the file, true on success
};

std::vector<Asset> PictureAssets();
std::vector<Asset> SoundAssets();

}  // namespace artgen
