#pragma once
#include <functional>
#include <map>
#include <vector>

#include "data/DressType.h"

namespace swish {

class BallGridItem;
class Button;
class GameObject;
class Image;
class StoreLayerManager;
class StorePageManager;
class Text;

// The store on the 1080 x 1920 canvas: the category tabs, the ball pages
// with prices and marks, the preview of the chosen ball on its hoop, the
// coins-for-an-ad button. The machine, decor and scene panels are laid out
// and sell nothing.
class StoreLayerManagerView {
public:
    struct Actions {
        std::function<void()> onClose{};  // the back button (none: hidden)
        std::vector<DressType> types{DressType::BALL, DressType::MACHINE};
    };
    struct View {
        GameObject* root = nullptr;  // full-screen, shown
        StoreLayerManager* layer = nullptr;
        StorePageManager* page = nullptr;  // fills its pages on its first frame
        Image* preview = nullptr;
        Text* coins = nullptr;  // follows "coin_change"
        Button* adButton = nullptr;
        Button* closeButton = nullptr;
        Button* prevPage = nullptr;
        Button* nextPage = nullptr;
        std::map<DressType, GameObject*> panels;
    };

    static View Build(GameObject* canvas, const Actions& actions);

    // The older modes' store scene, whose back button returns to "StartScene";
    // and a preview scene ("storePreview") of the home's store.
    static constexpr const char* kBallScene = "BallScene";
    static constexpr const char* kPreviewScene = "storePreview";
    static void RegisterScenes();
};

}  // namespace swish
