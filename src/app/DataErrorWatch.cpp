#include "app/DataErrorWatch.h"

#include <cstdio>

#include <memory>

#include "app/AppCommands.h"
#include "app/DataErrorReporter.h"
#include "app/AppRegistrations.h"
#include "config/BSKGameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace swish {

void DataErrorWatch::Update() {
    if (!BSKGameConfig::HasDataError()) return;
    if (!reported_) {
        reported_ = true;
        quitAt_ = Time::realtimeSinceStartup() + kShowSeconds;
    }
    if (Time::realtimeSinceStartup() >= quitAt_) Engine::Get().RequestQuit(kExitCode);
}

void DataErrorWatch::Report(const std::string& error) {
    std::fprintf(stderr, "swish: %s: %s\n", BSKGameConfig::DATA_ERROR_TITLE, error.c_str());
    Log::Error("DataErrorWatch.Report " + error);
    // Failed whatever the frame budget: a run that ends before the screen
    // has shown the error still exits with the data error's code.
    Engine::Get().SetExitCode(kExitCode);
}

void StartDataErrorWatch(Engine&, const AppOptions&) {
    BSKGameConfig::SetDataErrorListener(std::make_shared<DataErrorReporter>());
    GameObject* g = GameObject::Create("DataErrorWatch");
    g->AddComponent<DataErrorWatch>();
    DontDestroyOnLoad(g);
}

}  // namespace swish
