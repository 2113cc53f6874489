/*
 * Keeps typed key-value preferences in a map in memory and mirrors them to one JSON file. Open
 * clears the state and loads the file; the setters change only the map and mark it dirty, and
 * SaveIfChanged or Close then writes the whole map out. Save does nothing while the path is empty,
 * which is the case without a data directory or after a damaged file could not be moved. The state
 * is shared by the whole process.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
using Value = std::variant<int, float, std::string>;

struct PrefsState {
    std::map<std::string, Value> values;
    std::string path;  // "" = memory only
    // The map may differ from the file; stays set after a failed write, which is what makes the
    // next SaveIfChanged retry.
    bool dirty = false;
    bool failing = false;  // the last write failed (reported once until one succeeds)
};
PrefsState& ps() {
    static auto* s = new PrefsState();
    return *s;
}
// Drops unsaved values as well; nothing is written here.
ProcessStateRegistrar reg([] { ps() = PrefsState{}; });

const char* kFileName = "prefs.json";

// File layout: {"int": {...}, "float": {...}, "string": {...}}.
std::string Serialize() {
    // The section records the type, which a bare JSON number would not: a float of 2 is loaded as
    // a float again, not as an int.
    nlohmann::json j = {{"int", nlohmann::json::object()},
                        {"float", nlohmann::json::object()},
                        {"string", nlohmann::json::object()}};
    for (auto& [k, v] : ps().values) {
        if (auto* i = std::get_if<int>(&v)) j["int"][k] = *i;
        else if (auto* f = std::get_if<float>(&v)) j["float"][k] = *f;
        else j["string"][k] = std::get<std::string>(v);
    }
    return j.dump(1);
}

// Writes a sibling temp file and renames it over the target, so a failure on the way leaves the
// old file in place. Returns false with the reason in error.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp;
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    // One write may take only part of the text: if 4096 of 10000 bytes are accepted, p moves on by
    // 4096 and 5904 are left for the next round.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            std::remove(tmp.c_str());
            error = "cannot write " + tmp;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::remove(tmp.c_str());
        error = "cannot flush " + tmp;
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    // Reached only after the rename succeeded; each failure returns earlier.
    DurableWriteSink::Notify();
    return true;
}

// Keeps a damaged file for inspection instead of writing over it. When it
// cannot be moved, nothing is written this run, so it is never overwritten.
void SetAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    // The time has a resolution of one second, so a name already taken gets -1, -2 and so on.
    for (int i = 1; std::filesystem::exists(aside); ++i)
        aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("PlayerPrefs.Load damaged file " + path + " (" + why + ") cannot be moved aside: " + ec.message() +
                   "; preferences will not be saved this run");
        // An empty path makes Save return early. When called through Open, the path parameter
        // refers to this very field, so the log line above has to be built before it is cleared.
        ps().path.clear();
        return;
    }
    Log::Error("PlayerPrefs.Load damaged file " + path + " (" + why + "), moved to " + aside);
}

void Load(const std::string& path) {
    auto& s = ps();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first run
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    // The false argument turns off parse exceptions; bad text gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        SetAside(path, "not a JSON object");
        return;
    }
    int bad = 0;
    for (auto& [section, entries] : j.items()) {
        if (!entries.is_object() || (section != "int" && section != "float" && section != "string")) {
            ++bad;
            continue;
        }
        for (auto& [k, v] : entries.items()) {
            // The unsigned check catches numbers too big for int64_t: 18446744073709551615 would
            // convert to -1 and pass the range test.
            if (section == "int" && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX &&
                !(v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX))
                s.values[k] = static_cast<int>(v.get<int64_t>());
            else if (section == "float" && v.is_number()) s.values[k] = v.get<float>();
            else if (section == "string" && v.is_string()) s.values[k] = v.get<std::string>();
            else ++bad;
        }
    }
    if (bad > 0) {
        // Keep the good entries and the original file; the next save
        // writes the good ones to a fresh file.
        SetAside(path, std::to_string(bad) + " unreadable entries");
        // Gets the good entries written even if no setter is called. If the move failed, the path
        // is empty and Save still writes nothing.
        s.dirty = true;
    }
}
}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    auto& s = ps();
    // Starts from nothing, so unsaved values of an earlier store are lost unless Close ran first.
    s = PrefsState{};
    if (dataDir.empty()) return;
    s.path = dataDir + "/" + kFileName;
    std::remove((s.path + ".tmp").c_str());  // left by an interrupted write
    Load(s.path);
}

void PlayerPrefs::Close() {
    // Must come before the reset, which clears the path and the values.
    SaveIfChanged();
    ps() = PrefsState{};
}

void PlayerPrefs::SaveIfChanged() {
    if (ps().dirty) Save();
}

// Writes whether or not anything changed; SaveIfChanged is the variant that checks.
void PlayerPrefs::Save() {
    auto& s = ps();
    if (s.path.empty()) return;
    std::string error;
    if (WriteAtomically(s.path, Serialize(), error)) {
        if (s.failing) Log::Info("PlayerPrefs.Save written again to " + s.path);
        s.dirty = false;
        s.failing = false;
        return;
    }
    // Retried at the end of every frame that changed a value, but a full or
    // read-only disk is reported once, not once a frame.
    if (!s.failing) Log::Error("PlayerPrefs.Save failed: " + error);
    s.failing = true;
}

// The stored type must match, with no conversion: after SetFloat("a", 3), GetInt("a", 1) returns
// 1. The other getters work the same way.
int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto it = ps().values.find(key);
    if (it == ps().values.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto it = ps().values.find(key);
    if (it == ps().values.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto it = ps().values.find(key);
    if (it == ps().values.end()) return def;
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return def;
}

// A key holds one value of one type, so setting it replaces a float or string stored under the
// same name. Setting an equal value still marks the store dirty.
void PlayerPrefs::SetInt(const std::string& key, int value) {
    ps().values[key] = value;
    ps().dirty = true;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    ps().values[key] = value;
    ps().dirty = true;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    ps().values[key] = value;
    ps().dirty = true;
}

bool PlayerPrefs::HasKey(const std::string& key) { return ps().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting an absent key causes no write.
    if (ps().values.erase(key)) ps().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    ps().values.clear();
    ps().dirty = true;
}

}  // namespace swish
