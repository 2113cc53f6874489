#include "app/DataErrorWatch.h"

#include <cstdio>

#include "app/AppCommands.h"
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
        std::fprintf(stderr, "swish: %s: %s\n", BSKGameConfig::DATA_ERROR_TITLE, BSKGameConfig::DataError().c_str());
        Log::Error(std::string("DataErrorWatch.Update ") + BSKGameConfig::DataError());
    }
    if (Time::realtimeSinceStartup() >= quitAt_) Engine::Get().RequestQuit(kExitCode);
}

namespace {

AppRegistrar registerDataErrorWatch([] {
    AppCommands::AddStartHook(
        "data-error-watch",
        [](Engine&, const AppOptions&) {
            GameObject* g = GameObject::Create("DataErrorWatch");
            g->AddComponent<DataErrorWatch>();
            DontDestroyOnLoad(g);
        },
        -90);
});

}  // namespace
}  // namespace swish
