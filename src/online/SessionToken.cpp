/*
 * Keeps one token per process in memory, backed by a file: the first Get reads the file, later
 * calls answer from memory, and Store replaces both. The same shape check stands before both ways
 * in, so what is held is either empty or 64 lowercase hex digits.
 */
#include "online/SessionToken.h"

#include "online/SecretFile.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::string g_token;
bool g_loaded = false;
ProcessStateRegistrar g_reset([] {
    g_token.clear();
    g_loaded = false;
});
}  // namespace

std::string SessionToken::Path() { return Device::persistentDataPath() + "/" + FILE_NAME; }

bool SessionToken::IsValid(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const std::string& SessionToken::Get() {
    if (g_loaded) return g_token;
    // Set before the read, so that a missing or malformed file is not read again on later calls.
    g_loaded = true;
    const std::string text = SecretFile::Read(Path());
    if (IsValid(text)) g_token = text;
    else if (!text.empty()) Log::Warning("SessionToken.Get the token file holds no token");
    return g_token;
}

bool SessionToken::Store(const std::string& token) {
    if (!IsValid(token)) return false;
    g_token = token;
    g_loaded = true;
    return SecretFile::Write(Path(), token);
}

}  // namespace swish
