/*
 * Checks the game tables against each other and against the level files, and gathers every finding
 * in one Report. Run first has BSKGameConfig read its tables, then goes through levels, balls,
 * avatars, stage limits, machines, achievements and items in turn. A finding is recorded and the
 * run goes on; only a failed table reading ends it early. Templates and machine layouts are asked
 * about through two optional callbacks, and Report::Text turns the result into printable text.
 */
#include "config/DataChecker.h"

#include <set>

#include "config/BSKGameConfig.h"
#include "foundation/Const.h"

namespace swish {

namespace {

// Names a level's file in the messages: level 7 gives "Config/levels/7".
std::string LevelRes(int level) { return "Config/levels/" + std::to_string(level); }

// A goal code, though accepted as a level's main target, is not accepted as a bonus.
bool KnownBonus(int code) {
    return code == LevelConfig::LEVEL_TARGET_SCORE || code == LevelConfig::LEVEL_TARGET_COMBO ||
           code == LevelConfig::LEVEL_TARGET_CLEAR;
}

}  // namespace

// Table summaries come first, then the errors, so the verdict is the last line.
std::string DataChecker::Report::Text() const {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    for (const auto& e : errors) out += "error: " + e + "\n";
    out += ok() ? "data OK\n" : "data BROKEN: " + std::to_string(errors.size()) + " error(s)\n";
    return out;
}

// Either callback may be empty; its checks are then skipped and a line at the end of the report
// says so.
DataChecker::Report DataChecker::Run(const TemplateExists& templateExists, const MachineFits& machineFits) {
    Report r;
    auto err = [&r](const std::string& e) { r.errors.push_back(e); };
    if (!BSKGameConfig::FirstInit()) {
        // Tables after the failing step are empty, so further checks would only report
        // consequences of this one error.
        err(BSKGameConfig::DataError());
        return r;
    }
    const bool checkTemplates = static_cast<bool>(templateExists);
    // Calling an empty std::function throws, so without the callback each name counts as present
    // and no template error arises.
    auto hasTemplate = [&](const std::string& name) { return !checkTemplates || templateExists(name); };

    // Chapters and levels stand in order: the lookups go by position.
    const int numLevels = BSKGameConfig::NumLevels();
    const int numChapters = BSKGameConfig::NumChapters();
    for (int c = 1; c <= numChapters; ++c) {
        const ChapterConfig* ch = BSKGameConfig::GetChapterConfig(c);
        // The third chapter must have id 3, or a lookup by number would return a different
        // chapter.
        if (ch->chapter != c)
            err("Config/LevelsData: chapter " + std::to_string(c) + " has id " + std::to_string(ch->chapter));
        if (ch->levels.empty()) err("Config/LevelsData: chapter " + std::to_string(c) + " has no levels");
    }
    // Used twice: for the ball ids named by level files and for the check of the full ball range
    // further down.
    std::set<int> ballIds;
    for (const auto& b : BSKGameConfig::BallsConfig()) ballIds.insert(b.id);

    // Starts at 0, so a first level in chapter 1 counts as entering a new chapter.
    int previousChapter = 0;
    int levelFiles = 0;
    for (int n = 1; n <= numLevels; ++n) {
        const LevelConfig* l = BSKGameConfig::GetLevelConfig(n);
        const std::string where = "Config/LevelsData: level " + std::to_string(n);
        if (l->level != n) err(where + " has id " + std::to_string(l->level));
        // Chapter numbers may not fall, and a level that enters another chapter must be that
        // chapter's first. With chapters 1, 1, 2, 1 the fourth level is reported, because 1 is
        // below 2.
        if (l->chapter < previousChapter)
            err(where + " is in chapter " + std::to_string(l->chapter) + " after chapter " +
                std::to_string(previousChapter));
        else if (l->chapter != previousChapter && l->levelInChapter != 1)
            err(where + " breaks up chapter " + std::to_string(l->chapter));
        // Updated even after an error, so the next level is compared with its direct neighbour and
        // one misplaced run is not reported again for each of its levels.
        previousChapter = l->chapter;
        // Kept for the layout check below, which makes no sense for a machine without a template.
        const bool machineKnown = hasTemplate("machine_" + std::to_string(l->machineId));
        if (!machineKnown)
            err(where + " uses machine " + std::to_string(l->machineId) + ", which has no template");
        if (l->basketsSetId <= 0) err(where + " has no baskets set");
        // The main target must be a score or a goal code; combo and clear count only as bonuses.
        if (l->target.targetId != LevelConfig::LEVEL_TARGET_SCORE && l->target.targetId != LevelConfig::LEVEL_TARGET_GOAL)
            err(where + " has target code " + std::to_string(l->target.targetId) + ", which can never pass");
        if (l->target.targetNum <= 0) err(where + " has a target amount of " + std::to_string(l->target.targetNum));
        if (l->bonusTargets.size() > 2) err(where + " has more than two bonus targets");
        for (const auto& b : l->bonusTargets)
            if (!KnownBonus(b.targetId))
                err(where + " has bonus code " + std::to_string(b.targetId) + ", which can never be achieved");
        for (const auto& [type, value] : l->limits) {
            // Compared as a number, so a code outside the named limit types can be caught and
            // printed. The test takes SITE and SHOOT as the lowest and highest codes, so a type
            // added outside them needs this range changed.
            const int t = static_cast<int>(type);
            if (t < static_cast<int>(LevelLimitType::SITE) || t > static_cast<int>(LevelLimitType::SHOOT))
                err(where + " has unknown limit type " + std::to_string(t));
            else if ((type == LevelLimitType::TIME || type == LevelLimitType::MISS) && value <= 0)
                err(where + " has a limit of " + std::to_string(value));
        }
        if (!l->isLimitTime() && !l->isLimitMiss()) err(where + " has neither a time nor a miss limit, so it never ends");

        // Declared inside the loop, so no data or error text carries over from the previous level.
        LevelData d;
        std::string e;
        // The checks above need only the table and have already run; the ones below need the file,
        // so they are skipped for this level and the loop moves on.
        if (!BSKGameConfig::LoadLevelData(n, d, e)) {
            err(e);
            continue;
        }
        ++levelFiles;
        const std::string res = LevelRes(n);
        if (machineFits && machineKnown) {
            // The callback returns what the machine lacks, or empty text when it fits. It takes
            // the boss data from the level file, which is why this check waits until the file is
            // read.
            const std::string lack = machineFits(l->machineId, l->basketsSetId, d.boss);
            if (!lack.empty()) err(where + " (with " + res + "): machine " + std::to_string(l->machineId) + " " + lack);
        }
        int trayBalls = 0;
        if (d.balls.empty()) err(res + ": has no balls");
        for (const auto& b : d.balls) {
            if (!ballIds.count(b.ballId))
                err(res + ": ball id " + std::to_string(b.ballId) + " is not a ball of Config/BallsData");
            if (b.num <= 0) err(res + ": ball " + std::to_string(b.ballId) + " has num " + std::to_string(b.num));
            // Slots are counted by num, not by entry: two entries of 3 and 4 balls fill 7 slots.
            trayBalls += b.num;
        }
        if (trayBalls > kTraySlots)
            err(res + ": lays out " + std::to_string(trayBalls) + " balls, the tray holds " + std::to_string(kTraySlots));
        // insert reports whether the id is new, so a kind placed many times in a level is checked
        // once.
        std::set<int> collectIds;
        for (const auto& c : d.collects) {
            if (!collectIds.insert(c.templateId).second) continue;  // one report per kind
            // The template is looked up only for real collectable codes, so a ball code gives one
            // error, not two.
            if (!LevelConfig::isTargetCodeCollects(c.templateId))
                err(res + ": collectable id " + std::to_string(c.templateId) + " is a ball code");
            else if (!hasTemplate("collect_" + std::to_string(c.templateId)))
                err(res + ": collectable " + std::to_string(c.templateId) + " has no template");
        }
        // In dunk play a goal never runs the end check, so a goal-to-proceed
        // dunk level would not end at its target.
        if (d.playMode == LevelConfig::LevelPlayMode::DUNK && d.goalToProceed.value_or(0) > 0)
            err(res + ": goal_to_proceed does not work in dunk play");
    }
    // The last number is lower than the first when some level files could not be read.
    r.lines.push_back("Config/LevelsData: " + std::to_string(numLevels) + " levels in " + std::to_string(numChapters) +
                      " chapters, " + std::to_string(levelFiles) + " level files read");

    // Every id from 1 to kBallCount must exist. The template is asked for only when the ball is
    // there, so a missing ball gives a single error.
    for (int id = 1; id <= kBallCount; ++id) {
        if (!ballIds.count(id)) err("Config/BallsData: ball " + std::to_string(id) + " is missing");
        else if (!hasTemplate(BSKGameConfig::GetBallTemplateById(id)))
            err("Config/BallsData: ball " + std::to_string(id) + " has no template");
    }
    // A missing ball 1 gives no price error here, since the lookup returns null.
    if (const BallConfig* first = BSKGameConfig::GetBallDataWithId(1); first && first->price != 0)
        err("Config/BallsData: ball 1 must be free");
    r.lines.push_back("Config/BallsData: " + std::to_string(BSKGameConfig::BallsConfig().size()) + " balls");

    r.lines.push_back("Config/AvatarsData: " + std::to_string(BSKGameConfig::AvatarsCfg().size()) + " avatars");
    if (!BSKGameConfig::GetAvatarCfg(1)) err("Config/AvatarsData: avatar 1 (everyone's first picture) is missing");

    // A stage opens once the passed levels reach its limit, so 0 is open from the start and
    // numLevels is the highest limit that can be met: with 60 levels, 60 is accepted and 61
    // reported.
    for (const auto& [code, limit] : BSKGameConfig::StageLimits())
        if (limit < 0 || limit > numLevels)
            err("Config/StageLimitsData: code " + std::to_string(code) + " needs " + std::to_string(limit) +
                " levels of " + std::to_string(numLevels));
    r.lines.push_back("Config/StageLimitsData: " + std::to_string(BSKGameConfig::StageLimits().size()) + " limits");

    for (const auto& [sceneLevel, machines] : BSKGameConfig::GetLevelMachinesCfg()) {
        // A level without machines is reported here, because the loop below would pass over it
        // silently.
        if (machines.empty())
            err("Config/LevelMachinesData: scene level " + std::to_string(sceneLevel) + " offers no machine");
        for (const auto& m : machines)
            if (!hasTemplate("machine_" + std::to_string(m.id)))
                err("Config/LevelMachinesData: scene level " + std::to_string(sceneLevel) + " offers machine " +
                    std::to_string(m.id) + ", which has no template");
    }
    r.lines.push_back("Config/LevelMachinesData: " + std::to_string(BSKGameConfig::GetLevelMachinesCfg().size()) +
                      " scene levels");

    // The type codes accepted by this check; a new achievement type must be added here, or its
    // rows are reported as unknown.
    static const std::set<int> achieveTypes = {11, 12, 21, 22, 61, 62, 101};
    for (const auto& a : BSKGameConfig::AchievesConfig()) {
        const int t = static_cast<int>(a.type);
        if (!achieveTypes.count(t)) err("Config/AchievesData: unknown type_code " + std::to_string(t));
        // Checked apart from the type, so a row can give both errors.
        if (a.subList.empty()) err("Config/AchievesData: type " + std::to_string(t) + " has no steps");
    }
    r.lines.push_back("Config/AchievesData: " + std::to_string(BSKGameConfig::AchievesConfig().size()) +
                      " achievements");

    // These two items must exist; other items are checked only if the table has them.
    for (int id : {Const::ITEM_ID_BOOSTER_BALL, Const::ITEM_ID_BOOSTER_TIME})
        if (!BSKGameConfig::getItem(id)) err("Config/ItemsData: booster item " + std::to_string(id) + " is missing");
    for (const auto& [id, item] : BSKGameConfig::ItemsConfig()) {
        const std::string where = "Config/ItemsData: item " + std::to_string(id) + " (" + item.name + ")";
        if (item.priceList.empty()) err(where + " has no packs");
        for (size_t i = 0; i < item.priceList.size(); ++i) {
            // An empty pack gets its own message with its position from 1. After that, a negative
            // count or a price of 0 or less is reported, such as 5 items for 0 gems.
            const ItemPrice& p = item.priceList[i];
            // A pack's saving is worked out per item: no items, no saving.
            if (p.num == 0)
                err(where + " pack " + std::to_string(i + 1) + " holds 0 items");
            else if (p.num < 0 || p.gem <= 0)
                err(where + " has a pack of " + std::to_string(p.num) + " for " + std::to_string(p.gem) + " gems");
        }
    }
    r.lines.push_back("Config/ItemsData: " + std::to_string(BSKGameConfig::ItemsConfig().size()) + " items");
    // Says what was skipped, so that a "data OK" is not taken to cover templates or layouts.
    if (!checkTemplates) r.lines.push_back("templates: not checked");
    if (!machineFits) r.lines.push_back("machine layouts: not checked");
    return r;
}

}  // namespace swish
