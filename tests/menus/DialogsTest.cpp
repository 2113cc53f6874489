// The dialog factory and its dialogs, built from the game's templates.
#include <gtest/gtest.h>

#include "content/UITemplates.h"
#include "menus/BSKSoundController.h"
#include "menus/MessageDialog.h"
#include "menus/PanelConfirm.h"
#include "menus/UIController.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Opens message and confirm dialogs through the factory, or a confirm dialog through its own
// createInstance, and follows them until they hide or are destroyed. The templates are registered
// before the factory is created, because the dialogs are built from them. A Ref to the dialog's
// object tells the outcome: it turns null once the object is destroyed.
class Dialogs : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UITemplates::RegisterAll();
        ui = GameObject::Create("UIController")->AddComponent<UIController>();
    }
    UIController* ui = nullptr;
};

TEST_F(Dialogs, MessageStaysUntilClosedAndTheCountdownIsIgnored) {
    MessageDialog* d = ui->ShowMsgDialog("Hello", 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->message->text, "Hello");
    EXPECT_EQ(d->closeCountdown, 0);
    Ref<GameObject> obj = d->gameObject();
    // As long as the countdown of 3 that was passed in, so a dialog that obeyed it would be gone
    // by now.
    RunSeconds(3);
    ASSERT_TRUE(obj);
    EXPECT_NEAR(d->dialog->transform.localPosition.y, 0, 1e-3f);  // slid in
    EXPECT_TRUE(d->buttonClose->activeInHierarchy());
    d->Close();
    RunFrame();
    EXPECT_FALSE(obj);
}

TEST_F(Dialogs, CountdownClosesAfterTheSlideEvenWhilePaused) {
    MessageDialog* d = ui->ShowMsgDialog("Data is loading", 0);
    d->setCountDown(1);
    EXPECT_FALSE(d->buttonClose->activeSelf());
    Ref<GameObject> obj = d->gameObject();
    // Game time stands still from here, so both the slide and the closing have to run on real
    // time.
    Time::SetTimeScale(0);
    RunSeconds(0.45);
    EXPECT_TRUE(obj);  // still sliding
    RunSeconds(0.3);
    EXPECT_FALSE(obj);
}

TEST_F(Dialogs, ConfirmRunsItsHandlersThenHides) {
    int confirmed = 0;
    PanelConfirm* p = ui->ShowConfirmDialog(nullptr, "Buy", "Buy this ball?", [&] { ++confirmed; });
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title->text, "Buy");
    EXPECT_EQ(p->content->text, "Buy this ball?");
    p->PressConfirm();
    EXPECT_EQ(confirmed, 1);
    // A confirm dialog from the factory is only hidden, so the pointer may still be read here.
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(Dialogs, InstanceDeletesOnCloseAtItsScale) {
    PanelConfirm* p = PanelConfirm::createInstance(nullptr);
    ASSERT_TRUE(p);
    // Unlike the factory's dialog, this one is marked for deletion, so Close destroys its object
    // instead of hiding it.
    EXPECT_TRUE(p->isDeleteOnClose);
    EXPECT_NEAR(p->gameObject()->transform.localScale.x, 0.6f, 1e-6f);
    Ref<GameObject> obj = p->gameObject();
    p->Close();
    RunFrame();
    EXPECT_FALSE(obj);
}

TEST_F(Dialogs, SecondFactoryRemovesItsOwnObject) {
    GameObject* again = GameObject::Create("UIController2");
    again->AddComponent<UIController>();
    RunFrame();
    // The first factory stays the shared instance; the later one takes its whole object away with
    // it.
    EXPECT_EQ(UIController::instance.get(), ui);
    EXPECT_EQ(GameObject::Find("UIController2"), nullptr);
}

}  // namespace
}  // namespace swish
