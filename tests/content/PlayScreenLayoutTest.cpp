// The level's play screen as a player sees it on a 9:16 and a tall 9:19.5
// phone: every ball in flight, from the tray (or the lob's start) up over
// its apex and down to the ring, is under no UI; and the glows of the
// machine's lights never lie over the scoreboard's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/BallTemplates.h"
#include "content/FlickBot.h"
#include "content/LevelScene.h"
#include "content/ShootingTray.h"
#include "level/LevelController.h"
#include "level/PanelLevelStart.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"
#include "shooting/MachineStripeLightGroup.h"
#include "shooting/ReverseShooter.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The square a sphere covers on screen.
Rect Disc(Camera* cam, Vector3 centre, float radius) {
    Vector3 c = cam->WorldToScreenPoint(centre);
    Vector3 e = cam->WorldToScreenPoint(centre + cam->transform().up() * radius);
    const float r = std::max(1.0f, (Vector2{e.x, e.y} - Vector2{c.x, c.y}).magnitude());
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// What the UI draws now: every visible graphic of every canvas, with the
// name of the object it belongs to.
std::vector<std::pair<std::string, Rect>> DrawnUI() {
    std::vector<std::pair<std::string, Rect>> out;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        std::vector<Graphic*> all;
        canvas->CollectGraphics(all);
        for (Graphic* g : all) {
            if (g->drawColor().a < 0.05f) continue;
            if (auto* t = dynamic_cast<Text*>(g); t && t->text.empty()) continue;
            Rect r = g->rectTransform()->screenRect();
            if (r.width < 1 || r.height < 1) continue;
            out.push_back({g->gameObject()->name, r});
        }
    }
    return out;
}

// Follows every thrown ball each frame until it has come down to its
// ring's height, and notes the UI it passed under.
class FlightWatch : public Component {
public:
    std::map<std::string, int> hidden;  // UI name -> frames a ball was under it
    int frames = 0;                     // frames of flight seen
    float highest = 1;                  // room left over the highest ball, in 0..1 of the screen height

    void LateUpdate() override {
        Camera* cam = Camera::main();
        GameController* gc = GameController::instance.get();
        if (!cam || !gc) return;
        std::vector<GameObject*> balls;
        for (const Ref<GameObject>& b : gc->balls)
            if (b) balls.push_back(b.get());
        if (auto* r = dynamic_cast<ReverseShooter*>(gc->reverseShooter.get()); r && r->currentBall)
            balls.push_back(r->currentBall.get());
        std::vector<std::pair<std::string, Rect>> ui;
        bool uiRead = false;
        for (GameObject* o : balls) {
            auto* b = o->GetComponent<BSKBall>();
            if (!o->activeInHierarchy() || !b || !b->thrown) {
                if (b) state_.erase(b);
                continue;
            }
            Flight& f = state_[b];
            const Vector3 p = o->transform.position();
            // A flicked ball knows no ring: every basket hangs at one height.
            BasketMachine* m = gc->Machine();
            GameObject* ring = b->Ring() ? b->Ring() : m && !m->Baskets().empty() ? m->Baskets()[0].get() : nullptr;
            if (!ring) continue;
            const float ringY = ring->transform.position().y;
            if (p.y > ringY + 0.3f) f.above = true;
            if (f.down || (f.above && p.y < ringY)) {
                f.down = true;
                continue;
            }
            if (!uiRead) {
                ui = DrawnUI();
                uiRead = true;
            }
            const Rect d = Disc(cam, p, BallTemplates::kRadius * o->transform.lossyScale().x);
            ++frames;
            highest = std::min(highest, 1 - (d.y + d.height) / static_cast<float>(cam->pixelHeight()));
            for (const auto& [name, r] : ui)
                if (Overlap(d, r)) ++hidden[name];
        }
    }

private:
    struct Flight {
        bool above = false, down = false;
    };
    std::map<BSKBall*, Flight> state_;
};

class PlayScreenLayoutTest : public EngineFixture {
protected:
    static LevelController& lc() { return *LevelController::instance; }
    static GameController& gc() { return *GameController::instance; }

    // The level scene on a screen of w x h, level `level` in play.
    void Play(int w, int h, int level) {
        Device::SetScreenSize(w, h);
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
        lc()._level = level;
        lc().loadLevel();
        RunFrames(2);
        GameObject* b = lc().homeUI->FindInDescendants("playButton");
        ASSERT_TRUE(b && UITest::Click(b));
        GameObject* start = lc().startPanel->gameObject();
        ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
        RunSeconds(0.5);
        GameObject* p = start->FindInDescendants("playButton");
        ASSERT_TRUE(p && UITest::Click(p));
        ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
    }
    void KeepTime() {
        if (lc().isTimeLimit()) lc()._currentTimeCdMs = 60000;
        lc()._currentBallsCount = 99;
    }
    static std::string Report(const FlightWatch& w) {
        std::string s;

        for (const auto& [name, n] : w.hidden) s += " " + name + "(" + std::to_string(n) + ")";
        return s;
    }
};

struct Screen {
    int w, h;
};
const Screen kScreens[] = {{540, 960}, {1080, 2340}};

// The bot's natural flicks from every place of the row, at a one-, a two-
// and a three-basket machine (the bot aims at the first basket).
TEST_F(PlayScreenLayoutTest, NoFlickFlightPassesUnderTheUI) {
    for (Screen s : kScreens)
        for (int level : {1, 8, 19}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " level " + std::to_string(level));
            Play(s.w, s.h, level);
            if (HasFatalFailure()) return;
            auto* watch = GameObject::Create("watch")->AddComponent<FlightWatch>();
            FlickBot bot(7);
            for (int slot = 0; slot < ShootingTray::kRestSpots; ++slot)
                for (int i = 0; i < 4; ++i) {
                    KeepTime();
                    bot.Flick(slot);
                }
            EXPECT_GT(watch->frames, 100);
            EXPECT_TRUE(watch->hidden.empty()) << Report(*watch);
        }
}

// The reverse lob rises highest: over the machine's top bar, under the roof.
TEST_F(PlayScreenLayoutTest, NoReverseLobPassesUnderTheUI) {
    for (Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Play(s.w, s.h, 13);
        if (HasFatalFailure()) return;
        auto* r = dynamic_cast<ReverseShooter*>(lc().SpecialShooter());
        ASSERT_TRUE(r);
        auto* watch = GameObject::Create("watch")->AddComponent<FlightWatch>();
        // The corners of where the lobs come down, and the middle.
        const Vector2 lo = r->targetMin, hi = r->targetMax;
        const Vector2 targets[] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {(lo.x + hi.x) / 2, lo.y}};
        for (Vector2 t : targets) {
            KeepTime();
            ASSERT_TRUE(RunUntil([&] { return r->currentBall && r->currentBall->activeInHierarchy() && !r->isBallThrown; },
                                 600));
            r->PrepareLob(r->currentBall->transform.position(), {t.x, t.y, r->targetZ});
            const Vector2 mid{s.w * 0.5f, s.h * 0.45f};
            Tap(mid);
            ASSERT_TRUE(RunUntil([&] { return r->isBallThrown; }, 60));
            RunSeconds(3);
        }
        EXPECT_GT(watch->frames, 50);
        EXPECT_GT(watch->highest, 0.01f) << "the whole lob in sight, its apex too";
        EXPECT_TRUE(watch->hidden.empty()) << Report(*watch);
    }
}

// A light's burst, all through its life, against the scoreboard's numbers
// of every machine with lights.
TEST_F(PlayScreenLayoutTest, TheLightsGlowClearOfTheScoreboardNumbers) {
    for (Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Play(s.w, s.h, 1);
        if (HasFatalFailure()) return;
        Camera* cam = Camera::main();
        int glows = 0;
        for (int id = 1; id <= 6; ++id) {
            gc().ReplaceMachine(id, 1, 0);
            RunFrame();
            BasketMachine* m = gc().Machine();
            auto* group = m->gameObject()->GetComponentInChildren<MachineStripeLightGroup>();
            if (!group) continue;
            std::vector<Rect> digits;
            for (Text* t : {m->bestText.get(), m->scoreText.get(), m->timeText.get()}) {
                t->gameObject()->SetActive(true);  // as in arcade, where all three show
                digits.push_back(t->rectTransform()->screenRect());
            }
            for (const Ref<GameObject>& light : group->lights) {
                auto* ps = light->FindChild("ParticleSystem")->GetComponent<ParticleSystem>();
                ps->Restart();
                for (int f = 0; f < 40; ++f) {
                    RunFrame();
                    for (const ParticleSystem::Particle& p : ps->particles()) {
                        Vector3 at = ps->main.simulationSpace == ParticleSystem::SimulationSpace::World
                                         ? p.position
                                         : ps->gameObject()->transform.TransformPoint(p.position);
                        const Rect glow = Disc(cam, at, ps->SizeOf(p) / 2);
                        ++glows;
                        for (const Rect& d : digits)
                            EXPECT_FALSE(Overlap(glow, d)) << "machine " << id << " " << light->name << " glow at "
                                                          << glow.x << "," << glow.y;
                    }
                }
            }
        }
        EXPECT_GT(glows, 100);
    }
}

// Each fact shows once: the machine's score in the middle, the target's
// progress in its block (goals on a goal level), the limit beside them.
TEST_F(PlayScreenLayoutTest, EachFactShowsOnceAndTheTargetCountsWhatItAsks) {
    struct Case {
        int level;
        const char* caption;
        const char* before;  // the block before the goals
        const char* after;   // and after three goals worth two points each
    };
    // Level 11 asks for 12 goals, level 12 for 18 points (both limits).
    for (Case c : {Case{11, "GOALS", "0/12", "3/12"}, Case{12, "TARGET", "18", "18"}}) {
        SCOPED_TRACE(c.level);
        Play(540, 960, c.level);
        if (HasFatalFailure()) return;
        EXPECT_EQ(lc().scoreTargetText->text, c.caption);
        EXPECT_EQ(lc().scoreTxt->text, c.before);
        auto goal = [&] {
            BallResultData r;
            r.ball = gc().balls.front().get();
            r.ring = gc().Machine()->Baskets().front().get();
            r.clear = false;
            lc()._levelBallDatas[r.ball->GetComponent<BSKBall>()->ballId].score = 2;
            lc().Thrown();
            lc().Goal(r);
        };
        for (int i = 0; i < 3; ++i) goal();
        RunFrame();
        EXPECT_EQ(lc().scoreTxt->text, c.after);
        EXPECT_EQ(gc().Machine()->scoreText->text, "006") << "the points on the machine";
        std::map<std::string, int> shown;
        for (const auto& [name, r] : DrawnUI()) ++shown[name];
        EXPECT_EQ(shown["scoreText"], 1);
        EXPECT_EQ(shown["scoreTxt"], 1);
        EXPECT_EQ(shown["bestText"], 0) << "a level keeps no machine best";
        EXPECT_EQ(shown["timeText"], 0) << "the limit shows in the play row only";
        const bool timed = lc().isTimeLimit();
        EXPECT_EQ(shown["textSecond"], timed ? 1 : 0);
        EXPECT_EQ(shown["ballsCountTxt"], timed ? 0 : 1);
    }
}

// Level 40's boss (and its other one) stands whole in sight and under no UI.
TEST_F(PlayScreenLayoutTest, TheBossesStandInSightUnderNoUI) {
    for (Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Play(s.w, s.h, 40);
        if (HasFatalFailure()) return;
        Camera* cam = Camera::main();
        BasketMachine* m = gc().Machine();
        ASSERT_EQ(m->bosses.size(), 2u);
        for (int id : {2, 1}) {
            m->ChooseBoss(id);
            RunFrame();
            GameObject* boss = nullptr;
            for (const Ref<GameObject>& b : m->bosses)
                if (b && b->activeInHierarchy()) boss = b.get();
            ASSERT_TRUE(boss) << id;
            const Rect d = Disc(cam, boss->transform.position(), 0.5f * boss->transform.lossyScale().x * 0.9f);
            EXPECT_GE(d.x, 0) << "boss " << id;
            EXPECT_LE(d.x + d.width, static_cast<float>(s.w)) << "boss " << id;
            EXPECT_GE(d.y, 0) << "boss " << id;
            EXPECT_LE(d.y + d.height, static_cast<float>(s.h)) << "boss " << id;
            for (const auto& [name, r] : DrawnUI()) EXPECT_FALSE(Overlap(d, r)) << "boss " << id << " under " << name;
        }
    }
}

}  // namespace
}  // namespace swish
