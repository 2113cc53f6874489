#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class BallGridItem;

// The ball page: the 20 balls in pages of 6, one page shown at a time.
class StorePageManager : public Component {
public:
    static Ref<StorePageManager> s_instance;
    static constexpr int kItemsPerPage = 6;
    static constexpr int kBallCount = 20;

    // Templates set by content: a page under the pages' parent, an item
    // under a page (placed by the page at its slot).
    std::function<GameObject*(GameObject* parent)> defPage;
    std::function<BallGridItem*(GameObject* page, int slot)> gridItem;
    Ref<GameObject> pageView;  // parent of the pages
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<BallGridItem>> ballList;
    int32_t currentInuseBall = 1;
    int currentPage = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the pages (once; Start calls it).
    void Fill();
    void SelectBall(int id);
    void SetBallInuse(int id);
    BallGridItem* Item(int id) const;

    int PageCount() const { return static_cast<int>(pages.size()); }
    // Shows page i (clamped); the page of a ball is (id - 1) / 6.
    void ShowPage(int i);
    void NextPage() { ShowPage(currentPage + 1); }
    void PrevPage() { ShowPage(currentPage - 1); }
    std::function<void(int page, int count)> onPageChanged;

private:
    bool filled_ = false;
};

}  // namespace swish
