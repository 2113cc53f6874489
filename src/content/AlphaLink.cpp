/*
 * Copies alpha alone, keeping the graphic's own colour; if either graphic is gone, nothing
 * changes.
 */
#include "content/AlphaLink.h"

#include "platform/engine/ui/Graphic.h"

namespace swish {

void AlphaLink::LateUpdate() {
    Graphic* src = source.get();
    auto* own = gameObject()->GetComponent<Graphic>();
    if (src && own) own->color.a = src->color.a;
}

}  // namespace swish
