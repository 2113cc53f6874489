#pragma once

namespace swish {

// Hands the lower layers what only higher ones know, once per engine before
// the first scene: the catalogue gets the level and cosmetics records
// (RecordsProgress), the shared helpers the dialog, the rate popup and the
// profile (GameUtilHost), the analytics reporter the dialog.
class LayerWiring {
public:
    static void Install();
};

}  // namespace swish
