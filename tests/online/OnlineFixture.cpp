/*
 * Sets the game's controllers on a scripted server, so that tests can play logins, uploads and
 * restarts without a network. SetUp installs the transport before StartGame creates the
 * controllers, so their first request already meets it. `server` is a plain pointer into an object
 * that WebClient owns, and it is set anew whenever a transport is installed.
 */
#include "online/OnlineFixture.h"

#include <fstream>
#include <memory>

#include "config/BSKGameConfig.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/WebClient.h"

namespace swish {

const std::string OnlineFixture::kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

void OnlineFixture::SetUp() {
    EngineFixture::SetUp();
    InstallServer();
}

EngineOptions OnlineFixture::MakeOptions() {
    EngineOptions o = EngineFixture::MakeOptions();
    o.assetsDir = std::string(SWISH_SOURCE_DIR) + "/tests/data/fixtures";
    return o;
}

void OnlineFixture::InstallServer() {
    auto t = std::make_unique<ScriptedTransport>();
    server = t.get();
    WebClient::Shared().SetTransport(std::move(t));
}

void OnlineFixture::StartGame() {
    ProfileController::CreateProcessObjects();
    GameObject::Create("Global")->AddComponent<BSKGameConfig>();
    RunFrame();
}

void OnlineFixture::RestartGame() {
    // The server outlives the game: its script carries over.
    auto routes = server->routes;
    // Copying the routes first keeps them past the old transport. Its recorded requests are not
    // copied, so counts after a restart start from zero.
    Restart();
    InstallServer();
    server->routes = routes;
    StartGame();
}

void OnlineFixture::AnswerLogin(int uid, int did, const std::string& token) {
    const std::string body = "{\"ret\":0,\"uid\":" + std::to_string(uid) + ",\"did\":" + std::to_string(did) +
                             (token.empty() ? "" : ",\"token\":\"" + token + "\"") + "}";
    server->routes["/login"] = [body](const ScriptedRequest&) { return ScriptedTransport::Json(body); };
}

// Counts matching lines; a file that cannot be opened gives 0.
int OnlineFixture::AnalyticsCount(const std::string& name) const {
    std::ifstream in(AnalyticsSink::getInstance().filePath());
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++n;
    return n;
}

}  // namespace swish
