/*
 * Decides through the owner's id whether a handler may still run.
 */
#include "platform/services/AdHandler.h"

namespace swish {

bool AdHandler::alive() const {
    if (!hasOwner_) return true;
    const Object* o = Object::Resolve(owner_);
    return o && !o->isDestroyed();
}

}  // namespace swish
