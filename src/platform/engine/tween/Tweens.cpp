/*
 * Builds tweens and keeps them in a process-wide registry. A factory wraps a getter and setter for
 * its target in a ValueTween and passes it to Adopt, which gives it an id, a target and a creation
 * frame. Adopt files it as active, or as pending while Update is walking the active list. Update
 * advances the active tweens, sweeps out the ended ones and then takes in the pending ones.
 * Queries and kills look through both lists, and kills leave the sweeping to Update when one is in
 * progress.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/tween/ValueTween.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

namespace {

// Holding tweens by unique_ptr keeps their addresses fixed, so a reference from a factory survives
// vector growth and the move from pending to active. A slot can be null after Detach.
struct Registry {
    std::vector<std::unique_ptr<Tween>> active;
    std::vector<std::unique_ptr<Tween>> pending;  // made while updating
    uint64_t nextId = 0;
    bool updating = false;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
Registry& R() {
    static Registry r;
    return r;
}

ProcessStateRegistrar resetTweens([] {
    // nextId is left counting, so an id kept from before the reset cannot match a newer tween.
    Registry& r = R();
    r.active.clear();
    r.pending.clear();
    r.updating = false;
});

// Without an Engine the frame is -1, which turns off the same-frame skip in Update.
int FrameNow() { return Engine::Exists() ? Time::frameCount() : -1; }


Tween& MakeFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // The start value is shared by both lambdas: begin fills it when the delay ends, not when the
    // tween is made, and apply reads it. From 2 to 10, an eased 0.25 sets 2 + 8 * 0.25 = 4. An
    // eased 0 sets the start value again, which is what ValueTween::Rewind relies on.
    auto from = std::make_shared<float>(0);
    auto t = std::make_unique<ValueTween>(
        duration, [from, get] { *from = get(); },
        [from, set, to](float e) { set(*from + (to - *from) * e); });
    return Tweens::Adopt(std::move(t), target);
}

Tween& MakeVec3(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    auto t = std::make_unique<ValueTween>(
        duration, [from, get] { *from = get(); },
        [from, set, to](float e) { set(Vector3::LerpUnclamped(*from, to, e)); });
    return Tweens::Adopt(std::move(t), target);
}

// Channels are not clamped: alpha going from 0 to 1 at an eased 1.1 gives 1.1.
Color LerpColor(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

Tween& MakeColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    auto from = std::make_shared<Color>();
    auto t = std::make_unique<ValueTween>(
        duration, [from, get] { *from = get(); },
        [from, set, to](float e) { set(LerpColor(*from, to, e)); });
    return Tweens::Adopt(std::move(t), target);
}

Tween& MakeRotation(Transform& tr, Quaternion to, float duration, bool local) {
    // The lambdas keep a raw pointer. The GameObject given to Adopt as own target guards it, since
    // Advance kills the tween before evaluating once that object is destroyed.
    Transform* p = &tr;
    auto from = std::make_shared<Quaternion>();
    auto t = std::make_unique<ValueTween>(
        duration, [from, p, local] { *from = local ? p->localRotation : p->rotation(); },
        [from, p, to, local](float e) {
            // Slerp clamps; overshooting eases rotate no further than the target.
            Quaternion q = Quaternion::Slerp(*from, to, e);
            if (local) p->localRotation = q; else p->SetRotation(q);
        });
    return Tweens::Adopt(std::move(t), tr.gameObject());
}

}  // namespace

// A GameObject matches tweens aimed at it or at one of its components. The reverse does not hold:
// passing a Graphic finds its Fade but not a Move, whose target is the GameObject.
bool Tweens::Matches(const Tween& t, const Object* target) {
    auto hit = [target](const Ref<Object>& ref) {
        Object* o = ref.get();
        if (!o) return false;
        if (o == target) return true;
        auto* c = dynamic_cast<Component*>(o);
        return c && c->gameObject() == target;
    };
    return (t.hasOwnTarget_ && hit(t.ownTarget_)) || (t.hasLinkTarget_ && hit(t.linkTarget_));
}

namespace {

// f must not add or remove tweens, because that would invalidate the iterators of these loops. The
// kill functions therefore gather pointers first and act afterwards, as Complete can run callbacks
// that make new tweens.
template <class F>
void ForEach(F f) {
    Registry& r = R();
    for (auto& t : r.active)
        if (t) f(*t);
    for (auto& t : r.pending)
        if (t) f(*t);
}

// Keeps the order of the survivors. It must not run while Update walks the list: it would shift
// the slots and could destroy the tween being advanced.
void Sweep() {
    Registry& r = R();
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t || t->isKilled() || t->isComplete(); };
    r.active.erase(std::remove_if(r.active.begin(), r.active.end(), dead), r.active.end());
}

}  // namespace

Tween& Tweens::Move(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeVec3(t.gameObject(), [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, d);
}
Tween& Tweens::MoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    // The setter reads the position afresh and replaces one axis, so MoveX and MoveY can run on
    // the same Transform together.
    return MakeFloat(t.gameObject(), [p] { return p->position().x; },
                     [p](float v) { Vector3 w = p->position(); w.x = v; p->SetPosition(w); }, to, d);
}
Tween& Tweens::MoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->position().y; },
                     [p](float v) { Vector3 w = p->position(); w.y = v; p->SetPosition(w); }, to, d);
}
Tween& Tweens::LocalMove(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeVec3(t.gameObject(), [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, to, d);
}
Tween& Tweens::LocalMoveX(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->localPosition.x; }, [p](float v) { p->localPosition.x = v; }, to, d);
}
Tween& Tweens::LocalMoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->localPosition.y; }, [p](float v) { p->localPosition.y = v; }, to, d);
}
Tween& Tweens::LocalMoveZ(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->localPosition.z; }, [p](float v) { p->localPosition.z = v; }, to, d);
}
Tween& Tweens::Scale(Transform& t, Vector3 to, float d) {
    Transform* p = &t;
    return MakeVec3(t.gameObject(), [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, to, d);
}
Tween& Tweens::Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }
Tween& Tweens::ScaleX(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->localScale.x; }, [p](float v) { p->localScale.x = v; }, to, d);
}
Tween& Tweens::ScaleY(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeFloat(t.gameObject(), [p] { return p->localScale.y; }, [p](float v) { p->localScale.y = v; }, to, d);
}
// The goal is an orientation, not a count of turns: 370 degrees and 10 degrees are the same goal.
Tween& Tweens::Rotate(Transform& t, Vector3 e, float d) { return MakeRotation(t, Quaternion::Euler(e), d, false); }
Tween& Tweens::LocalRotate(Transform& t, Vector3 e, float d) { return MakeRotation(t, Quaternion::Euler(e), d, true); }

Tween& Tweens::Fade(Graphic& g, float to, float d) {
    Graphic* p = &g;
    // The Graphic itself is the target here, so the tween ends with the component as well as with
    // its GameObject.
    return MakeFloat(p, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, to, d);
}
Tween& Tweens::Fade(CanvasGroup& g, float to, float d) {
    CanvasGroup* p = &g;
    return MakeFloat(p, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, to, d);
}
Tween& Tweens::ColorTo(Graphic& g, Color to, float d) {
    Graphic* p = &g;
    return MakeColor(p, [p] { return p->color; }, [p](Color c) { p->color = c; }, to, d);
}
Tween& Tweens::AnchorPos(RectTransform& r, Vector2 to, float d) {
    RectTransform* p = &r;
    // Same scheme as MakeFloat, written out for Vector2: the start is read when the delay ends and
    // then blended without clamping.
    auto from = std::make_shared<Vector2>();
    auto t = std::make_unique<ValueTween>(
        d, [from, p] { *from = p->anchoredPosition(); },
        [from, p, to](float e) { p->SetAnchoredPosition(*from + (to - *from) * e); });
    return Tweens::Adopt(std::move(t), p);
}
Tween& Tweens::AnchorPosX(RectTransform& r, float to, float d) {
    RectTransform* p = &r;
    return MakeFloat(p, [p] { return p->anchoredPosition().x; },
                     [p](float v) { Vector2 a = p->anchoredPosition(); a.x = v; p->SetAnchoredPosition(a); }, to, d);
}
Tween& Tweens::AnchorPosY(RectTransform& r, float to, float d) {
    RectTransform* p = &r;
    return MakeFloat(p, [p] { return p->anchoredPosition().y; },
                     [p](float v) { Vector2 a = p->anchoredPosition(); a.y = v; p->SetAnchoredPosition(a); }, to, d);
}

Tween& Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    // With no own target, TargetAlive stays true until SetTarget links an object, so the functions
    // keep being called for the tween's whole run.
    return MakeFloat(nullptr, std::move(get), std::move(set), to, d);
}
Tween& Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    return MakeVec3(nullptr, std::move(get), std::move(set), to, d);
}
Tween& Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return MakeColor(nullptr, std::move(get), std::move(set), to, d);
}
Tween& Tweens::Delay(float d) {
    // ValueTween skips both empty functions, which leaves the clock and the callbacks.
    auto t = std::make_unique<ValueTween>(d, nullptr, nullptr);
    t->SetEase(Ease::Linear);
    return Adopt(std::move(t));
}

Sequence& Tweens::CreateSequence() {
    auto s = std::make_unique<Sequence>();
    // Taken before the move, because Adopt returns a plain Tween& and the caller needs the
    // Sequence type.
    Sequence* raw = s.get();
    Adopt(std::move(s));
    return *raw;
}

Tween& Tweens::Adopt(std::unique_ptr<Tween> t, Object* ownTarget) {
    Registry& r = R();
    t->SetOwnTarget(ownTarget);
    // Counting up first makes 1 the first id, so the default 0 is not given out.
    t->id_ = ++r.nextId;
    t->createdFrame_ = FrameNow();
    Tween& ref = *t;
    // Update reads the size of the active list on each pass, so a tween added there by a callback
    // could be advanced in the same step. Pending holds it back until the walk is over.
    if (r.updating)
        r.pending.push_back(std::move(t));
    else
        r.active.push_back(std::move(t));
    TweenRunner::Ensure();
    return ref;
}

// Moves the tween out and leaves the slot in place, so it can be called during an update without
// shifting the list. Returns null when the registry does not hold the tween.
std::unique_ptr<Tween> Tweens::Detach(Tween& tween) {
    Registry& r = R();
    for (auto* list : {&r.active, &r.pending})
        for (auto& slot : *list)
            if (slot.get() == &tween) return std::move(slot);  // leaves a hole the sweep removes
    return nullptr;
}

Tween* Tweens::Find(uint64_t id) {
    Tween* found = nullptr;
    ForEach([&](Tween& t) {
        // An ended tween may stay in the list until the next sweep, so it is filtered out here.
        if (t.id() == id && !t.isKilled() && !t.isComplete()) found = &t;
    });
    return found;
}

bool Tweens::IsActive(uint64_t id) { return Find(id) != nullptr; }

void Tweens::Kill(uint64_t id, bool complete) {
    if (Tween* t = Find(id)) {
        if (complete) t->Complete(); else t->Kill();
    }
    // During an update the ended tween stays in its slot, and the Sweep at the end of Update
    // removes it.
    if (!R().updating) Sweep();
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without this, a component that has no GameObject would match a null target.
    if (!target) return 0;
    std::vector<Tween*> hits;
    ForEach([&](Tween& t) {
        if (!t.isKilled() && !t.isComplete() && Matches(t, target)) hits.push_back(&t);
    });
    for (Tween* t : hits) {
        if (complete) t->Complete(); else t->Kill();
    }
    if (!R().updating) Sweep();
    return static_cast<int>(hits.size());
}

void Tweens::KillAll(bool complete) {
    // Tweens that a callback makes while this list is worked through are not in it, so they are
    // not killed.
    std::vector<Tween*> all;
    ForEach([&](Tween& t) { all.push_back(&t); });
    for (Tween* t : all) {
        if (complete) t->Complete(); else t->Kill();
    }
    if (!R().updating) {
        Sweep();
        R().pending.clear();
    }
}

bool Tweens::IsTweening(const Object* target) {
    bool any = false;
    ForEach([&](Tween& t) {
        if (!t.isKilled() && !t.isComplete() && Matches(t, target)) any = true;
    });
    return any;
}

// Paused tweens count too, as do those waiting in pending.
int Tweens::ActiveCount() {
    int n = 0;
    ForEach([&](Tween& t) {
        if (!t.isKilled() && !t.isComplete()) ++n;
    });
    return n;
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    Registry& r = R();
    // A callback that calls Update again returns here, so one frame cannot advance the tweens
    // twice through nesting.
    if (r.updating) return;
    r.updating = true;
    int frame = FrameNow();
    // Goes by index and checks for null, since a callback may detach a tween and leave a hole.
    for (size_t i = 0; i < r.active.size(); ++i) {
        Tween* t = r.active[i].get();
        if (!t || t->isKilled() || t->isComplete()) continue;
        // A tween made during this frame starts on the next one, wherever
        // the runner falls in the frame.
        if (frame >= 0 && t->createdFrame_ == frame) continue;
        t->Advance(t->isUnscaled() ? unscaledDeltaTime : deltaTime);
    }
    r.updating = false;
    Sweep();
    // Joins the new tweens after the sweep and drops holes left by Detach. One killed while
    // pending still moves over and goes with the next sweep.
    for (auto& p : r.pending)
        if (p) r.active.push_back(std::move(p));
    r.pending.clear();
}

}  // namespace swish
