/*
 * Implements --check-data on top of DataChecker. The command first registers the content's
 * templates, then Run hands the checker two callbacks: one tells whether a template exists, the
 * other whether a machine really offers a given baskets set and boss. The second answers from
 * layouts read off instantiated machine templates, and the report's verdict becomes the exit code.
 */
#include "app/CheckData.h"

#include <iostream>
#include <map>
#include <set>

#include "app/AppCommands.h"
#include "app/AppStartup.h"
#include "app/AppRegistrations.h"
#include "config/DataChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "shooting/BasketMachine.h"
#include "shooting/BasketsSet.h"
#include "shooting/MachineBoss.h"

namespace swish {

namespace {

// The baskets set and boss ids a machine template offers, read from a copy
// made for the check.
struct MachineLayout {
    bool built = false;
    std::set<int> sets;
    std::set<int> bosses;
};

// A missing template, or one without a BasketMachine, comes back with built false. The result
// holds plain ids, so it stays valid after the copy is destroyed.
MachineLayout ReadLayout(int machineId) {
    MachineLayout m;
    GameObject* g = Templates::Instantiate("machine_" + std::to_string(machineId));
    if (!g) return m;
    if (auto* bm = g->GetComponent<BasketMachine>()) {
        m.built = true;
        for (const auto& s : bm->basketsSets)
            if (s)
                if (auto* set = s->GetComponent<BasketsSet>()) m.sets.insert(set->GetId());
        for (const auto& b : bm->bosses)
            if (b)
                if (auto* boss = b->GetComponent<MachineBoss>()) m.bosses.insert(boss->GetId());
    }
    Destroy(g);
    return m;
}

}  // namespace

int CheckData::Run(std::ostream& out, bool checkTemplates) {
    out << "Checking data in " << Resources::assetsDir() << "\n";
    std::map<int, MachineLayout> layouts;
    auto fits = [&layouts](int machineId, int setId, int boss) -> std::string {
        auto it = layouts.find(machineId);
        // Each machine is instantiated once per run, at its first question; a failed build is
        // remembered too.
        if (it == layouts.end()) it = layouts.emplace(machineId, ReadLayout(machineId)).first;
        const MachineLayout& m = it->second;
        if (!m.built) return "does not build a basket machine";
        if (!m.sets.count(setId)) return "has no baskets set " + std::to_string(setId);
        // A boss id of 0 or less asks for no boss and passes.
        if (boss > 0 && !m.bosses.count(boss)) return "has no boss " + std::to_string(boss);
        return "";
    };
    // The fits callback refers to the local layouts map, so it must not be kept beyond this call.
    DataChecker::Report report =
        checkTemplates ? DataChecker::Run([](const std::string& name) { return Templates::Exists(name); }, fits)
                       : DataChecker::Run();
    out << report.Text();
    return report.ok() ? 0 : 1;
}

void RegisterCheckData() {
    AppCommands::AddCommand({"check-data",
                             "validate every data file, level file and reference; exit 0 only when all is sound",
                             [](Engine& engine, const AppOptions& o) {
                                 // The templates the data names come from the content.
                                 AppStartup::StartContent(engine, o);
                                 Log::SetEcho(false);  // the report says it all, once
                                 return CheckData::Run(std::cout, true);
                             }});
}

}  // namespace swish
