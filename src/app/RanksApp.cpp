// The leaderboards in the app: the rank controller, one per process,
// before the first scene; --open-board and the "rank_board" key of
// --summary.
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/BoardOpener.h"
#include "platform/engine/GameObject.h"
#include "ranks/RankController.h"

namespace swish {
void RegisterRanksApp() {
    AppCommands::AddOption({"open-board", "single|stage",
                            "open a leaderboard of the home at start; headless, end the run once it is filled",
                            [](const std::string& v) {
                                return v == "single" || v == "stage" ? std::string()
                                                                     : "wants single or stage, not '" + v + "'";
                            }});
    AppCommands::AddSummaryField("rank_board", BoardOpener::RowsJson);
}

void StartRanksApp(Engine&, const AppOptions& o) {
    GameObject::Create("RankController")->AddComponent<RankController>();
    if (!o.Has("open-board")) return;
    BoardOpener::board = o.Get("open-board");
    GameObject* g = GameObject::Create("BoardOpener");
    DontDestroyOnLoad(g);
    g->AddComponent<BoardOpener>()->quitWhenFilled = o.headless;
}

}  // namespace swish
