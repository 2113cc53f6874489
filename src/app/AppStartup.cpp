#include "app/AppStartup.h"

#include "app/AppRegistrations.h"

namespace swish {

void AppStartup::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // The order of --help and of the summary's keys.
    RegisterBenchRunner();
    RegisterCheckData();
    RegisterConfigStartup();
    RegisterDataApp();
    RegisterDataBenchFigures();
    RegisterDemoScene();
    RegisterFirstFrameStamp();
    RegisterInputScriptOption();
    RegisterLevelApp();
    RegisterModesApp();
    RegisterPhysicsBenchFigures();
    RegisterRanksApp();
    RegisterRenderBenchFigure();
    RegisterServicesStartup();
    RegisterShootingApp();
    RegisterStartupProcessFigures();
    RegisterWindowShotOptions();
}

void AppStartup::StartContent(Engine& engine, const AppOptions& o) {
    StartContentTemplates(engine, o);
    StartShootingApp(engine, o);
}

void AppStartup::Start(Engine& engine, const AppOptions& o) {
    // Settings and the links between layers before anything talks to them.
    StartConfigStartup(engine, o);  // server URL, ad units
    StartDemoScene(engine, o);
    StartWiringStartup(engine, o);
    StartDataErrorWatch(engine, o);  // a broken catalogue ends the run
    // Process-wide services, then the save and the boards that use them.
    StartServicesStartup(engine, o);  // ads, analytics, web client, bridge
    StartDataApp(engine, o);
    StartRanksApp(engine, o);
    // Scenes and templates.
    StartContentTemplates(engine, o);
    StartInputScriptOption(engine, o);
    StartLevelApp(engine, o);
    StartModesApp(engine, o);
    StartOlderModesApp(engine, o);
    StartSharedPanelsApp(engine, o);
    StartShootingApp(engine, o);
    StartStoreApp(engine, o);
    StartMiniGamesApp(engine, o);
}

}  // namespace swish
