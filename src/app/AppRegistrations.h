#pragma once

namespace swish {

class Engine;
struct AppOptions;

// Each subsystem's part of the executable, one pair a file of src/app:
// RegisterX adds its options, commands, summary keys and bench figures;
// StartX puts its scenes, templates and start-up objects in place once the
// engine exists. AppStartup calls them in order.
void RegisterBenchRunner();
void RegisterCheckData();
void RegisterConfigStartup();
void StartConfigStartup(Engine& engine, const AppOptions& o);
void StartContentTemplates(Engine& engine, const AppOptions& o);
void RegisterDataApp();
void StartDataApp(Engine& engine, const AppOptions& o);
void RegisterDataBenchFigures();
void StartDataErrorWatch(Engine& engine, const AppOptions& o);
void RegisterDemoScene();
void StartDemoScene(Engine& engine, const AppOptions& o);
void RegisterFirstFrameStamp();
void RegisterInputScriptOption();
void StartInputScriptOption(Engine& engine, const AppOptions& o);
void RegisterLevelApp();
void StartLevelApp(Engine& engine, const AppOptions& o);
void StartMiniGamesApp(Engine& engine, const AppOptions& o);
void RegisterModesApp();
void StartModesApp(Engine& engine, const AppOptions& o);
void StartOlderModesApp(Engine& engine, const AppOptions& o);
void RegisterPhysicsBenchFigures();
void RegisterRanksApp();
void StartRanksApp(Engine& engine, const AppOptions& o);
void RegisterRenderBenchFigure();
void RegisterServicesStartup();
void StartServicesStartup(Engine& engine, const AppOptions& o);
void StartSharedPanelsApp(Engine& engine, const AppOptions& o);
void RegisterShootingApp();
void StartShootingApp(Engine& engine, const AppOptions& o);
void RegisterStartupProcessFigures();
void StartStoreApp(Engine& engine, const AppOptions& o);
void RegisterWindowShotOptions();
void StartWiringStartup(Engine& engine, const AppOptions& o);

}  // namespace swish
