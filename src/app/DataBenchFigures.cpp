// `swish --bench` figures of the save: one booked coin change (the balance
// and its ledger row in one transaction), the whole start-up load of a save
// with 1000 ledger rows and 500 attempts, and beside them the raw cost of
// one autocommit UPDATE with the same settings (WAL, synchronous=FULL).
// data.first_start (a start without a save: every first-run default) is
// meant to be read against data.restart (the same save loaded again).
#include <memory>
#include <stdexcept>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "data/SaveBenchRig.h"

namespace swish {
namespace {

std::shared_ptr<SaveBenchRig> MakeRig() {
    auto rig = std::make_shared<SaveBenchRig>();
    if (!rig->ok()) throw std::runtime_error(rig->error());
    return rig;
}

}  // namespace

void RegisterDataBenchFigures() {
    AppCommands::AddBenchFigure(
        "data.booked_change",
        [](const AppOptions&) -> std::function<void()> {
            auto rig = MakeRig();
            return [rig] { rig->BookedChange(); };
        },
        200, 30);
    AppCommands::AddBenchFigure(
        "data.load",
        [](const AppOptions&) -> std::function<void()> {
            auto rig = MakeRig();
            if (!rig->Fill(1000, 500)) throw std::runtime_error("cannot fill the save");
            return [rig] { rig->Load(); };
        },
        50, 31);
    AppCommands::AddBenchFigure(
        "data.first_start",
        [](const AppOptions&) -> std::function<void()> {
            auto rig = MakeRig();
            return [rig] { rig->FirstStart(); };
        },
        50, 33);
    AppCommands::AddBenchFigure(
        "data.restart",
        [](const AppOptions&) -> std::function<void()> {
            auto rig = MakeRig();
            return [rig] { rig->Load(); };
        },
        50, 34);
    AppCommands::AddBenchFigure(
        "data.sqlite_update",
        [](const AppOptions&) -> std::function<void()> {
            auto rig = MakeRig();
            return [rig] { rig->SqliteUpdate(); };
        },
        200, 32);
}

}  // namespace swish
