#pragma once
// Bullet-side, for the physics sources only.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

namespace swish {

// Overlap of a sphere and a box when either is a trigger. Triggers only
// need how far apart the two are, and Bullet would run its general convex
// solver (GJK, then EPA once the ball is inside) for every ball in every
// volume in every substep. This gives the same contact in closed form: the
// box as Bullet sees it (its core rounded by its collision margin) against
// the sphere, one point per substep in the same persistent manifold, so
// that what the world reads from the manifolds is what it read before.
// Solid pairs keep Bullet's own algorithm (CreateFunc hands them to it).
class TriggerSphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerSphereBoxAlgorithm(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                              const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1);
    ~TriggerSphereBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // triggers are never swept
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_ && ownManifold_) out.push_back(manifold_);
    }

    // Closest points of a sphere (centre, radius) and a box (pose, core half
    // extents, margin): the normal points from the box towards the sphere,
    // `onBox` lies on the box's rounded surface and the distance is negative
    // when they overlap.
    static void Closest(const btVector3& centre, btScalar radius, const btTransform& box, const btVector3& core,
                        btScalar margin, btVector3& normal, btVector3& onBox, btScalar& distance);

    // Sphere-box pairs with a trigger on either side get this algorithm;
    // the others get `fallback`'s.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* fallback) : fallback(fallback) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override;
        btCollisionAlgorithmCreateFunc* fallback;
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
};

}  // namespace swish
