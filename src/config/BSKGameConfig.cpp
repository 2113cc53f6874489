/*
 * Reads the game's catalogue of levels, chapters, balls, machines, achievements and items into
 * static tables and answers lookups on them. The first instance to wake publishes itself and runs
 * FirstInit, which calls the readers in a fixed order; a ConfigError ends the load and empties the
 * tables from the failing one on. Lookups that return pointers point into the tables, so the
 * results last only until those are cleared or read again. Player progress and the error listener
 * are set from outside, with defaults while they are missing. The music, sound and ball choices
 * live in PlayerPrefs instead.
 */
#include "config/BSKGameConfig.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "config/ConfigError.h"
#include "config/ConfigNode.h"
#include "foundation/CustomConfig.h"
#include "foundation/Const.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace swish {

Ref<BSKGameConfig> BSKGameConfig::instance;
std::vector<std::string> BSKGameConfig::comboSprites;
std::vector<std::string> BSKGameConfig::ballTemplates;
std::vector<std::string> BSKGameConfig::ballMaterials;
std::vector<std::string> BSKGameConfig::machineTemplates;
std::vector<std::string> BSKGameConfig::levelCollectTemplates;
std::shared_ptr<const PlayerProgress> BSKGameConfig::progress_;
std::shared_ptr<DataErrorListener> BSKGameConfig::errorListener_;
std::string BSKGameConfig::dataError_;
// Each level is held by pointer so that it keeps its address while the vector grows. The chapters
// keep raw pointers to these levels, so the two tables are cleared together.
std::vector<std::unique_ptr<LevelConfig>> BSKGameConfig::levels_;
std::vector<std::unique_ptr<ChapterConfig>> BSKGameConfig::chapters_;
std::map<int, int> BSKGameConfig::stageLimits_;
std::map<int, AvatarConfig> BSKGameConfig::avatars_;
std::vector<BallConfig> BSKGameConfig::balls_;
std::map<int, std::vector<LevelMachineConfig>> BSKGameConfig::levelMachines_;
// The map sorts its keys by number; this list keeps the order in which ReadLevelMachines met them.
std::vector<int> BSKGameConfig::levelMachinesOrder_;
std::vector<AchieveConfig> BSKGameConfig::achieves_;
std::map<int, ItemConfig> BSKGameConfig::items_;
std::map<int, std::string> BSKGameConfig::machinesCfg_;
// Machine ids in order of first registration; the front one is the last fallback in getMachineById
// and FallbackMachineId.
std::vector<int> BSKGameConfig::machineOrder_;

namespace {
// Statics outlive the scenes, so ResetAll is registered here to empty them when the process state
// is reset.
ProcessStateRegistrar g_reset([] { BSKGameConfig::ResetAll(); });
}  // namespace

void BSKGameConfig::ResetAll() {
    instance.reset();
    comboSprites.clear();
    ballTemplates.clear();
    ballMaterials.clear();
    machineTemplates.clear();
    levelCollectTemplates.clear();
    progress_.reset();
    errorListener_.reset();
    dataError_.clear();
    levels_.clear();
    chapters_.clear();
    stageLimits_.clear();
    avatars_.clear();
    balls_.clear();
    levelMachines_.clear();
    levelMachinesOrder_.clear();
    achieves_.clear();
    items_.clear();
    // machinesCfg_ stays: machines are registered with their templates, which
    // live for the whole process.
}

// ---- life cycle ----

void BSKGameConfig::Awake() {
    if (instance && instance.get() != this) {
        // A scene brought its own copy: the published catalogue stays.
        Destroy(gameObject());
        return;
    }
    // When the published instance wakes again this block is skipped, and the tables are not read a
    // second time.
    if (!instance) {
        // Published before the data is read, and still published when reading fails, so a set
        // instance alone does not mean that the catalogue is there.
        instance = this;
        // Without its pictures the combo counter would flash an empty box.
        if (comboSprites.empty()) comboSprites = ComboSpritesFromAssets();
        if (!FirstInit()) return;  // FinishedLoad stays false; DataError() says why
    }
    finishedLoad_ = true;
}

void BSKGameConfig::OnDestroy() {
    // A surplus copy destroyed by Awake also comes through here and must not unpublish the real
    // instance. The tables themselves stay filled.
    if (instance.get() == this) instance.reset();
}

std::vector<std::string> BSKGameConfig::ComboSpritesFromAssets() {
    std::vector<std::string> out;
    // Entry 0 is the picture for combo 2, entry 1 for combo 3. The first missing number ends the
    // list: with pictures 2, 3 and 5 the result has two entries.
    for (int combo = 2;; ++combo) {
        std::string path = "Sprites/combo/" + std::to_string(combo);
        if (!Resources::PictureExists(path)) break;
        out.push_back(path);
    }
    return out;
}

bool BSKGameConfig::FirstInit() {
    dataError_.clear();
    // Counts the readers that have finished, which tells the handler what to keep. If ReadBalls
    // throws, step is 3: levels, stage limits and avatars stay, while balls, machines,
    // achievements and items are emptied. A new reader needs its own step and its own line in the
    // handler.
    int step = 0;
    try {
        ReadLevels();
        step = 1;
        ReadStageLimits();
        step = 2;
        ReadAvatars();
        step = 3;
        ReadBalls();
        step = 4;
        ReadLevelMachines();
        step = 5;
        ReadAchieves();
        step = 6;
        ReadItems();
    } catch (const ConfigError& e) {
        dataError_ = e.what();
        Log::Error(std::string("BSKGameConfig.FirstInit ") + dataError_);
        // The failing step and every later one stay empty, not half filled.
        if (step <= 0) {
            levels_.clear();
            chapters_.clear();
        }
        if (step <= 1) stageLimits_.clear();
        if (step <= 2) avatars_.clear();
        if (step <= 3) balls_.clear();
        if (step <= 4) {
            levelMachines_.clear();
            levelMachinesOrder_.clear();
        }
        if (step <= 5) achieves_.clear();
        items_.clear();
        // Told last, so the listener finds the error text set and the half-read tables already
        // emptied.
        ReportDataError(dataError_);
        return false;
    }
    return true;
}

// ---- reading ----

void BSKGameConfig::ReadLevels() {
    const std::string res = "Config/LevelsData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    levels_.clear();
    chapters_.clear();
    // Chapters have to be read before levels, because each level is hung on its chapter as it is
    // read.
    const ConfigNode chapters = root["ChapterData"];
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        auto c = std::make_unique<ChapterConfig>();
        c->Load(chapters[i]);
        chapters_.push_back(std::move(c));
    }
    const ConfigNode levels = root["LevelData"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto l = std::make_unique<LevelConfig>();
        l->Load(levels[i]);
        // Levels of one chapter stand together: the count restarts when the chapter changes.
        if (!levels_.empty() && levels_.back()->chapter == l->chapter)
            l->levelInChapter = levels_.back()->levelInChapter + 1;
        else
            l->levelInChapter = 1;
        // Chapters are found by their position in the data, so chapter 2 is the second entry. A
        // number outside the list gives null and fails the whole load.
        ChapterConfig* chapter = GetChapterConfig(l->chapter);
        if (!chapter)
            levels[i]["chapter"].Fail("is " + std::to_string(l->chapter) + ", which names no chapter of \"ChapterData\"");
        // The raw pointer stays good after the move below, which hands over ownership without
        // moving the level itself.
        chapter->levels.push_back(l.get());
        chapter->maxLevel = std::max(chapter->maxLevel, l->level);
        // Appended last, because the count above takes back() to be the previous level: levels of
        // chapters 1, 1, 2 are numbered 1, 2, 1.
        levels_.push_back(std::move(l));
    }
}

void BSKGameConfig::ReadStageLimits() {
    const std::string res = "Config/StageLimitsData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    stageLimits_.clear();
    const ConfigNode list = root["StageLimitsData"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].RequireObject();
        // A level listed twice keeps the later limit.
        stageLimits_[list[i]["level"].AsInt()] = list[i]["limit"].AsInt();
    }
}

void BSKGameConfig::ReadAvatars() {
    const std::string res = "Config/AvatarsData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    avatars_.clear();
    const ConfigNode list = root["AvatarsData"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConfigNode e = list[i];
        e.RequireObject();
        AvatarConfig a;
        a.id = e["id"].AsInt();
        if (e.Has("price")) a.price = e["price"].AsInt();
        // A repeated avatar id replaces the earlier entry, unlike a repeated item id, which ends
        // the load in ReadItems.
        avatars_[a.id] = a;
    }
}

void BSKGameConfig::ReadBalls() {
    const std::string res = "Config/BallsData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    balls_.clear();
    const ConfigNode list = root["BallsData"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConfigNode e = list[i];
        // Balls are written as arrays and read by position, so the order id, image, price matters
        // and there are no keys to check.
        if (!e.isArray()) e.Fail("is not an array [id, image, price]");
        BallConfig b;
        b.id = e[0].AsInt();
        b.image = e[1].AsStr();
        b.price = e[2].AsInt();
        balls_.push_back(b);
    }
}

void BSKGameConfig::ReadLevelMachines() {
    const std::string res = "Config/LevelMachinesData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    for (auto& entry : levelMachines_) entry.second.clear();
    levelMachines_.clear();
    levelMachinesOrder_.clear();
    const ConfigNode map = root["LevelMachinesData"];
    map.RequireObject(true);
    for (const std::string& key : map.keys()) {
        const ConfigNode list = map[key];
        int32_t sceneLevel = 0;
        if (!ConfigNode::ParseIntText(key, sceneLevel)) list.Fail("is keyed by text that is not a whole number");
        auto& machines = levelMachines_[sceneLevel];
        machines.clear();
        // Two keys that parse to the same number share one entry. The later key wins: the earlier
        // machines were cleared above, and the level moves to the end of the order instead of
        // standing in it twice.
        levelMachinesOrder_.erase(std::remove(levelMachinesOrder_.begin(), levelMachinesOrder_.end(), sceneLevel),
                                  levelMachinesOrder_.end());
        levelMachinesOrder_.push_back(sceneLevel);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ConfigNode e = list[i];
            e.RequireObject();
            LevelMachineConfig m;
            m.id = e["id"].AsInt();
            m.levelLimit = e["level_limit"].AsInt();
            m.price = e["price"].AsInt();
            machines.push_back(m);
        }
    }
}

void BSKGameConfig::ReadAchieves() {
    const std::string res = "Config/AchievesData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    achieves_.clear();
    const ConfigNode list = root["AchievesData"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConfigNode e = list[i];
        e.RequireObject();
        AchieveConfig a;
        // Lower-cased before the comparison, so "SUM" and "sum" mean the same. Text other than
        // "small" and "sum" counts as BIG.
        std::string count = e["count_type"].AsStr();
        std::transform(count.begin(), count.end(), count.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        a.countType = count == "small" ? AchieveCountType::SMALL
                      : count == "sum" ? AchieveCountType::SUM
                                       : AchieveCountType::BIG;
        a.type = static_cast<AchieveType>(e["type_code"].AsInt());
        a.icon = e["icon"].AsStr();
        const ConfigNode steps = e["list"];
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const ConfigNode s = steps[k];
            s.RequireObject();
            AchieveSubConfig sub;
            sub.idx = static_cast<int32_t>(k);
            sub.title = s["title"].AsStr();
            sub.desc = s["desc"].AsStr();
            sub.goal = s["goal"].AsInt();
            sub.reward = s["reward"].AsInt();
            a.subList.push_back(sub);
        }
        achieves_.push_back(a);
    }
}

void BSKGameConfig::ReadItems() {
    const std::string res = "Config/ItemsData";
    ConfigNode root(res, ConfigNode::Load(res));
    root.RequireObject();
    items_.clear();
    const ConfigNode list = root["ItemsData"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConfigNode e = list[i];
        e.RequireObject();
        ItemConfig item;
        item.id = e["id"].AsInt();
        item.name = e["name"].AsStr();
        item.desc = e["desc"].AsStr();
        const ConfigNode packs = e["price_list"];
        for (std::size_t k = 0; k < packs.size(); ++k) {
            packs[k].RequireObject();
            item.priceList.push_back({packs[k]["num"].AsInt(), packs[k]["gem"].AsInt()});
        }
        // Comes after the packs are filled in, as it takes no argument and has just the item's own
        // fields to work from.
        item.ComputePrice();
        // The throw is caught in FirstInit at the last step, so a repeated id empties the items
        // and leaves the other tables in place.
        if (items_.count(item.id)) e["id"].Fail("repeats item id " + std::to_string(item.id));
        items_.emplace(item.id, item);
    }
}

// Reads one level's own data on each call and keeps no copy. The data is built in a local and
// moved to out on success, so after a ConfigError out is unchanged and error holds the text. The
// data error listener is not told; the caller has to act on false.
bool BSKGameConfig::LoadLevelData(int level, LevelData& out, std::string& error) {
    const std::string res = "Config/levels/" + std::to_string(level);
    try {
        ConfigNode root(res, ConfigNode::Load(res));
        LevelData data;
        data.LoadFrom(root);
        out = std::move(data);
        error.clear();
        return true;
    } catch (const ConfigError& e) {
        error = e.what();
        Log::Error(std::string("BSKGameConfig.LoadLevelData ") + error);
        return false;
    }
}

// ---- lookups ----

void BSKGameConfig::RegisterMachine(int machineId, const std::string& templateName) {
    // Registering an id again changes its template but not its place: 7, 3, 7 leaves the order 7,
    // 3, so the fallback machine does not shift.
    if (!machinesCfg_.count(machineId)) machineOrder_.push_back(machineId);
    machinesCfg_[machineId] = templateName;
}

const BallConfig* BSKGameConfig::GetBallDataWithId(int id) {
    // The first match wins if the data repeats an id, since ReadBalls keeps both entries.
    for (const auto& b : balls_)
        if (b.id == id) return &b;
    return nullptr;
}

const AvatarConfig* BSKGameConfig::GetAvatarCfg(int id) {
    auto it = avatars_.find(id);
    return it == avatars_.end() ? nullptr : &it->second;
}

// Levels count from 1 and are found by position: level 1 is entry 0, whatever number the entry
// itself carries. Numbers outside the list give null.
LevelConfig* BSKGameConfig::GetLevelConfig(int level) {
    if (level < 1 || level > NumLevels()) return nullptr;
    return levels_[static_cast<size_t>(level - 1)].get();
}

ChapterConfig* BSKGameConfig::GetChapterConfig(int chapter) {
    if (chapter < 1 || chapter > NumChapters()) return nullptr;
    return chapters_[static_cast<size_t>(chapter - 1)].get();
}

// A level without an entry gives 0, the same answer as a limit of 0 in the data.
int BSKGameConfig::getStageLimit(int levelCode) {
    auto it = stageLimits_.find(levelCode);
    return it == stageLimits_.end() ? 0 : it->second;
}

bool BSKGameConfig::isLevelUnlocked(int levelCode) {
    return isLevelUnlocked(levelCode, PassedLevelCount());
}

void BSKGameConfig::SetPlayerProgress(std::shared_ptr<const PlayerProgress> progress) {
    progress_ = std::move(progress);
}

// Until a progress source is set, the player counts as having passed no level.
int BSKGameConfig::PassedLevelCount() { return progress_ ? progress_->PassedLevelCount() : 0; }

// Without a progress source the ball saved in the preferences is used.
int BSKGameConfig::BallDressInUse() { return progress_ ? progress_->BallDressInUse() : GetInUsingBall(); }

void BSKGameConfig::SetDataErrorListener(std::shared_ptr<DataErrorListener> listener) {
    errorListener_ = std::move(listener);
}

void BSKGameConfig::ReportDataError(const std::string& error) {
    if (errorListener_) errorListener_->OnDataError(error);
}

const std::vector<LevelMachineConfig>* BSKGameConfig::GetLevelMachinesCfgByLevel(int level) {
    auto it = levelMachines_.find(level);
    return it == levelMachines_.end() ? nullptr : &it->second;
}

const LevelMachineConfig* BSKGameConfig::GetDefaultLevelMachineCfg(int level) {
    auto* list = GetLevelMachinesCfgByLevel(level);
    // Covers both a level with no entry and one whose list is empty. The default is the machine
    // listed first in the data.
    return list && !list->empty() ? &list->front() : nullptr;
}

const LevelMachineConfig* BSKGameConfig::GetLevelMachineCfg(int level, int machineId) {
    if (auto* list = GetLevelMachinesCfgByLevel(level))
        for (const auto& m : *list)
            if (m.id == machineId) return &m;
    return nullptr;
}

const ItemConfig* BSKGameConfig::getItem(int itemId) {
    auto it = items_.find(itemId);
    return it == items_.end() ? nullptr : &it->second;
}

// Tries the machine's own template, then the first one assigned by the scene, then the first one
// registered. The result is empty when all three are missing. The at() finds its key because
// RegisterMachine puts an id in the order and the map together.
std::string BSKGameConfig::getMachineById(int id) {
    const std::string name = "machine_" + std::to_string(id);
    if (Templates::Exists(name)) return name;
    if (!machineTemplates.empty()) return machineTemplates.front();
    // Without a scene-assigned list the first registered machine is the fallback.
    return machineOrder_.empty() ? "" : machinesCfg_.at(machineOrder_.front());
}

// Follows the fallbacks of getMachineById and gives the id in place of the name. Where several ids
// share the scene's first template, the lowest is returned, as the map runs in id order. 0 means
// that no registered machine matches.
int BSKGameConfig::FallbackMachineId() {
    if (!machineTemplates.empty()) {
        for (const auto& [id, name] : machinesCfg_)
            if (name == machineTemplates.front()) return id;
        return 0;
    }
    return machineOrder_.empty() ? 0 : machineOrder_.front();
}

std::string BSKGameConfig::getLevelCollectTemplate(int id) {
    const std::string name = "collect_" + std::to_string(id);
    return Templates::Exists(name) ? name : "";
}

std::string BSKGameConfig::GetBallTemplateById(int id) {
    // Without a scene list the name is built from the id and not checked. With a list, id 1 is its
    // first entry; an id outside it stops at the assert in debug builds and gives an empty name
    // where asserts are compiled out.
    if (ballTemplates.empty()) return "ball_" + std::to_string(id);
    assert(id >= 1 && id <= static_cast<int>(ballTemplates.size()) && "ball id outside the ball templates");
    if (id < 1 || id > static_cast<int>(ballTemplates.size())) return "";
    return ballTemplates[static_cast<size_t>(id - 1)];
}

std::string BSKGameConfig::GetBallTemplate() {
    return GetBallTemplateById(BallDressInUse());
}

const std::string& BSKGameConfig::HomeUrl() { return CustomConfig::homeUrl; }

// ---- formulas and names ----

int64_t BSKGameConfig::level2Exp(int level) {
    // 32-bit arithmetic as the save data was built with, then widened.
    int32_t v = static_cast<int32_t>(static_cast<uint32_t>(100) * static_cast<uint32_t>(level) *
                                     static_cast<uint32_t>(level)) - 1;
    // The formula is 100 * level * level - 1, so levels 1, 2 and 3 give 99, 399 and 899. From
    // level 4635 on the product no longer fits in 32 signed bits, and that level comes out
    // negative.
    return static_cast<int64_t>(v);
}

// The inverse of level2Exp, whose value is the last exp still inside a level: 99 is level 1, 100
// is level 2, 400 is level 3. Above 99600399, the value for 998, the answer is 999. The loop stays
// well below the levels where the 32-bit product wraps.
int BSKGameConfig::exp2Level(int64_t exp) {
    for (int l = 1; l <= 998; ++l)
        if (level2Exp(l) >= exp) return l;
    return 999;
}

// The mini games take their names from miniGameName, so a code added there needs a case here too,
// or it reads "Arcade".
std::string BSKGameConfig::singleLevelName(int level) {
    switch (level) {
        case 9805:
        case 9806:
        case 9811:
        case 9812:
        case 9904: return miniGameName(level);
        // The names the home's cards carry, so a mode reads the same everywhere.
        case 9902: return "Time Attack";
        default: return "Arcade";
    }
}

std::string BSKGameConfig::miniGameName(int mode) {
    switch (mode) {
        case 9805: return "Drop Ball";
        case 9806: return "Pinball";
        case 9811: return "Lucky Shot";
        case 9812: return "Scratch";
        case 9904: return "Dunk";
        default: return "Mini Game";
    }
}

// ---- preference-backed switches ----

namespace {
// The first read stores 1, so a switch starts out on and has a saved value from then on. A stored
// value other than 1 reads as off.
bool SwitchOn(const char* key) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
    return PlayerPrefs::GetInt(key, 1) == 1;
}
}  // namespace

bool BSKGameConfig::IsBMGOn() { return SwitchOn(Const::PREF_MUSIC); }
bool BSKGameConfig::IsAudioOn() { return SwitchOn(Const::PREF_AUDIO); }
void BSKGameConfig::SaveBMGPrefs(int val) { PlayerPrefs::SetInt(Const::PREF_MUSIC, val); }
void BSKGameConfig::SaveAudioPrefs(int val) { PlayerPrefs::SetInt(Const::PREF_AUDIO, val); }
// Ball 1 is the default and, unlike the switches above, reading it does not store it.
int BSKGameConfig::GetInUsingBall() { return PlayerPrefs::GetInt(Const::PREF_BALL_USING, 1); }
void BSKGameConfig::UsingBall(int id) { PlayerPrefs::SetInt(Const::PREF_BALL_USING, id); }

std::string BSKGameConfig::GetBallMaterial() {
    // Takes the ball from the preferences directly, while GetBallTemplate asks the progress source
    // first. UsingBall stores an id without checking it, so the range is tested here; ball 1 is
    // entry 0.
    const int id = GetInUsingBall();
    if (id < 1 || id > static_cast<int>(ballMaterials.size())) return "";
    return ballMaterials[static_cast<size_t>(id - 1)];
}

}  // namespace swish
