#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace swish {

class ConfigNode;
class LevelConfig;

// One chapter: its levels in table order (owned by the catalogue's level list).
class ChapterConfig {
public:
    int32_t chapter = 0;
    std::vector<LevelConfig*> levels;
    int32_t maxLevel = 0;  // highest level number among them; 0 without levels
    // Carried by the table for the designers; no rule reads them.
    std::string name;
    std::string env;

    void Load(const ConfigNode& node);
};

}  // namespace swish
