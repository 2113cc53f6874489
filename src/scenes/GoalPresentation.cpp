/*
 * Prepares the goal effects once and then switches them on and off as goals and misses come in.
 * Make must run before the first goal, because ShowGoal and ShowMiss work on the instances it
 * stores and skip those that were not made. ShowGoal handles the clean-goal burst first and the
 * combo part second; ShowMiss ends the combo display. The run length is passed in, so no count is
 * kept here.
 */
#include "scenes/GoalPresentation.h"

#include <string>

#include "menus/SoundController.h"
#include "scenes/CrowdCheer.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Text.h"
#include "shooting/EffectController.h"
#include "shooting/GoalEffect.h"

namespace swish {

namespace {
// Gives null for an empty or unknown template name; the stored reference then stays empty and the
// matching effect is skipped later.
GameObject* MakeHidden(const std::string& templ, GameObject* parent = nullptr) {
    if (templ.empty() || !Templates::Exists(templ)) return nullptr;
    GameObject* o = Templates::Instantiate(templ, parent);
    o->SetActive(false);
    return o;
}
}  // namespace

void GoalPresentation::Make() {
    if (auto* fx = EffectController::instance.get()) {
        clearEffect = MakeHidden(fx->clearGoalEffect);
        comboEffect = MakeHidden(fx->comboEffect);
    }
    GameObject* canvas = GameObject::Find("CanvasNonBlock");
    auto* ui = UIController::instance.get();
    if (ui && canvas && !ui->comboRoot.empty() && Templates::Exists(ui->comboRoot)) {
        GameObject* w = Templates::Instantiate(ui->comboRoot, canvas);
        w->transform.localScale = Vector3::one();
        // Scale and x are set after parenting because both are relative to the canvas; y and z
        // keep the template's values.
        w->transform.localPosition.x = 0;
        w->SetActive(false);
        comboTextRoot = w;
        if (GameObject* num = w->FindInDescendants("ComboNum")) comboText = num->GetComponent<Text>();
    }
}

void GoalPresentation::ShowGoal(const BallResultData& result, int comboGoals, GoalEffect* goalEffect) {
    // Without a ring the effects fall back to the default position.
    Vector3 ringPos = result.ring ? result.ring->transform.position() : Vector3{};
    if (result.clear) {
        if (GameObject* fx = clearEffect.get()) {
            Vector3 up = result.ring ? result.ring->transform.up() : Vector3::up();
            // The offset follows the ring's own up direction, so a tilted ring still has the burst
            // 0.1 units off its plane.
            fx->transform.SetPosition(ringPos + up * 0.1f);
            fx->SetActive(true);
            if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Restart();
            // The sound belongs to this branch: with no burst instance it does not play either.
            if (auto* snd = SoundController::instance.get()) snd->playClearGoal();
        }
    }
    // A single goal is not a combo; everything below starts with the second goal in a row.
    if (comboGoals < 2) return;
    CrowdCheer::Play(comboGoals);
    if (goalEffect) goalEffect->PlayCombo(comboGoals);
    if (GameObject* w = comboTextRoot.get()) {
        w->SetActive(true);
        if (comboText) {
            comboText->SetText(std::to_string(comboGoals));
            // The animator sits on the number's own object, not on the widget root; the change
            // animation is asked for on each combo goal.
            if (auto* anim = comboText->gameObject()->GetComponent<Animator>()) anim->Play("Base Layer.change", 0);
        }
    }
    if (GameObject* fx = comboEffect.get()) {
        fx->transform.SetPosition(ringPos);
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<ParticleSystem>()) {
            // Emission grows with the run: 2 goals give 8 particles per second, 5 goals give 20.
            ps->emission.rateOverTime = 4.0f * static_cast<float>(comboGoals);
            ps->Restart();
        }
    }
}

// Zeroes the emission but leaves the effect object active; the next combo goal sets a new rate and
// restarts it.
void GoalPresentation::ShowMiss() {
    if (GameObject* fx = comboEffect.get())
        if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->emission.rateOverTime = 0;
    if (GameObject* w = comboTextRoot.get()) w->SetActive(false);
}

}  // namespace swish
