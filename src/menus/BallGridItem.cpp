/*
 * Runs one ball's cell in the store, from price through purchase to use. Ownership is asked of
 * DataDress each time and not kept here, so the same checks hold before and after a purchase.
 * Buying goes from PressBuyBall through the dialog's confirm action to BuyBall, which saves and
 * then redraws the cell. Selecting and using go through the store page, which holds the state
 * shared by the cells.
 */
#include "menus/BallGridItem.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DBController.h"
#include "data/DataDress.h"
#include "data/DataDressUse.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "data/SaveTransaction.h"
#include "menus/BSKSoundController.h"
#include "menus/PanelConfirm.h"
#include "menus/StoreLayerManager.h"
#include "menus/StorePageManager.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Show.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
void ButtonSound() {
    if (auto* s = BSKSoundController::instance.get()) s->playButton();
}
GameObject* StoreLayer() {
    auto* layer = StoreLayerManager::s_instance.get();
    return layer ? layer->gameObject() : nullptr;
}
}  // namespace

std::string BallGridItem::BuyText(int price) { return "Spend " + std::to_string(price) + " coins to buy?"; }

bool BallGridItem::IsOwned() const { return DataDress::getInstance().HasBall(itemData.id); }

void BallGridItem::initGrid(const BallConfig& data) {
    itemData = data;
    if (coinText) coinText->SetText(std::to_string(data.price));
    if (ballImage) ballImage->SetSprite("Sprites/" + data.image);
    // A ball not owned keeps its price widgets as they are.
    if (IsOwned()) {
        auto* page = StorePageManager::s_instance.get();
        // The page's value wins while a page exists; otherwise the saved preference decides.
        const int inUse = page ? page->currentInuseBall : BSKGameConfig::GetInUsingBall();
        SetInUse(inUse == data.id);
    }
}

void BallGridItem::SetInUse(bool isUse) {
    isInUsing = isUse;
    // Without ownership only the flag changes: no preference is written and the price stays
    // visible.
    if (!IsOwned()) return;
    if (isUse) {
        BSKGameConfig::UsingBall(itemData.id);
        // Every shooting scene lays out the ball dress in use, so the
        // records follow the preference.
        if (DataStartup::recordsLoaded()) DataDressUse::getInstance().Use(DressType::BALL, 0, itemData.id);
    }
    Show(inuseImage.get(), isUse);
    Show(useImage.get(), !isUse);
    Show(coinImage.get(), false);
    Show(coinText.get(), false);
}

void BallGridItem::SetSelect(bool isSelect) {
    if (isSelect)
        if (auto* layer = StoreLayerManager::s_instance.get()) layer->UpdateBall(itemData.id);
    Show(selectImage.get(), isSelect);
}

void BallGridItem::OnTouch() {
    if (auto* page = StorePageManager::s_instance.get()) page->SelectBall(itemData.id);
    if (auto* layer = StoreLayerManager::s_instance.get()) layer->UpdateBall(itemData.id);
}

void BallGridItem::Message(const std::string& msg) {
    if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog(StoreLayer(), msg, 0);
}

PanelConfirm* BallGridItem::PressBuyBall() {
    ButtonSound();
    if (IsOwned()) return nullptr;
    // Checked before the dialog opens, so a short purse gets the message instead of a question.
    if (DataPlayer::getInstance().NumCoin() < itemData.price) {
        Message(kNotEnough);
        return nullptr;
    }
    GameObject* layer = StoreLayer();
    PanelConfirm* p = PanelConfirm::createInstance(layer);
    if (!p) return nullptr;
    // The dialog comes at a smaller scale; its shade still covers the whole
    // store, so the grid's buttons cannot be pressed past it.
    auto* root = p->gameObject()->GetComponent<RectTransform>();
    auto* under = layer ? layer->GetComponent<RectTransform>() : nullptr;
    const float scale = p->gameObject()->transform.localScale.x;
    if (root && under && scale > 0) {
        // Dividing by the scale cancels it on screen: a store 1000 wide with a dialog at 0.8 gives
        // 1250, drawn as 1000. The test above keeps a zero scale out of the division.
        root->sizeDelta = under->size() / scale;
        if (GameObject* shade = p->gameObject()->FindChild("shade"))
            if (auto* rt = shade->GetComponent<RectTransform>()) rt->Stretch();
    }
    p->setContent(BuyText(itemData.price));
    // The action runs later, when this cell may be gone, so it holds a Ref and tests it first.
    p->AddConfirmAction([self = Ref<BallGridItem>(this)] {
        if (self) self->BuyBall();
    });
    return p;
}

void BallGridItem::BuyBall() {
    if (IsOwned()) {
        Log::Info("BallGridItem.BuyBall ball " + std::to_string(itemData.id) + " is owned already");
        return;
    }
    DataPlayer& player = DataPlayer::getInstance();
    // Checked again because the purse may have changed while the dialog was open.
    if (player.NumCoin() < itemData.price) {
        Message(kNotEnough);
        return;
    }
    // The coins, their ledger row and the ball land together or not at all.
    SaveTransaction purchase;
    // The || stops at the first failure: without the coins no ball is unlocked, and without both
    // nothing is committed. Any failure leads to the rollback. The price is widened before it is
    // negated, so 300 is booked as -300.
    if (!player.AddCoin(-static_cast<int64_t>(itemData.price), BookingEventType::BALL_UNLOCK, "") ||
        !DataDress::getInstance().UnlockBall(itemData.id) || !purchase.Commit()) {
        purchase.Rollback();
        Log::Error("BallGridItem.BuyBall ball " + std::to_string(itemData.id) + " not saved, nothing spent: " +
                   DBController::LastError());
        Message(SaveTransaction::PURCHASE_NOT_SAVED);
        return;
    }
    // The ball is owned now, so this swaps the price for the use button; the ball in use stays the
    // same.
    SetInUse(false);
}

void BallGridItem::UseBall() {
    ButtonSound();
    if (!IsOwned() || isInUsing) return;
    // The page makes the change, since the ball used until now belongs to another cell.
    if (auto* page = StorePageManager::s_instance.get()) page->SetBallInuse(itemData.id);
}

}  // namespace swish
