/*
 * Computes the contact between a sphere and a box for Bullet's dispatcher when either is a
 * trigger. CreateFunc chooses the algorithm for a pair, processCollision then sorts out which
 * object is the sphere, and Closest does the geometry in the box's own frame. The result goes into
 * a persistent manifold that is either passed in or taken from the dispatcher on first use, and
 * only the latter is released here.
 */
#include "platform/engine/physics/TriggerSphereBoxAlgorithm.h"

#include <cmath>

#include "platform/engine/physics/PhysicsInternal.h"

namespace swish {

TriggerSphereBoxAlgorithm::TriggerSphereBoxAlgorithm(btPersistentManifold* shared,
                                                     const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* w0,
                                                     const btCollisionObjectWrapper* w1)
    : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(shared) {}

TriggerSphereBoxAlgorithm::~TriggerSphereBoxAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

// Example used below: core (1, 1, 1), margin 0.04, radius 0.5, box at the origin without rotation.
void TriggerSphereBoxAlgorithm::Closest(const btVector3& centre, btScalar radius, const btTransform& box,
                                        const btVector3& core, btScalar margin, btVector3& normal, btVector3& onBox,
                                        btScalar& distance) {
    const btMatrix3x3& basis = box.getBasis();
    btVector3 p = box.invXform(centre);
    // Clamping gives the nearest core point, which is the centre itself when that lies inside the
    // core.
    btVector3 k(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                btClamped(p.z(), -core.z(), core.z()));
    btVector3 d = p - k;
    btScalar len2 = d.length2();
    btVector3 n;
    btVector3 surface;
    // The squared length is compared with a squared epsilon, so the division below never meets a
    // zero length. Centre (2, 0, 0) gives k = (1, 0, 0), surface x = 1.04 and distance 1 - 0.04 -
    // 0.5 = 0.46.
    if (len2 > SIMD_EPSILON * SIMD_EPSILON) {
        // Centre outside the core: the nearest core point, rounded out by
        // the margin.
        btScalar len = std::sqrt(len2);
        n = d / len;
        surface = k + n * margin;
        distance = len - margin - radius;
    } else {
        // Centre inside the core: out through the nearest face.
        int axis = 0;
        // Centre (0.7, 0, 0) has gaps 0.3, 1 and 1, so it leaves through +x with distance -(0.3 +
        // 0.04 + 0.5) = -0.84. On a tie the lower axis wins, and a coordinate of 0 goes to the
        // positive side.
        btScalar best = core.x() - std::fabs(p.x());
        for (int i = 1; i < 3; ++i) {
            btScalar gap = core[i] - std::fabs(p[i]);
            if (gap < best) {
                best = gap;
                axis = i;
            }
        }
        n.setZero();
        n[axis] = p[axis] < 0 ? btScalar(-1) : btScalar(1);
        surface = p;
        surface[axis] = n[axis] * (core[axis] + margin);
        distance = -(best + margin + radius);
    }
    // The normal is a direction and is only rotated; the point is also translated.
    normal = basis * n;
    onBox = box * surface;
}

void TriggerSphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                                                 btManifoldResult* result) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        ownManifold_ = true;
    }
    // Must come before addContactPoint, which writes into this manifold.
    result->setPersistentManifold(manifold_);

    // Bullet may pass the pair in either order. With the box first, the normal is flipped and the
    // point moves to the sphere's surface: for the centre (2, 0, 0) above that is x = 1.5, still
    // 0.46 from the box. The other shape is cast to a box unchecked, so this must be registered
    // for sphere-box pairs only.
    bool sphereFirst = w0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sw = sphereFirst ? w0 : w1;
    const btCollisionObjectWrapper* bw = sphereFirst ? w1 : w0;
    auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
    auto* box = static_cast<const btBoxShape*>(bw->getCollisionShape());
    btVector3 normal, onBox;
    btScalar distance;
    Closest(sw->getWorldTransform().getOrigin(), sphere->getRadius(), bw->getWorldTransform(),
            box->getHalfExtentsWithoutMargin(), box->getMargin(), normal, onBox, distance);
    // Reported as Bullet's pair detector does: the normal points from the
    // second object towards the first, the point lies on the second.
    if (sphereFirst) result->addContactPoint(normal, onBox, distance);
    else result->addContactPoint(-normal, sw->getWorldTransform().getOrigin() - normal * sphere->getRadius(), distance);
    // Drops points that no longer hold after movement; a shared manifold is left to its owner.
    if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* TriggerSphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
    bool trigger = (w0->getCollisionObject()->getUserIndex3() & kFlagTrigger) ||
                   (w1->getCollisionObject()->getUserIndex3() & kFlagTrigger);
    if (!trigger) return fallback->CreateCollisionAlgorithm(ci, w0, w1);
    // The dispatcher later destroys the algorithm and frees its memory, so it must come from the
    // dispatcher's allocator and not from plain new.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBoxAlgorithm));
    return new (mem) TriggerSphereBoxAlgorithm(ci.m_manifold, ci, w0, w1);
}

}  // namespace swish
