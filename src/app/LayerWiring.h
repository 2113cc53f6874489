#pragma once

namespace swish {

// Where the lower layers learn what only higher ones know: the catalogue
// asks the level and cosmetics records, the shared helpers ask the player
// record and the rate popup, the analytics reporter asks the dialog
// factory. Every such hook is set here and nowhere else, once per engine
// before the first scene.
class LayerWiring {
public:
    static void Install();
};

}  // namespace swish
