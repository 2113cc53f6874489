#pragma once
#include <string>

namespace swish {

// The preference store: a file "prefs.json" in the data directory, written
// atomically (temp file, flush, rename) on Save(), at the end of every frame
// that changed a value, and at Engine exit. A damaged file is reported and
// moved aside ("prefs.json.damaged-<time>"), never silently emptied; the
// entries that could be read are kept.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Engine use: read the store of a data directory, write what changed.
    static void Open(const std::string& dataDir);
    static void SaveIfChanged();
    static void Close();
};

}  // namespace swish
