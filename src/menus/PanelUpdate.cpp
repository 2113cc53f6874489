/*
 * Compares the version reported in DataPlayer with the running one and opens the panel when the
 * reported one is newer. A forced update is recorded only by hiding the close button, which
 * isForced reads back. Both ways out of the panel report an event with the offered version.
 */
#include "menus/PanelUpdate.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "ads/EventController.h"
#include "data/DataPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Browser.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// Reads the leading digits of each dotted part: "1.10b" gives 1 and 10, and a part without a
// leading number counts as 0.
std::vector<long> Parts(const std::string& v) {
    std::vector<long> out;
    std::stringstream in(v);
    for (std::string part; std::getline(in, part, '.');) {
        char* end = nullptr;
        long n = std::strtol(part.c_str(), &end, 10);
        out.push_back(end == part.c_str() ? 0 : n);
    }
    return out;
}
}  // namespace

bool PanelUpdate::IsNewer(const std::string& a, const std::string& b) {
    std::vector<long> pa = Parts(a), pb = Parts(b);
    const size_t n = std::max(pa.size(), pb.size());
    // Padded with zeros to equal length, since a longer vector would otherwise win: "1.2.0" is not
    // newer than "1.2". The vectors then compare from the left, so 1,10 beats 1,9.
    pa.resize(n, 0);
    pb.resize(n, 0);
    return pa > pb;
}

bool PanelUpdate::ShowIfNeeded(GameObject* panel, const std::string& currentVersion) {
    const DataPlayer& player = DataPlayer::getInstance();
    if (!panel || player.lastestVersion.empty() || !IsNewer(player.lastestVersion, currentVersion)) return false;
    panel->SetActive(true);
    if (player.isForceUpdate)
        if (auto* p = panel->GetComponent<PanelUpdate>()) p->SetForced();
    return true;
}

void PanelUpdate::OnEnable() {
    if (Text* t = text.get()) t->SetText("Version " + DataPlayer::getInstance().lastestVersion + " is available!");
}

void PanelUpdate::GoToUpdate() {
    Browser::OpenURL(Browser::gamePageUrl);
    EventController::updateRemind("goto", DataPlayer::getInstance().lastestVersion);
}

void PanelUpdate::Close() {
    gameObject()->SetActive(false);
    EventController::updateRemind("close", DataPlayer::getInstance().lastestVersion);
}

void PanelUpdate::SetForced() {
    if (GameObject* b = buttonClose.get()) b->SetActive(false);
}

// Without a close button this is false, even after SetForced.
bool PanelUpdate::isForced() const { return buttonClose && !buttonClose->activeSelf(); }

}  // namespace swish
