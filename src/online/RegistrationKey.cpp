/*
 * Finds or makes the key for registering this device and holds it in memory for the rest of the
 * run. The key lives in its own file and its fingerprint in the player's save; a kept key is used
 * only when the two agree.
 */
#include "online/RegistrationKey.h"

#include <openssl/evp.h>
#include <unistd.h>

#include "data/DataPlayer.h"
#include "online/SecretFile.h"
#include "online/SessionToken.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::string g_key;
// Kept apart from g_key because an empty key is also a final result: after a failure of the random
// source, later calls do not ask again.
bool g_loaded = false;
ProcessStateRegistrar g_reset([] {
    g_key.clear();
    g_loaded = false;
});

// Two digits a byte, high half first: 167 gives 10 and 7, so "a7".
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

std::string NewKey() {
    unsigned char bytes[32];
    if (::getentropy(bytes, sizeof bytes) != 0) return "";
    return Hex(bytes, sizeof bytes);
}
}  // namespace

std::string RegistrationKey::Path() { return Device::persistentDataPath() + "/" + FILE_NAME; }

std::string RegistrationKey::Fingerprint(const std::string& key) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(key.data(), key.size(), md, &len, EVP_sha256(), nullptr) != 1) return "";
    return Hex(md, len);
}

const std::string& RegistrationKey::Get() {
    if (g_loaded) return g_key;
    g_loaded = true;
    DataPlayer& player = DataPlayer::getInstance();
    const std::string kept = SecretFile::Read(Path());
    // The same form as a token.
    if (SessionToken::IsValid(kept) && !player.RegKeySum().empty() && Fingerprint(kept) == player.RegKeySum()) {
        g_key = kept;
        return g_key;
    }
    // An empty sum means a first use and needs no warning; otherwise the file was missing,
    // malformed or did not match.
    if (!player.RegKeySum().empty()) Log::Warning("RegistrationKey.Get the key of this save is lost: a new one is made");
    g_key = NewKey();
    if (g_key.empty()) {
        Log::Error("RegistrationKey.Get no random bytes: registering without a key");
        return g_key;
    }
    // The file first: a save that names a key always has it beside it.
    if (!SecretFile::Write(Path(), g_key) || !player.RegKeySum(Fingerprint(g_key)))
        Log::Error("RegistrationKey.Get key kept for this run only");
    return g_key;
}

}  // namespace swish
