// The challenge panel's layout as drawn: the count-down's pieces, the gift
// box's and every row's side by side without overlapping, each inside its
// frame, five rows in view without scrolling, and the box between the
// home's top bar and tab bar on a 16:9 and a tall phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/ChallengeItem.h"
#include "challenges/ChallengePanel.h"
#include "challenges/GiftBoxNode.h"
#include "content/ChallengePanelView.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Syncs the transform tree before reading the screen rectangle, so the measurement follows the
// layout just built without waiting for a frame.
Rect Of(GameObject* o) {
    RectTransform* rt = RectTransform::Of(o);
    rt->SyncTree();
    return rt->screenRect();
}
Rect Of(Component* c) { return Of(c->gameObject()); }

// Edges may cross by up to half a pixel before they count as overlapping, which absorbs rounding.
// With a spanning 0 to 100 across, a neighbour starting at 99.5 is still beside it, while one
// starting at 99 overlaps if their heights meet too.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
}
// Uses the same half-pixel slack in the other direction: a piece may stick out by 0.5 on any side
// and still count as inside.
bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
}

struct Piece {
    std::string name;
    Rect r;
};

// Checks each piece against the frame and each pair once, since j starts after i. The names appear
// in the failure text, so a report tells which two pieces collide.
void ExpectApartAndInside(const std::vector<Piece>& pieces, const Rect& frame, const std::string& where) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(Inside(pieces[i].r, frame)) << where << ": " << pieces[i].name << " sticks out";
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i].r, pieces[j].r)) << where << ": " << pieces[i].name << " over " << pieces[j].name;
    }
}

class ChallengePanelLayoutTest : public EngineFixture {};

TEST_F(ChallengePanelLayoutTest, PiecesSitSideBySideInsideTheirFrames) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size is set before the canvas is created, so the whole panel is laid out for this
        // screen.
        Device::SetScreenSize(w, h);
        auto* canvasRt = RectTransform::Create("CanvasHome", nullptr);
        canvasRt->gameObject()->AddComponent<Canvas>();
        ChallengePanelView::Made made = ChallengePanelView::Build(canvasRt->gameObject());
        GameObject* box = made.root->FindInDescendants("box");
        ASSERT_TRUE(box);
        const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        const Rect boxR = Of(box);
        EXPECT_TRUE(Inside(boxR, screen));
        // The box is taken as 1000 canvas units wide, so its measured width gives the scale. If it
        // came out 900 pixels wide, a unit would be 0.9 pixels and the top bar's edge at 790 units
        // would lie 711 pixels above the screen's centre. Changing the box's width in the view
        // means changing this divisor as well.
        const float unit = boxR.width / 1000.0f;  // pixels per canvas unit
        // The home's bars, in canvas units from the centre: the top bar's
        // lower edge at 790, the tab bar's upper edge at -770.
        EXPECT_LE(boxR.y + boxR.height, h / 2.0f + 790 * unit + 0.5f) << "under the top bar";
        EXPECT_GE(boxR.y, h / 2.0f - 770 * unit - 0.5f) << "over the tab bar";

        GameObject* cd = box->FindInDescendants("countDown");
        // Its texts stay on one line: the widest they get, at a bold
        // glyph's width of about 0.62 of the font size.
        for (auto [text, longest] : {std::pair{cd->FindInDescendants("label")->GetComponent<Text>(), std::string("New set in")},
                                     std::pair{made.cdText, std::string("23:59:59")}}) {
            // Wrapping must be off, or a text that is too wide would break into a second line. The
            // width is estimated from the character count: the 8 characters of "23:59:59" at a
            // font size of 40 would need 0.62 * 40 * 8 = 198.4 units, to be compared with the
            // text's own width.
            EXPECT_FALSE(text->wrap);
            EXPECT_LE(0.62f * text->fontSize * static_cast<float>(longest.size()), text->rectTransform()->sizeDelta.x)
                << longest;
        }
        ExpectApartAndInside({{"clock", Of(cd->FindInDescendants("clock"))},
                              {"label", Of(cd->FindInDescendants("label"))},
                              {"cdText", Of(made.cdText)}},
                             boxR, "count-down");
        GiftBoxNode* gift = made.gift;
        ExpectApartAndInside({{"icon", Of(gift->gameObject()->FindInDescendants("icon"))},
                              {"count", Of(gift->textFinishedNum.get())},
                              {"state", Of(gift->textState.get())},
                              {"open", Of(gift->nodeReady.get())}},
                             Of(gift), "gift box");
        EXPECT_TRUE(Inside(Of(gift), boxR));

        const Rect view = Of(made.panel->scrollView.get());
        EXPECT_TRUE(Inside(view, boxR));
        // Converts five row heights from canvas units to pixels before comparing them with the
        // visible list area; a taller row or a shorter view would push the fifth row out of sight.
        EXPECT_GE(view.height + 0.5f, 5 * ChallengePanel::kRowHeight * unit) << "the five rows before the gift in view";
        EXPECT_FALSE(Overlap(view, Of(gift))) << "the list under the gift box";

        // The row is made from the same template name the view registers and is placed in the real
        // list, so it is measured at the panel's scale.
        GameObject* rowObj = Templates::Instantiate(ChallengePanelView::kItemTemplate, made.list->gameObject());
        ASSERT_TRUE(rowObj);
        auto* row = rowObj->GetComponent<ChallengeItem>();
        ASSERT_TRUE(row);
        const Rect rowR = Of(rowObj);
        EXPECT_LE(rowR.height, ChallengePanel::kRowHeight * unit) << "rows leave a gap between them";
        // The go-to, claim and claimed controls are tried one at a time and never against each
        // other, so they may share the same spot in the row. Each still has to keep clear of the
        // icon, title, gem and reward.
        for (GameObject* control : {row->nodeGoto.get(), row->buttonClaim.get(), row->nodeClaimed.get()}) {
            ExpectApartAndInside({{"icon", Of(row->icon.get())},
                                  {"title", Of(row->textTitle.get())},
                                  {"gem", Of(rowObj->FindInDescendants("gem"))},
                                  {"reward", Of(row->textNumReward.get())},
                                  {control->name, Of(control)}},
                                 rowR, "row");
        }
        // The frame after Destroy lets the removal take effect before the next screen size builds
        // its own canvas.
        Destroy(canvasRt->gameObject());
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
