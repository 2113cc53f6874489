/*
 * Hands out the other object's name and tag by reference, with a static empty string when
 * gameObject is null.
 */
#include "platform/engine/physics/Collision.h"

#include "platform/engine/GameObject.h"

namespace swish {

namespace {
const std::string kEmpty;
}

const std::string& Collision::name() const { return gameObject ? gameObject->name : kEmpty; }
const std::string& Collision::tag() const { return gameObject ? gameObject->tag : kEmpty; }

}  // namespace swish
