// The boards as the player sees them: tabs, rows, the level strip and the
// friends board, built from the game's content against scripted answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/FacebookRankLayerView.h"
#include "content/RankLevelPanelView.h"
#include "content/RankPracticePanelView.h"
#include "content/RankViews.h"
#include "data/DataPlayer.h"
#include "foundation/CommonUtil.h"
#include "online/TimeManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/GameSDKManager.h"
#include "ranks/ChapterLevelSource.h"
#include "ranks/FacebookRankItem.h"
#include "ranks/FacebookRankLayer.h"
#include "ranks/RankFixture.h"
#include "ranks/RankLevelPanel.h"
#include "ranks/RankLevelTab.h"
#include "ranks/RankPeriod.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankPracticePanel.h"
#include "ranks/RankRows.h"

namespace swish {
namespace {

// Drives the rank boards from request to drawn row and checks both ends: what was asked of the
// scripted server and what the widgets then show. A test sets the answer for a route, builds a
// view on the shared canvas, and runs frames so that the request, its answer and the redraw can
// happen before anything is read. The helpers find tabs, periods and rows in the built tree and
// read back the recorded requests. Age texts and scroll targets are plain functions of their
// arguments, so their tests do without the fixture.
class RankPanelsTest : public RankFixture {
protected:
    void SetUp() override {
        RankFixture::SetUp();
        auto* rt = RectTransform::Create("Canvas", nullptr);
        rt->gameObject()->AddComponent<Canvas>();
        canvas = rt->gameObject();
        // Rows are instantiated from templates by name, so these must be registered before a test
        // builds a board or a row.
        RankViews::RegisterTemplates();
    }
    // The tests index this list: 0 is the upper tab, 1 the one below it.
    static std::vector<RankLevelTab*> Tabs(const RankPracticePanelView::Made& b) {
        return b.panel->levelsNode->GetComponentsInChildren<RankLevelTab>();
    }
    // Finds the button by its object name, so 7 looks up "period7"; a number of days without such
    // an object would dereference null.
    static RankPeriod* Period(const RankPracticePanelView::Made& b, int days) {
        return b.periods->FindInDescendants("period" + std::to_string(days))->GetComponent<RankPeriod>();
    }
    // A destroyed row can still be listed under its parent until it is cleaned up, so it is
    // skipped here and not counted as shown.
    static std::vector<RankPracticeItem*> Rows(GameObject* content) {
        std::vector<RankPracticeItem*> out;
        for (const auto& c : content->children())
            if (!c->isDestroyed()) out.push_back(c->GetComponent<RankPracticeItem>());
        return out;
    }
    // The practice queries sent so far, oldest first, as a copy: call it again after running
    // frames to see new ones.
    std::vector<ScriptedRequest> Practice() const { return server->To("/queryrank"); }

    GameObject* canvas = nullptr;
};

TEST_F(RankPanelsTest, SingleBoardOpensOnEndlessOverSevenDays) {
    Answer("/queryrank", Ranks({Row(1, 30)}));
    RankPracticePanelView::Made b = RankPracticePanelView::Build(canvas, {});
    b.view->SetActive(true);
    RunFrames(3);

    const auto tabs = Tabs(b);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->title->text, "ARCADE");
    EXPECT_EQ(tabs[1]->title->text, "TIME ATTACK");
    EXPECT_EQ(tabs[0]->icon->sprite, "Sprites/ui/9901");
    // The tabs stack downwards, 100 units apart, with the first on top.
    EXPECT_FLOAT_EQ(tabs[0]->transform().localPosition.y - tabs[1]->transform().localPosition.y, 100);
    // Grey marks the tab that is open and white the one that can be chosen; the colours swap after
    // the click further down.
    EXPECT_EQ(tabs[0]->button->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(tabs[1]->button->color, Color::white());
    for (int days : {1, 7, 30}) {
        RankPeriod* p = Period(b, days);
        EXPECT_EQ(p->selected, days == 7) << days;
        EXPECT_FLOAT_EQ(p->transform().localScale.x, days == 7 ? 1.1f : 1.0f) << days;
        EXPECT_FLOAT_EQ(p->text->color.a, days == 7 ? 1.0f : 0.5f) << days;
    }
    ASSERT_EQ(Practice().size(), 1u);
    EXPECT_EQ(Practice()[0].Param("l"), "9901");
    EXPECT_EQ(Practice()[0].Param("day"), "7");
    EXPECT_FALSE(b.loading->activeSelf());
    EXPECT_EQ(RankRows::Count(b.content), 1);

    // The tab and the period already shown ask for nothing.
    ASSERT_TRUE(UITest::Click(tabs[0]->gameObject()));
    ASSERT_TRUE(UITest::Click(Period(b, 7)->gameObject()));
    RunFrames(2);
    EXPECT_EQ(Practice().size(), 1u);

    // Both clicks land before a frame runs, yet each sends its own query: the tab click asks for
    // 9902 with the period still at 7, the period click for 9902 over 30 days. With the opening
    // query that makes three.
    ASSERT_TRUE(UITest::Click(tabs[1]->gameObject()));
    ASSERT_TRUE(UITest::Click(Period(b, 30)->gameObject()));
    RunFrames(3);
    ASSERT_EQ(Practice().size(), 3u);
    EXPECT_EQ(Practice()[1].Param("l"), "9902");
    EXPECT_EQ(Practice()[1].Param("day"), "7");
    EXPECT_EQ(Practice()[2].Param("l"), "9902");
    EXPECT_EQ(Practice()[2].Param("day"), "30");
    EXPECT_EQ(tabs[0]->button->color, Color::white());
    EXPECT_EQ(tabs[1]->button->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Period(b, 30)->selected);
    EXPECT_FALSE(Period(b, 7)->selected);
}

TEST_F(RankPanelsTest, AnswerForAnotherPeriodLeavesTheShownBoardLoading) {
    // The 7-day board does not answer; the 1-day board does.
    server->routes["/queryrank"] = [](const ScriptedRequest& r) {
        return r.Param("day") == "1" ? ScriptedTransport::Json(Ranks({Row(1, 30), Row(2, 20)}))
                                     : ScriptedTransport::Down();
    };
    RankPracticePanelView::Made b = RankPracticePanelView::Build(canvas, {});
    b.view->SetActive(true);
    RunFrames(3);
    // The board has to be waiting at this point, or the later check that it still waits would
    // prove nothing.
    ASSERT_TRUE(b.loading->activeSelf());

    // Asks the controller directly, past the board's buttons, so data for one day arrives while
    // the board still shows seven.
    rc().RequestForPractice(9901, 1);
    RunFrames(3);
    EXPECT_EQ(rc().getRankPractice(9901, 1).size(), 2u);
    EXPECT_TRUE(b.loading->activeSelf()) << "still waiting for its own period";
    // The two rows are stored under their own period, but none of them may be drawn on the 7-day
    // board.
    EXPECT_EQ(RankRows::Count(b.content), 0);

    // Its own period's answer is taken.
    ASSERT_TRUE(UITest::Click(Period(b, 1)->gameObject()));
    RunFrames(3);
    EXPECT_FALSE(b.loading->activeSelf());
    EXPECT_EQ(RankRows::Count(b.content), 2);
}

TEST_F(RankPanelsTest, RowsShowNamesMedalsAndTheOwnRow) {
    // Fixes the clock the rows measure their age against: 12:00 less the row's 10:30 is 90
    // minutes, which is cut to whole hours and reads "1 Hours".
    TimeManager::instance->SetServerTime(*DateTime::Parse("2026-03-01 12:00:00"));
    struct Case {
        int rank;
        int64_t uid;
        const char* uname;
        const char* name;
        bool medal;
        bool own;
    };
    // A blank name is replaced by one made from the uid, so uids 0 and 1 get different names.
    // Ranks 1 to 3 carry a medal, 4 and 57 do not, and only the row with the player's own uid is
    // marked as own.
    const std::vector<Case> cases = {
        {1, 0, "", "u6248989", true, false},  {2, 1, "", "u6252959", true, false},
        {3, 0, "", "u6248989", true, false},  {4, 9, "Ann", "Ann", false, false},
        {57, kMe, "Me", "Me", false, true},
    };
    for (const Case& c : cases) {
        GameObject* o = Templates::Instantiate(RankViews::kRowTemplate, canvas);
        ASSERT_NE(o, nullptr);
        auto* item = o->GetComponent<RankPracticeItem>();
        RankDataPracticeItem row;
        row.rank = c.rank;
        row.uid = c.uid;
        row.uname = c.uname;
        row.avatarId = 4;
        row.score = 321;
        row.time = DateTime::Parse("2026-03-01 10:30:00");
        // Fills the widgets at once; the checks below read them without running a frame.
        item->InitWithData(row);
        EXPECT_EQ(item->nameText->text, c.name) << c.rank;
        EXPECT_EQ(item->rankText->text, std::to_string(c.rank));
        EXPECT_EQ(item->scoreText->text, "321");
        EXPECT_EQ(item->timeText->text, "1 Hours");
        EXPECT_EQ(item->avatarIcon->sprite, CommonUtil::AvatarSpritePath(4));
        EXPECT_EQ(item->crownIcon->gameObject()->activeSelf(), c.medal) << c.rank;
        if (c.medal) {
            EXPECT_EQ(item->crownIcon->sprite, "Sprites/medal_" + std::to_string(c.rank));
        }
        EXPECT_EQ(item->bg->activeSelf(), c.own) << c.rank;
    }
}

TEST(RankAgeText, AgesClampAtZeroAndNeedATime) {
    const DateTime now = *DateTime::Parse("2026-03-01 12:00:00");
    struct Case {
        int64_t secondsAgo;
        const char* text;
    };
    // Units are cut, not rounded: 59 min 59 s stays "59 Minutes", and 50 hours is 2 days. Anything
    // under a minute is raised to 1, and a negative age, a score from the future, counts as zero
    // and so also reads "1 Minutes".
    const std::vector<Case> cases = {
        {90 * 60, "1 Hours"},         {30, "1 Minutes"},          {30 * 3600, "Yesterday"},
        {50 * 3600, "2 Days Ago"},    {59 * 60 + 59, "59 Minutes"}, {-5 * 3600, "1 Minutes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankPracticeItem::AgeText(now.AddSeconds(-c.secondsAgo), now), c.text) << c.secondsAgo;
    // A row without a time gets an empty text, not an age.
    EXPECT_EQ(RankPracticeItem::AgeText(std::nullopt, now), "");
    // A clock not yet set reads 1970: every score is ahead of it.
    EXPECT_EQ(RankPracticeItem::AgeText(now, DateTime::Unset()), "1 Minutes");
}

TEST(RankLevelStrip, ScrollTargetStopsAtTheLastRow) {
    // Arguments are the visible width, the row count, the row width and the row's index. Row 10
    // starts at 10 * 160 = 1600, so the content moves left by that much.
    EXPECT_FLOAT_EQ(RankLevelPanel::ScrollTarget(800, 20, 160, 10), -1600);
    // Row 18 would need -2880, but 20 rows are 3200 wide and the view 800, so the target stops at
    // 800 - 3200 = -2400.
    EXPECT_FLOAT_EQ(RankLevelPanel::ScrollTarget(800, 20, 160, 18), -2400);
    EXPECT_FLOAT_EQ(RankLevelPanel::ScrollTarget(800, 20, 160, 0), 0);
    EXPECT_FLOAT_EQ(RankLevelPanel::ScrollTarget(800, 3, 160, 2), 0) << "rows that fit do not scroll";
}

TEST_F(RankPanelsTest, LevelStripScrollsToTheOwnRow) {
    // With -1 no index matches, so no row is the player's and the strip must stay at 0.
    for (int own : {10, 18, -1}) {
        std::vector<std::string> rows;
        // Scores fall by one from 500, so the rows are already in ranking order and the index is
        // also the position on the strip.
        for (int i = 0; i < 20; ++i) rows.push_back(Row(i == own ? kMe : 100 + i, 500 - i));
        Answer("/query_level_rank", Ranks(rows));
        RankLevelPanelView::Made s = RankLevelPanelView::Build(canvas, {0, 0});
        RunFrames(4);
        // Each pass adds a query, so the newest is read; with no chapter source set up, the strip
        // asks for level 1.
        EXPECT_EQ(server->To("/query_level_rank").back().Param("l"), "1");
        const auto items = Rows(s.content);
        ASSERT_EQ(items.size(), 20u);
        EXPECT_FALSE(s.loading->activeSelf());
        // The strip is 1000 wide: 20 rows of 160 stop at 1000 - 3200.
        const float expected = own == 10 ? -1600.0f : own == 18 ? -2200.0f : 0.0f;
        EXPECT_FLOAT_EQ(s.content->GetComponent<RectTransform>()->anchoredPosition().x, expected) << own;
        if (own >= 0) {
            EXPECT_TRUE(items[static_cast<size_t>(own)]->bg->activeSelf());
        }
        Destroy(s.view);
        RunFrame();
    }
}

// A level source whose value the test sets by hand. Being a component as well, it goes away with
// its object, which the last part of the test relies on.
class ChapterAt : public Component, public ChapterLevelSource {
public:
    int32_t level = 1;
    int32_t ChapterLevel() const override { return level; }
};

TEST_F(RankPanelsTest, LevelStripFollowsTheChapterLevel) {
    auto* chapter = GameObject::Create("chapter")->AddComponent<ChapterAt>();
    chapter->level = 7;
    // Set before the strip is built, so that its first query already uses level 7.
    ChapterLevelSource::instance = chapter;
    Answer("/query_level_rank", Ranks({}));
    RankLevelPanelView::Made s = RankLevelPanelView::Build(canvas, {0, 0});
    RunFrames(4);
    EXPECT_EQ(s.panel->level, 7);
    EXPECT_EQ(server->To("/query_level_rank").back().Param("l"), "7");
    // Back at the home after a play that moved on.
    s.view->SetActive(false);
    // Changed while the strip is hidden, so showing it again is what has to pick up the new level.
    chapter->level = 8;
    s.view->SetActive(true);
    RunFrames(4);
    EXPECT_EQ(server->To("/query_level_rank").back().Param("l"), "8");
    // Without a level mode the strip keeps the level it shows.
    Destroy(chapter->gameObject());
    // Lets the destruction take effect before the strip is shown again.
    RunFrame();
    s.view->SetActive(false);
    s.view->SetActive(true);
    RunFrames(4);
    // The level is neither reset to 1 nor otherwise changed when the source is gone.
    EXPECT_EQ(s.panel->level, 8);
}

TEST_F(RankPanelsTest, EmptyLevelStripShowsNothingAndStaysPut) {
    // An empty list is still a successful answer, so the loading sign must go away, unlike when
    // the server is down.
    Answer("/query_level_rank", Ranks({}));
    RankLevelPanelView::Made s = RankLevelPanelView::Build(canvas, {0, 0});
    RunFrames(4);
    EXPECT_EQ(RankRows::Count(s.content), 0);
    EXPECT_FALSE(s.loading->activeSelf());
    EXPECT_FLOAT_EQ(s.content->GetComponent<RectTransform>()->anchoredPosition().x, 0);
}

TEST_F(RankPanelsTest, FriendsBoardListsHighestScoreFirst) {
    // Deliberately out of order, and set before the layer is shown because the rows are made from
    // this list.
    GameSDKManager::Get().facebookRankList = {{"a", "Ann", 5, ""}, {"b", "Bob", 9, ""}, {"c", "Cid", 7, ""}};
    FacebookRankLayerView::Made f = FacebookRankLayerView::Build(canvas);
    f.layer->SetActive(true);
    RunFrame();
    std::vector<FacebookRankItem*> rows;
    for (const auto& c : f.panel->content->children())
        if (!c->isDestroyed()) rows.push_back(c->GetComponent<FacebookRankItem>());
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"Bob", "Cid", "Ann"};
    const char* scores[] = {"9", "7", "5"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->nameText->text, names[i]);
        EXPECT_EQ(rows[i]->scoreText->text, scores[i]);
        // The entries carry no rank of their own: number and medal follow from the position after
        // sorting, so Bob with 9 gets 1.
        EXPECT_EQ(rows[i]->rankingText->text, std::to_string(i + 1));
        EXPECT_EQ(rows[i]->rankImage->sprite, "Sprites/medal_" + std::to_string(i + 1));
    }
    f.panel->CloseBtnCallback();
    // Closing only hides the layer, so its object can still be asked for its state.
    EXPECT_FALSE(f.layer->activeSelf());
}

}  // namespace
}  // namespace swish
