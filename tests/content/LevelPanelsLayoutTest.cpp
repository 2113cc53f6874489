// The level panels as they are drawn: the earned stars and no others, every
// drawn piece inside the screen on a 16:9 and a tall phone, each button
// reachable and running its own action, and the canvas between the play
// canvas and the dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/LevelResultPanels.h"
#include "content/ModeOverlays.h"
#include "level/LevelRevivePanel.h"
#include "level/PanelLevelComplete.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/RevivePanelSingle.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// The fixture keeps no panels: each test builds its own set. The helpers read the canvas's list of
// drawn graphics, so a piece that exists but is not drawn does not count.
class LevelPanelsLayoutTest : public EngineFixture {
protected:
    // Names of the drawn graphics under root.
    static std::vector<std::string> Drawn(GameObject* canvas, GameObject* root) {
        // The list covers the whole canvas, so each graphic is traced up through its parents to
        // see whether it belongs to root. The canvas object must carry a Canvas.
        std::vector<Graphic*> all;
        canvas->GetComponent<Canvas>()->CollectGraphics(all);
        std::vector<std::string> out;
        for (Graphic* g : all)
            for (GameObject* o = g->gameObject(); o; o = o->parent())
                if (o == root) {
                    out.push_back(g->gameObject()->name);
                    // One entry per graphic, but equal names are kept, so a star drawn twice shows
                    // up as a count of two.
                    break;
                }
        return out;
    }
    // The whole name must match, so "star1" does not count "starEmpty1".
    static int Count(const std::vector<std::string>& names, const std::string& n) {
        int c = 0;
        for (auto& s : names) c += s == n ? 1 : 0;
        return c;
    }
};

TEST_F(LevelPanelsLayoutTest, TheCompletionPanelDrawsTheEarnedStarsOverTheirSlots) {
    // One set of panels serves all cases, which run as 2, 1, 3, 4. Going from two stars down to
    // one shows that a star from the previous showing does not linger.
    LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
    struct Case {
        int star, drawn;
    };
    // Four is bad data: three slots, three stars at most.
    for (Case c : {Case{2, 2}, Case{1, 1}, Case{3, 3}, Case{4, 3}}) {
        SCOPED_TRACE(c.star);
        p.complete.root->SetActive(true);
        p.complete.panel->Show(c.star, 0, 0, 0);
        // Time for stars that appear one after another to be up before they are counted.
        RunSeconds(3);
        std::vector<std::string> names = Drawn(p.canvas, p.complete.root);
        for (int i = 1; i <= 3; ++i) {
            std::string n = std::to_string(i);
            // For two stars, star1 and star2 must be drawn once and star3 not at all, while all
            // three empty slots are drawn once.
            EXPECT_EQ(Count(names, "star" + n), i <= c.drawn ? 1 : 0) << "star" << n;
            EXPECT_EQ(Count(names, "starEmpty" + n), 1) << "the slot stays under it";
        }
        p.complete.root->SetActive(false);
    }
}

// What the box under the score reads: a row called a total adds up the
// figures above it; figures that are not added say so.
TEST_F(LevelPanelsLayoutTest, TheScoreBreakdownAddsUpOrSaysItsFiguresAreNotAdded) {
    LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
    p.complete.root->SetActive(true);
    // Two stars, then three different nonzero figures, so a wrong sum is not hidden by zeros.
    p.complete.panel->Show(2, 3, 2, 1);
    RunSeconds(3);
    GameObject* box = p.complete.root->FindInDescendants("breakdown");
    ASSERT_TRUE(box);
    Rect br = box->GetComponent<RectTransform>()->screenRect();
    // The height of the text's centre is kept, because the rows are told apart by it.
    struct Line {
        std::string text;
        float y;
    };
    std::vector<Line> figures, captions;
    std::vector<Graphic*> all;
    p.canvas->GetComponent<Canvas>()->CollectGraphics(all);
    // Texts are picked by where they are drawn, not by their parent, so one laid over the box from
    // elsewhere in the canvas is read too.
    for (Graphic* g : all) {
        auto* t = g->gameObject()->GetComponent<Text>();
        // An empty text would pass the all-digits test below and then make std::stoi throw.
        if (!t || t->text.empty()) continue;
        Rect r = g->rectTransform()->screenRect();
        float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // The centre decides, so a text whose rectangle reaches past the edge of the box still
        // belongs to it.
        if (cx < br.x || cx > br.x + br.width || cy < br.y || cy > br.y + br.height) continue;
        // Digits only: a text such as "+3" or "3s" goes to the captions. The cast is needed
        // because isdigit is undefined for negative char values.
        bool number = std::all_of(t->text.begin(), t->text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        (number ? figures : captions).push_back({t->text, cy});
    }
    ASSERT_GE(figures.size(), 3u) << "combo, clean goals and time";
    // Takes a copy, so the text kept for the failure message stays as drawn.
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    bool saysNotAdded = false;
    for (const Line& c : captions) {
        saysNotAdded = saysNotAdded || lower(c.text).find("not added") != std::string::npos;
        if (lower(c.text).find("total") == std::string::npos) continue;
        // The figure on the total's line against the sum of the others.
        int total = 0, sum = 0;
        // A figure within 10 pixels of the caption's height is on the total's row, and the rest
        // are its parts. With 3, 2 and 1 on other rows, the total's row must read 6. Without a
        // caption containing "total", no sum is checked.
        for (const Line& f : figures)
            (std::fabs(f.y - c.y) < 10 ? total : sum) += std::stoi(f.text);
        EXPECT_EQ(total, sum) << "'" << c.text << "' does not add up its rows";
    }
    EXPECT_TRUE(saysNotAdded) << "the bonuses are shown only: the box must say they are not added";
}

TEST_F(LevelPanelsLayoutTest, EveryPanelLiesInsideTheScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
        // Every optional part up, as the controller may show any of them.
        p.revive.panel->titleTime->SetActive(true);
        p.revive.panel->contentTime->SetActive(true);
        p.revive.panel->contentSite->SetActive(true);
        p.revive.chances->tipAdLoading->SetActive(true);
        // The stars are switched on directly, without Show, so all three are measured at once.
        for (GameObject* s : {p.complete.panel->stars[0].get(), p.complete.panel->stars[1].get(),
                              p.complete.panel->stars[2].get()})
            s->SetActive(true);
        // One panel at a time, so a piece that sticks out is reported under the panel it belongs
        // to.
        for (GameObject* root : {p.complete.root, p.revive.root, p.fail.root, p.pause.root, p.winHint.root}) {
            root->SetActive(true);
            RunFrame();
            std::vector<Graphic*> all;
            p.canvas->GetComponent<Canvas>()->CollectGraphics(all);
            int checked = 0;
            for (Graphic* g : all) {
                Rect r = g->rectTransform()->screenRect();
                // The shades fill the screen exactly.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                    << w << "x" << h << " " << root->name << "/" << g->gameObject()->name << " at " << r.x << ","
                    << r.y << " " << r.width << "x" << r.height;
                ++checked;
            }
            // A shade alone would lie inside the screen and prove nothing, so more than one
            // graphic is required.
            EXPECT_GT(checked, 1) << root->name;
            root->SetActive(false);
        }
        // The canvas was built for this screen size, so it goes before the next size builds its
        // own. The frame lets the removal take effect.
        Destroy(p.canvas);
        RunFrame();
    }
}

// The banner comes up at the end: every result box lies below it, the
// score modes' result and revive boxes too, once they have slid in.
TEST_F(LevelPanelsLayoutTest, EveryResultLiesBelowTheBanner) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Device::SetScreenSize(w, h);
        // Screen y grows upwards, so the banner's lower edge is the height less the banner. The
        // banner scales with the width: 169 on a 1080 wide screen gives 1751 of 1920, and on
        // 720x1600 it is about 112.7 high, which leaves 1487.3.
        const float bannerBottom = h - 169.0f * w / 1080.0f;
        LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
        for (GameObject* root : {p.complete.root, p.revive.root, p.fail.root}) {
            root->SetActive(true);
            // The boxes move as they open, so they are measured once they have come to rest.
            RunSeconds(0.6);
            // The box is measured, not the root. Each of these roots needs a direct child called
            // "bg", as the result is used without a null check.
            Rect box = root->FindChild("bg")->GetComponent<RectTransform>()->screenRect();
            EXPECT_LE(box.y + box.height, bannerBottom) << root->name;
            root->SetActive(false);
        }
        Destroy(p.canvas);
        RunFrame();
    }
}

// The top banner is up while a panel shows: a purse under it is hidden.
TEST_F(LevelPanelsLayoutTest, TheCompletionPurseStaysClearOfTheBannerAndThePanel) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
        p.complete.root->SetActive(true);
        RunFrames(40);
        GameObject* purse = p.complete.root->FindInDescendants("purse");
        ASSERT_TRUE(purse);
        Rect r = purse->GetComponent<RectTransform>()->screenRect();
        Rect box = p.complete.root->FindInDescendants("bg")->GetComponent<RectTransform>()->screenRect();
        // Here the banner is taken as a share of the height. On 1080x1920 this gives the same 1751
        // as scaling by width, but on 720x1600 it gives about 1459, a stricter limit than 1487.
        const float bannerBottom = h * (1 - 169.0f / 1920.0f);
        EXPECT_LE(r.y + r.height, bannerBottom) << w << "x" << h;
        // Only the vertical extent is compared: the purse must lie wholly below the box or wholly
        // above it.
        EXPECT_TRUE(r.y + r.height <= box.y || r.y >= box.y + box.height) << "beside the box, not over it";
        // The same object, not just one of the same name: the panel's gem target must be the gem
        // of the purse that is on screen.
        EXPECT_EQ(p.complete.panel->gemTarget.get(), purse->FindInDescendants("gem"));
        Destroy(p.canvas);
        RunFrame();
    }
}

TEST_F(LevelPanelsLayoutTest, EachButtonRunsItsOwnAction) {
    std::map<std::string, int> ran;
    // Each callback refers to ran in this test body, so it may run only while the body does. The
    // name is a string literal, so copying its pointer is enough.
    auto count = [&ran](const char* name) { return [&ran, name] { ++ran[name]; }; };
    LevelResultPanels::Actions a;
    a.next = count("next");
    a.restart = count("restart");
    a.home = count("home");
    a.reviveGem = count("reviveGem");
    a.reviveAd = count("reviveAd");
    a.giveUp = count("giveUp");
    a.pauseContinue = count("pauseContinue");
    a.pauseQuit = count("pauseQuit");
    LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, a);
    struct Case {
        GameObject* panel;
        GameObject* button;
        const char* action;
    };
    // "restart" and "home" each appear twice, since the completion and fail panels share those
    // actions.
    const Case cases[] = {
        {p.complete.root, p.complete.nextButton, "next"},
        {p.complete.root, p.complete.restartButton, "restart"},
        {p.complete.root, p.complete.homeButton, "home"},
        {p.revive.root, p.revive.gemButton, "reviveGem"},
        {p.revive.root, p.revive.adButton, "reviveAd"},
        {p.revive.root, p.revive.giveUpButton, "giveUp"},
        {p.fail.root, p.fail.restartButton, "restart"},
        {p.fail.root, p.fail.homeButton, "home"},
        {p.pause.root, p.pause.continueButton, "pauseContinue"},
        {p.pause.root, p.pause.quitButton, "pauseQuit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel->name) + "/" + c.button->name);
        c.panel->SetActive(true);
        RunFrame();
        // A copy from before the press. An action that has not run yet is missing from it and
        // reads as zero.
        std::map<std::string, int> before = ran;
        EXPECT_TRUE(UITest::Click(c.button));
        EXPECT_EQ(ran[c.action], before[c.action] + 1);
        // The totals catch a button that runs a second action besides its own. The first six
        // presses bring the total to 6; restart on the fail panel then takes its own count from 1
        // to 2 and the total to 7.
        int total = 0, totalBefore = 0;
        for (auto& [k, v] : ran) total += v;
        for (auto& [k, v] : before) totalBefore += v;
        EXPECT_EQ(total, totalBefore + 1) << "one action per press";
        // Hidden again, so it cannot take the press meant for the next panel's button.
        c.panel->SetActive(false);
    }
}

TEST_F(LevelPanelsLayoutTest, PanelsDrawAbovePlayAndBelowDialogs) {
    LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
    EXPECT_EQ(p.canvas->GetComponent<Canvas>()->sortingOrder, ModeOverlays::kLayersSorting);
    // A canvas of the scene's own is kept as it is.
    GameObject* own = LevelResultPanels::MakeCanvas();
    // Given a canvas, Build puts the panels on it and returns that same object; given null, it
    // makes one.
    EXPECT_EQ(LevelResultPanels::Build(own, {}).canvas, own);
}

// Reopening in the middle of the opening animation must not leave the box small.
TEST_F(LevelPanelsLayoutTest, APanelOpenedTwiceQuicklySettlesAtItsSize) {
    LevelResultPanels::Panels p = LevelResultPanels::Build(nullptr, {});
    GameObject* box = p.revive.root->FindChild("bg");
    ASSERT_NE(box, nullptr);
    p.revive.root->SetActive(true);
    // Few enough frames that the box is still growing, which the next check confirms; otherwise
    // the reopening would interrupt nothing.
    RunFrames(3);
    EXPECT_LT(box->transform.localScale.x, 1) << "it pops in";
    // Off and on with no frame between, while the scale is still below 1. If reopening took that
    // scale as the full size, the box would settle too small.
    p.revive.root->SetActive(false);
    p.revive.root->SetActive(true);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 1);
}

}  // namespace
}  // namespace swish
