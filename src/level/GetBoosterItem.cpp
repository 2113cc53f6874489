/*
 * Shows one booster pack and sells it for gems. InitWith stores the item and pack that the later
 * steps read, so it has to run first. TouchBuy checks the balance and asks the player, Buy spends
 * the gems and adds the items in one transaction, and ITEM_ADD is posted only after the commit.
 */
#include "level/GetBoosterItem.h"

#include "data/BookingEventType.h"
#include "data/DBController.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"
#include "data/SaveTransaction.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

int32_t GetBoosterItem::SavingPercent(int32_t unitPrice, const ItemPrice& pack) {
    // Widened before multiplying, so a large price times a large pack cannot overflow 32 bits.
    const int64_t full = static_cast<int64_t>(unitPrice) * pack.num;
    if (full <= 0) return 0;
    const double saving = static_cast<double>(full - pack.gem) * 100.0 / static_cast<double>(full);
    // At a unit price of 100, a pack of 3 for 200 saves 33.3, shown as 33; a pack dearer than
    // single items gives 0.
    return saving > 0 ? static_cast<int32_t>(saving) : 0;
}

void GetBoosterItem::InitWith(const ItemConfig& cfg, const ItemPrice& pack) {
    _cfg = cfg;
    _itemPriceCfg = pack;
    if (icon) icon->SetSprite("Sprites/ui/item_" + std::to_string(cfg.id));
    if (numItem) numItem->SetText("x" + std::to_string(pack.num));
    if (numGem) numGem->SetText(std::to_string(pack.gem));
    if (discount) {
        const int32_t saving = SavingPercent(cfg.getPrice(), pack);
        discount->SetText(saving > 0 ? "%" + std::to_string(saving) + " OFF" : "");
        // A saving below one percent truncates to 0 and hides the label too.
        discount->gameObject()->SetActive(saving > 0);
    }
}

void GetBoosterItem::TouchBuy() {
    if (DataPlayer::getInstance().NumGem() >= _itemPriceCfg.gem) {
        if (auto* ui = UIController::instance.get()) {
            // The answer may come after this item is destroyed, so the callback holds a Ref and
            // buys only if it still resolves.
            Ref<GetBoosterItem> self = this;
            ui->ShowConfirmDialog(nullptr, "Confirm", "Spend " + std::to_string(_itemPriceCfg.gem) + " gems to buy?",
                                  [self] {
                                      if (GetBoosterItem* item = self.get()) item->Buy();
                                  });
        }
    }
    if (auto* snd = SoundController::instance.get()) snd->playButton();
}

void GetBoosterItem::Buy() {
    const std::string note = std::to_string(_cfg.id) + "_" + std::to_string(_itemPriceCfg.num);
    DataPlayer& player = DataPlayer::getInstance();
    // Checked again because the balance can change while the dialog is open.
    if (player.NumGem() < _itemPriceCfg.gem) return;
    DataItems& items = DataItems::getInstance();
    // The gems, their ledger row and the pack land together or not at all.
    SaveTransaction purchase;
    // The first step that fails skips the rest, so Commit is tried only when both changes
    // succeeded.
    if (!player.AddGem(-static_cast<int64_t>(_itemPriceCfg.gem), BookingEventType::BOOSTER_BUY, note) ||
        !items.SetNum(_cfg.id, items.getNum(_cfg.id) + _itemPriceCfg.num) || !purchase.Commit()) {
        purchase.Rollback();
        Log::Error("GetBoosterItem.Buy pack " + note + " not saved, nothing spent: " + DBController::LastError());
        if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog(SaveTransaction::PURCHASE_NOT_SAVED, 0);
        return;
    }
    GenericDictionary bag;
    // The bag returns a value only as the exact type stored, so the id goes in as int for
    // GetValueInt.
    bag.Add("id", static_cast<int>(_cfg.id));
    // Handlers finish before this returns, so a bag on the stack is enough.
    NotificationCenter::getInstance().Notify(NotificationCenter::ITEM_ADD, bag);
    if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog("Purchase Success", 0);
    if (auto* snd = SoundController::instance.get()) snd->PlayOneShot(snd->buy, 1);
}

}  // namespace swish
