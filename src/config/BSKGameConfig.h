#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/AchieveConfig.h"
#include "config/AvatarConfig.h"
#include "config/BallConfig.h"
#include "config/ChapterConfig.h"
#include "config/DataErrorListener.h"
#include "config/ItemConfig.h"
#include "config/LevelConfig.h"
#include "config/LevelData.h"
#include "config/LevelMachineConfig.h"
#include "config/PlayerProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The catalogue of static game data. A component of the process-wide object:
// the first catalogue that wakes reads every "Config/" resource, publishes
// itself as instance and reports FinishedLoad. A copy brought in later by a
// scene destroys its own object. Tables are read-only after start-up.
//
// Bad data (a missing or unparsable resource, a value of the wrong shape, a
// duplicate item id) stops the reading with one error naming the resource
// and the place; FinishedLoad then stays false and DataError() holds the
// message, so the start screen can show "Data Error" and exit non-zero.
//
// Templates are the engine's Templates, by name: "machine_" + id,
// "collect_" + id, and the ball templates of ballTemplates (default
// "ball_" + id). Content code registers them, and calls RegisterMachine for
// every machine template so that MachinesCfg lists each machine.
class BSKGameConfig : public Component {
public:
    static Ref<BSKGameConfig> instance;
    static constexpr float gameTimeScale = 1.32f;  // engine time scale during play
    static constexpr float unitScale = 2.5f;       // world size of one layout unit

    void Awake() override;
    void OnDestroy() override;
    bool FinishedLoad() const { return finishedLoad_; }
    // True once the published catalogue has read every table.
    static bool IsLoaded() { return instance && instance->finishedLoad_; }

    // Reads every table in the fixed order; false on bad data (DataError()
    // says what and where, and is logged). Tables of later steps stay empty.
    static bool FirstInit();
    static bool HasDataError() { return !dataError_.empty(); }
    static const std::string& DataError() { return dataError_; }
    // "Data Error": the text the start screen shows over DataError().
    static constexpr const char* DATA_ERROR_TITLE = "Data Error";
    // Told at once when the start-up reading or a level file fails, before
    // any frame runs; none set, the error is only logged and kept.
    static void SetDataErrorListener(std::shared_ptr<DataErrorListener> listener);
    static void ReportDataError(const std::string& error);

    // Level files are read when their level loads: false (and error set,
    // logged) when the file is missing or bad; the level is then not entered.
    static bool LoadLevelData(int level, LevelData& out, std::string& error);

    // Scene-assigned lists (names of templates, pictures and materials).
    // comboSprites: the picture for a combo of 2 first; when the scene
    // assigns none, the published catalogue takes the shipped pictures
    // "Sprites/combo/2", "Sprites/combo/3", ... (ComboSpritesFromAssets).
    static std::vector<std::string> comboSprites;
    static std::vector<std::string> ComboSpritesFromAssets();
    static std::vector<std::string> ballTemplates;   // entry id - 1; empty: "ball_" + id
    static std::vector<std::string> ballMaterials;   // entry id - 1
    static std::vector<std::string> machineTemplates;  // first is the fallback machine
    static std::vector<std::string> levelCollectTemplates;

    // Machine id -> name of its template. Content calls RegisterMachine once
    // per machine template, next to Templates::Register; like the templates,
    // the registrations last for the whole process (a new Engine keeps them).
    // The first registered machine is the fallback when the scene assigns no
    // machineTemplates. The cosmetics records read MachinesCfg() for their
    // first-run rows.
    static void RegisterMachine(int machineId, const std::string& templateName);
    static const std::map<int, std::string>& MachinesCfg() { return machinesCfg_; }

    // Lookups; null means none.
    static const std::vector<BallConfig>& BallsConfig() { return balls_; }
    static const BallConfig* GetBallDataWithId(int id);
    static const AvatarConfig* GetAvatarCfg(int id);
    static const std::map<int, AvatarConfig>& AvatarsCfg() { return avatars_; }
    static LevelConfig* GetLevelConfig(int level);
    static ChapterConfig* GetChapterConfig(int chapter);
    static int NumLevels() { return static_cast<int>(levels_.size()); }
    static int NumChapters() { return static_cast<int>(chapters_.size()); }
    static const std::vector<std::unique_ptr<ChapterConfig>>& ChapterConfigs() { return chapters_; }
    static int getStageLimit(int levelCode);
    static const std::map<int, int>& StageLimits() { return stageLimits_; }
    // passedLevels: the count of passed chapter levels (the level records).
    static bool isLevelUnlocked(int levelCode, int passedLevels) { return passedLevels >= getStageLimit(levelCode); }
    static bool isLevelUnlocked(int levelCode);
    // The player's records as the catalogue sees them, handed over at
    // start-up. None set: nothing is passed and the "Ball_Using" preference
    // names the ball.
    static void SetPlayerProgress(std::shared_ptr<const PlayerProgress> progress);
    static int PassedLevelCount();
    static int BallDressInUse();
    static const std::map<int, std::vector<LevelMachineConfig>>& GetLevelMachinesCfg() { return levelMachines_; }
    // The scene levels of "LevelMachinesData" in document order.
    static const std::vector<int>& LevelMachinesOrder() { return levelMachinesOrder_; }
    static const std::vector<LevelMachineConfig>* GetLevelMachinesCfgByLevel(int level);
    static const LevelMachineConfig* GetDefaultLevelMachineCfg(int level);
    static const LevelMachineConfig* GetLevelMachineCfg(int level, int machineId);
    static const std::vector<AchieveConfig>& AchievesConfig() { return achieves_; }
    static const std::map<int, ItemConfig>& ItemsConfig() { return items_; }
    static const ItemConfig* getItem(int itemId);

    // Template names ("" for none).
    static std::string getMachineById(int id);  // falls back to the first machine template
    // Id of that fallback machine: the first scene-assigned template's, else
    // the first registered machine's; 0 when there is none.
    static int FallbackMachineId();
    static std::string getLevelCollectTemplate(int id);
    static std::string GetBallTemplateById(int id);
    static std::string GetBallTemplate();
    static const std::string& HomeUrl();

    // Experience and player level.
    static int64_t level2Exp(int level);
    static int exp2Level(int64_t exp);
    static std::string singleLevelName(int level);
    static std::string miniGameName(int mode);

    // Preference-backed switches.
    static bool IsBMGOn();
    static bool IsAudioOn();
    static void SaveBMGPrefs(int val);
    static void SaveAudioPrefs(int val);
    static int GetInUsingBall();
    static void UsingBall(int id);
    static std::string GetBallMaterial();

    // Empties every table and list (each new Engine starts clean).
    static void ResetAll();

private:
    static void ReadLevels();
    static void ReadStageLimits();
    static void ReadAvatars();
    static void ReadBalls();
    static void ReadLevelMachines();
    static void ReadAchieves();
    static void ReadItems();

    bool finishedLoad_ = false;

    static std::string dataError_;
    static std::shared_ptr<const PlayerProgress> progress_;
    static std::shared_ptr<DataErrorListener> errorListener_;
    static std::vector<std::unique_ptr<LevelConfig>> levels_;
    static std::vector<std::unique_ptr<ChapterConfig>> chapters_;
    static std::map<int, int> stageLimits_;
    static std::map<int, AvatarConfig> avatars_;
    static std::vector<BallConfig> balls_;
    static std::map<int, std::vector<LevelMachineConfig>> levelMachines_;
    static std::vector<int> levelMachinesOrder_;
    static std::vector<AchieveConfig> achieves_;
    static std::map<int, ItemConfig> items_;
    static std::map<int, std::string> machinesCfg_;
    static std::vector<int> machineOrder_;
};

}  // namespace swish
