#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace swish {

// Shows or hides an object, or the object of a component, that may be
// missing or already gone.
inline void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <class T>
void Show(const Ref<T>& r, bool on) {
    Show(r.get(), on);
}

}  // namespace swish
