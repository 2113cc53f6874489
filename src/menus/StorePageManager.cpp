/*
 * Lays the store's balls out in pages and tracks the ball in use and the page on show. Awake reads
 * the ball in use, which Fill needs to select it and open its page. The other methods work on the
 * ballList and pages that Fill built.
 */
#include "menus/StorePageManager.h"

#include <algorithm>

#include "config/BSKGameConfig.h"
#include "menus/BallGridItem.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<StorePageManager> StorePageManager::s_instance;

namespace {
ProcessStateRegistrar resetInstance([] { StorePageManager::s_instance.reset(); });
}  // namespace

void StorePageManager::Awake() {
    s_instance = this;
    currentInuseBall = BSKGameConfig::BallDressInUse();
}

void StorePageManager::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void StorePageManager::Start() { Fill(); }

void StorePageManager::Fill() {
    // The flag is set only once both builders exist, so a call that came too early can be
    // repeated.
    if (filled_ || !defPage || !gridItem) return;
    filled_ = true;
    GameObject* page = nullptr;
    for (int id = 1; id <= kBallCount; ++id) {
        // Ids start at 1, slots at 0: with six items a page, id 7 would get slot 0 and open the
        // second page.
        const int slot = (id - 1) % kItemsPerPage;
        if (slot == 0) {
            page = defPage(pageView.get());
            pages.push_back(page);
        }
        const BallConfig* cfg = BSKGameConfig::GetBallDataWithId(id);
        // A ball without data leaves its slot empty; later ones keep their places, so the page can
        // still be computed from the id.
        if (!cfg || !page) continue;
        BallGridItem* item = gridItem(page, slot);
        if (!item) continue;
        item->initGrid(*cfg);
        ballList.push_back(item);
    }
    SelectBall(currentInuseBall);
    ShowPage((currentInuseBall - 1) / kItemsPerPage);
}

void StorePageManager::SelectBall(int id) {
    for (auto& item : ballList)
        if (item) item->SetSelect(item->GetId() == id);
}

void StorePageManager::SetBallInuse(int id) {
    if (id == currentInuseBall) return;
    currentInuseBall = id;
    for (auto& item : ballList) {
        if (!item) continue;
        if (item->GetId() == id) {
            SelectBall(id);
            item->SetInUse(true);
        } else {
            item->SetInUse(false);
        }
    }
}

BallGridItem* StorePageManager::Item(int id) const {
    for (auto& item : ballList)
        if (item && item->GetId() == id) return item.get();
    return nullptr;
}

void StorePageManager::ShowPage(int i) {
    // Without pages the upper bound below would be -1, which std::clamp does not allow.
    if (pages.empty()) return;
    currentPage = std::clamp(i, 0, PageCount() - 1);
    for (int p = 0; p < PageCount(); ++p)
        if (pages[p]) pages[p]->SetActive(p == currentPage);
    if (onPageChanged) onPageChanged(currentPage, PageCount());
}

}  // namespace swish
