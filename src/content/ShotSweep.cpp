/*
 * Measures which flicks score by playing them through the real input script and running engine
 * frames until a ball is judged. Throw does one flick, Grid repeats it over slots, heights and
 * sides, and Report turns the results into tables and scoring bands. Grid and Report share no
 * index data, only the nesting order of their loops, so both must be given the same sides and
 * heights.
 */
#include "content/ShotSweep.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "content/ShootingTray.h"
#include "content/ShotWatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameController.h"
#include "shooting/BSKPlayerController.h"

namespace swish {

ShotSweep::Trial ShotSweep::Throw(int slot, float side, float height, double maxSeconds) {
    Trial t;
    t.slot = slot;
    t.side = side;
    t.height = height;
    auto* gc = GameController::instance.get();
    Camera* cam = Camera::main();
    // An early return leaves the outcome at None, which Report prints as "?" and counts as a throw
    // without a hit.
    if (!gc || !cam || !gc->Shooter()) return t;
    BSKPlayerController* shooter = gc->Shooter();
    GameObject* ball = ShotWatch::HoldBallAt(slot);
    if (!ball) return t;

    Vector3 sp = cam->WorldToScreenPoint(ball->transform.position());
    Vector2 down{sp.x, sp.y};
    // The ball lies deeper than the flick's plane, so the press is projected onto that plane
    // first; side and height are world units measured there, not at the ball.
    Vector3 from = shooter->WorldPoint(down);
    // Keeps the pick point at least kPickInset inside both edges. The press itself stays on the
    // ball; only the point the offsets start from moves.
    if (shooter->leftEdge && shooter->rightEdge)
        from.x = Mathf::Clamp(from.x, shooter->leftEdge->transform.position().x + BSKPlayerController::kPickInset,
                              shooter->rightEdge->transform.position().x - BSKPlayerController::kPickInset);
    Vector3 up = cam->WorldToScreenPoint(from + Vector3{side, height, 0});

    ShotWatch* w = ShotWatch::InScene();
    // Holding the ball has already run frames, so counts from before this flick are dropped here.
    w->Clear();
    auto& script = Engine::Get().script();
    double now = Time::unscaledTime();
    script.Down(now + 0.02, down);
    // The finger goes down at 0.02 s and reaches the release point at 0.2 s, where it lifts at
    // once: a flick of 0.18 s. A different gap would change the speed of the gesture and make
    // results incomparable.
    script.Move(now + 0.2, {up.x, up.y});
    script.Up(now + 0.2, {up.x, up.y});
    double end = now + maxSeconds;
    while (Time::unscaledTime() < end && w->goals + w->misses == 0) Engine::Get().RunFrame();
    // Read even when time ran out, so a trial with outcome None can still carry a power.
    t.power = shooter->power;
    // A goal wins over a miss if both were announced in the same frame.
    if (w->goals > 0) t.outcome = w->cleanGoals > 0 ? Outcome::CleanGoal : Outcome::Goal;
    else if (w->misses > 0) t.outcome = Outcome::Miss;
    return t;
}

float ShotSweep::PixelsAbovePick(int slot, float height) {
    auto* gc = GameController::instance.get();
    Camera* cam = Camera::main();
    if (!gc || !cam || !gc->Shooter()) return 0;
    Vector3 sp = cam->WorldToScreenPoint(ShootingTray::RestSpot(slot));
    Vector3 from = gc->Shooter()->WorldPoint({sp.x, sp.y});
    // Both heights are taken on screen, so the difference is the finger's vertical travel in
    // pixels at the current resolution.
    return cam->WorldToScreenPoint(from + Vector3{0, height, 0}).y - sp.y;
}

// Sides vary fastest, then heights, then slots. With 3 heights and 5 sides, slot 2, height 1, side
// 3 is trial 2 * 15 + 1 * 5 + 3 = 38.
std::vector<ShotSweep::Trial> ShotSweep::Grid(const std::vector<float>& sides, const std::vector<float>& heights) {
    std::vector<Trial> out;
    for (int slot = 0; slot < 6; ++slot)
        for (float h : heights)
            for (float s : sides) out.push_back(Throw(slot, s, h));
    return out;
}

// Walks the trials twice with one running index, so it needs at least 6 * heights * sides of them;
// a shorter list would be read past its end.
std::string ShotSweep::Report(const std::vector<Trial>& trials, const std::vector<float>& sides,
                              const std::vector<float>& heights) {
    std::ostringstream os;
    size_t i = 0;
    int allHits = 0;
    for (int slot = 0; slot < 6; ++slot) {
        int hits = 0, n = 0;
        os << "slot " << slot << "  (rows: release height above the pick point; columns: sideways offset)\n";
        os << "        ";
        for (float s : sides) {
            char b[16];
            std::snprintf(b, sizeof b, "%+5.2f", s);
            os << b;
        }
        os << "\n";
        for (float h : heights) {
            char b[16];
            std::snprintf(b, sizeof b, "  %4.2f  ", h);
            os << b;
            for (size_t k = 0; k < sides.size(); ++k, ++i) {
                const Trial& t = trials[i];
                const char* c = t.outcome == Outcome::CleanGoal ? "    #" : t.outcome == Outcome::Goal ? "    o"
                                : t.outcome == Outcome::Miss    ? "    ." : "    ?";
                if (t.outcome == Outcome::CleanGoal || t.outcome == Outcome::Goal) ++hits;
                ++n;
                os << c;
            }
            os << "\n";
        }
        char b[64];
        // Unjudged throws stay in the divisor: 9 hits in 15 throws give 60%, whether the other 6
        // missed or timed out.
        std::snprintf(b, sizeof b, "  hit rate %d/%d = %.0f%%\n\n", hits, n, n ? 100.0 * hits / n : 0.0);
        os << b;
        allHits += hits;
    }
    char b[96];
    std::snprintf(b, sizeof b, "all slots: %d/%zu = %.0f%%  (# clean goal, o goal, . miss, ? not judged)\n", allHits,
                  trials.size(), trials.empty() ? 0.0 : 100.0 * allHits / trials.size());
    os << b;

    // The band: from the lowest to the highest row with a goal at any offset.
    Camera* cam = Camera::main();
    float screenH = cam ? static_cast<float>(cam->pixelHeight()) : 0;
    os << "\nscoring band of release heights per slot (screen " << (cam ? cam->pixelWidth() : 0) << "x"
       << static_cast<int>(screenH) << ")\n";
    i = 0;
    for (int slot = 0; slot < 6; ++slot) {
        // Starts inverted, so a slot without a goal keeps lo above hi and is reported as "none".
        float lo = 1e9f, hi = -1e9f;
        for (float h : heights)
            for (size_t k = 0; k < sides.size(); ++k, ++i) {
                Outcome o = trials[i].outcome;
                if (o != Outcome::Goal && o != Outcome::CleanGoal) continue;
                // Only the extremes are kept: goals at 0.40 and 0.60 give the band 0.40..0.60 even
                // if 0.50 never scored.
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
        char line[160];
        if (lo > hi) {
            std::snprintf(line, sizeof line, "  slot %d: none\n", slot);
        } else {
            float plo = PixelsAbovePick(slot, lo), phi = PixelsAbovePick(slot, hi);
            // "(and above)" marks a band that reaches the last row, where the sweep stopped before
            // finding an upper limit. This takes heights to be in rising order.
            std::snprintf(line, sizeof line, "  slot %d: %.2f..%.2f units = %.0f..%.0f px above the ball, %.0f px = %.1f%% of the screen height%s\n",
                          slot, lo, hi, plo, phi, phi - plo, screenH > 0 ? 100.0f * (phi - plo) / screenH : 0.0f,
                          hi >= heights.back() ? " (and above)" : "");
        }
        os << line;
    }
    return os.str();
}

}  // namespace swish
