/*
 * Runs the visible side of one machine: which baskets set and boss are shown, the scoreboard
 * texts, the basket movement and the paint. The current set is changed in SelectSet alone, and the
 * basket list, the movement and the net switching all read it from there. Enabling the nets and
 * painting run as routines, so their effect comes a little after the call has returned.
 */
#include "shooting/BasketMachine.h"

#include <cstdio>

#include "config/BSKGameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/Collider.h"  // before Cloth.h, which needs it complete
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BasketsSet.h"
#include "shooting/MachineBasket.h"
#include "shooting/MachineBoss.h"
#include "shooting/MachineColorsConfig.h"

namespace swish {

std::string BasketMachine::D3(int n) {
    // The sign goes before the three digits: -7 shows as -007, not -07.
    char buf[16];
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in an
    // int.
    long long v = n;
    std::snprintf(buf, sizeof buf, "%s%03lld", v < 0 ? "-" : "", v < 0 ? -v : v);
    return buf;
}

class BasketsSet* BasketMachine::CurrentSet() const {
    return currentBasketsSet ? currentBasketsSet->GetComponent<class BasketsSet>() : nullptr;
}

std::vector<Ref<GameObject>> BasketMachine::Baskets() const {
    if (auto* s = CurrentSet()) return s->Baskets();
    return {};
}

void BasketMachine::Awake() {
    // A set chosen before this runs is kept; otherwise the first in the list becomes current.
    if (!currentBasketsSet && !basketsSets.empty()) SelectSet(basketsSets.front().get());
    for (auto& b : bosses)
        if (b) b->SetActive(false);
}

void BasketMachine::SelectSet(GameObject* set) {
    for (auto& s : basketsSets)
        if (s) s->SetActive(false);
    currentBasketsSet = set;
    if (set) set->SetActive(true);
}

void BasketMachine::ChooseBasketsSet(int32_t id) {
    // An id that no set has leaves the current set in place.
    for (auto& s : basketsSets) {
        auto* bs = s ? s->GetComponent<class BasketsSet>() : nullptr;
        if (bs && bs->GetId() == id) {
            SelectSet(s.get());
            return;
        }
    }
}

void BasketMachine::ChooseBoss(int32_t id) {
    // Hidden before the search, so an id that no boss has leaves the machine without a boss,
    // unlike the sets.
    for (auto& b : bosses)
        if (b) b->SetActive(false);
    for (auto& b : bosses) {
        auto* mb = b ? b->GetComponent<MachineBoss>() : nullptr;
        if (mb && mb->GetId() == id) {
            b->SetActive(true);
            return;
        }
    }
}

void BasketMachine::StartMoveBaskets() {
    if (!currentBasketsSet) return;
    if (auto* anim = currentBasketsSet->GetComponent<Animator>()) {
        anim->SetBool("move", true);
        // The same real speed whatever the game's time scale.
        anim->speed = 1.0f / BSKGameConfig::gameTimeScale;
    }
}

void BasketMachine::StopMoveBaskets() {
    if (!currentBasketsSet) return;
    if (auto* anim = currentBasketsSet->GetComponent<Animator>()) anim->SetBool("move", false);
}

void BasketMachine::ResetBasketsPos() {
    StopMoveBaskets();
    StartRoutine(EnableNetsLater());
}

Routine BasketMachine::EnableNetsLater() {
    co_await WaitSeconds(0.1f);
    // The baskets are looked up after the wait, so a set chosen in the meantime is the one whose
    // nets are enabled.
    for (auto& b : Baskets()) {
        auto* mb = b ? b->GetComponent<MachineBasket>() : nullptr;
        if (!mb || !mb->net) continue;
        if (auto* cloth = mb->net->GetComponent<Cloth>()) cloth->SetEnabled(true);
    }
}

void BasketMachine::SetScore(int n) {
    if (scoreText) scoreText->SetText(D3(n));
}

void BasketMachine::SetCdTime(int sec) {
    if (timeText) timeText->SetText(D3(sec));
}

void BasketMachine::ChangeColor(int32_t colorId) {
    auto* cfg = gameObject()->GetComponent<MachineColorsConfig>();
    if (!colorMat && cfg && cfg->colorMat) {
        // The machine paints a material copy of its own, because changing a shared one would
        // recolour everything else that uses it. The copy is made at the first colour change and
        // reused for later ones.
        colorMat = Material::CopyOf(*cfg->colorMat);
        for (auto& r : cfg->renderers)
            if (r) r->SetSharedMaterial(colorMat);
        cfg->colorMat = colorMat;
    }
    StartRoutine(ApplyColorLater(colorId));
}

Routine BasketMachine::ApplyColorLater(int32_t colorId) {
    LogLine() << "BasketballPole.ChangeColor " << colorId;
    if (!colorMat) co_return;
    co_await WaitEndOfFrame();
    if (auto* cfg = gameObject()->GetComponent<MachineColorsConfig>()) colorMat->color = cfg->getColor(colorId);
}

}  // namespace swish
