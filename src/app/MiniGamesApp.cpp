// The mini-game scenes: their registration, the bot of --autoplay and the
// "mini_game", "score" and "prize" keys of --summary.
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/MiniGameAutoPlayer.h"
#include "content/MiniGameScenes.h"
#include "minigames/MiniGameSession.h"
#include "platform/engine/Engine.h"

namespace swish {
namespace {

void AddSummaryFields() {
    AppCommands::AddSummaryField("mini_game", [] {
        const auto& f = MiniGameSession::last;
        return f.valid ? nlohmann::json(f.name).dump() : std::string();
    });
    AppCommands::AddSummaryField("prize", [] {
        const auto& f = MiniGameSession::last;
        return f.valid ? std::to_string(f.prize) : std::string();
    });
    AppCommands::AddSummaryField("prize_type", [] {
        const auto& f = MiniGameSession::last;
        if (!f.valid) return std::string();
        return nlohmann::json(f.prizeType == MoneyType::GEM ? "gem" : "coin").dump();
    });
    // A mini game's score wins over the other scenes' "score" in its runs.
    AppCommands::SummaryField before;
    for (const auto& [key, field] : AppCommands::summaryFields())
        if (key == "score") before = field;
    AppCommands::AddSummaryField("score", [before] {
        const auto& f = MiniGameSession::last;
        if (f.valid) return std::to_string(f.score);
        return before ? before() : std::string();
    });
}

}  // namespace

void StartMiniGamesApp(Engine&, const AppOptions& o) {
    MiniGameScenes::Register();
    MiniGameAutoPlayer::endRunAfterResult = o.autoplay;
    MiniGameAutoPlayer::seed = o.seed;
    AddSummaryFields();
}

}  // namespace swish
