/*
 * Plays scripted flicks on the running shooting scene and counts how they end. Run makes the tries
 * for each slot, Flick draws the wobble and the lift point, and FlickAlong turns them into timed
 * pointer events, then runs engine frames itself until ShotWatch counts a goal or a miss. The
 * scene must have a main camera, a basket and a ball at the slot; otherwise the try comes back as
 * no goal.
 */
#include "content/FlickBot.h"

#include <cstdio>
#include <sstream>

#include "content/ShootingTray.h"
#include "content/ShotWatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameController.h"
#include "shooting/BasketMachine.h"

namespace swish {

FlickBot::Shot FlickBot::Flick(int slot) {
    Camera* cam = Camera::main();
    // The wobble is given for a height of 960 px and scaled to the real one: 1920 px gives 30 px
    // each way, and without a camera it stays at 15.
    float px = kNoisePixels * static_cast<float>(cam ? cam->pixelHeight() : 960) / 960.0f;
    Vector2 down{Uniform(-px, px), Uniform(-px, px)};
    float f = Uniform(kShortest, kLongest);
    Vector2 lift{Uniform(-px, px), Uniform(-px, px)};
    double seconds = kGestureSeconds + Uniform(-1, 1) * kNoiseSeconds;
    return FlickAlong(slot, f, down, lift, seconds);
}

FlickBot::Shot FlickBot::FlickAlong(int slot, float fraction, Vector2 downOffset, Vector2 liftOffset, double seconds) {
    auto* gc = GameController::instance.get();
    Camera* cam = Camera::main();
    BasketMachine* m = gc ? gc->Machine() : nullptr;
    if (!gc || !cam || !m || m->Baskets().empty() || !m->Baskets()[0]) return {};
    GameObject* ball = ShotWatch::HoldBallAt(slot);
    if (!ball) return {};

    Vector3 b3 = cam->WorldToScreenPoint(ball->transform.position());
    Vector3 r3 = cam->WorldToScreenPoint(m->Baskets()[0]->transform.position());
    Vector2 ballAt{b3.x, b3.y}, ringAt{r3.x, r3.y};
    Vector2 down{ballAt.x + downOffset.x, ballAt.y + downOffset.y};
    // The fraction is measured from the ball, not from the wobbled press point: ball (500, 200),
    // ring (540, 800) and 0.5 give (520, 500) before the offset.
    Vector2 lift{ballAt.x + fraction * (ringAt.x - ballAt.x) + liftOffset.x,
                 ballAt.y + fraction * (ringAt.y - ballAt.y) + liftOffset.y};

    ShotWatch* w = ShotWatch::InScene();
    // Counts left from an earlier flick would end the wait below at once and be taken for this
    // one's result.
    w->Clear();
    auto& script = Engine::Get().script();
    double t0 = Time::unscaledTime() + 0.02;
    script.Down(t0, down);
    // The finger slides on at an even pace and lifts at the end.
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / steps;
        script.Move(t0 + seconds * k, {down.x + k * (lift.x - down.x), down.y + k * (lift.y - down.y)});
    }
    script.Up(t0 + seconds, lift);
    // Eight seconds after the press the try counts as no goal, so a ball that reports nothing
    // cannot hang the loop.
    double end = t0 + 8.0;
    while (Time::unscaledTime() < end && w->goals + w->misses == 0) Engine::Get().RunFrame();
    return {w->goals > 0, w->cleanGoals > 0};
}

std::vector<FlickBot::Result> FlickBot::Run(int flicksPerSlot) {
    std::vector<Result> out;
    for (int slot = 0; slot < ShootingTray::kRestSpots; ++slot) {
        Result r;
        r.slot = slot;
        for (int i = 0; i < flicksPerSlot; ++i) {
            ++r.flicks;
            Shot s = Flick(slot);
            if (s.goal) ++r.goals;
            if (s.goal && s.clean) ++r.cleanGoals;
        }
        out.push_back(r);
    }
    return out;
}

std::string FlickBot::Report(const std::vector<Result>& results) {
    std::ostringstream os;
    auto line = [&os](const std::string& what, int goals, int flicks, int clean) {
        char b[128];
        // Clean is a share of the goals, not of the flicks; zero counts print 0% instead of
        // dividing by zero.
        std::snprintf(b, sizeof b, "%s: %d/%d = %.0f%%, clean %d/%d = %.0f%%\n", what.c_str(), goals, flicks,
                      flicks ? 100.0 * goals / flicks : 0.0, clean, goals, goals ? 100.0 * clean / goals : 0.0);
        os << b;
    };
    int flicks = 0, goals = 0, clean = 0;
    for (const auto& r : results) {
        line("slot " + std::to_string(r.slot), r.goals, r.flicks, r.cleanGoals);
        flicks += r.flicks;
        goals += r.goals;
        clean += r.cleanGoals;
    }
    line("all slots", goals, flicks, clean);
    return os.str();
}

}  // namespace swish
