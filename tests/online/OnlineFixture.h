#pragma once
#include <string>

#include "online/ScriptedTransport.h"
#include "support/EngineFixture.h"

namespace swish {

// The game's process objects against a scripted server: the catalogue of
// the test fixtures, the save in the test's data directory, and every web
// request answered by `server` (no route: the connection is lost).
class OnlineFixture : public EngineFixture {
protected:
    void SetUp() override;
    EngineOptions MakeOptions() override;

    // The process objects and the catalogue, then one frame: the records
    // load and the login goes out.
    void StartGame();
    // Ends this run and starts the next on the same data directory.
    void RestartGame();
    // Answers a login with uid and did (and a token when given).
    void AnswerLogin(int uid, int did, const std::string& token = "");

    int AnalyticsCount(const std::string& name) const;

    ScriptedTransport* server = nullptr;
    static const std::string kToken;

private:
    void InstallServer();
};

}  // namespace swish
