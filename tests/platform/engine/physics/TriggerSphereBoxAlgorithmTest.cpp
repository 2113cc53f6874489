/*
 * Checks the closed-form sphere against box contact by computing the same pair with Bullet's
 * iterative solver and comparing distance, normal and contact point. Both get the same world pose,
 * radius, core extents and margin.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/engine/physics/TriggerSphereBoxAlgorithm.h"

namespace swish {
namespace {

// What Bullet's general convex solver says for the same pair.
btPointCollector Gjk(const btSphereShape& sphere, const btTransform& at, const btBoxShape& box, const btTransform& pose) {
    // GJK finds the closest points of separate shapes; EPA takes over once they overlap, which the
    // centres inside the box need.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&sphere, &box, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    // The sphere is A and the box B, so the result's normal and point are those on the box, as
    // Closest returns them.
    in.m_transformA = at;
    in.m_transformB = pose;
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out;
}

TEST(TriggerSphereBoxAlgorithmTest, ClosedFormMatchesBulletsConvexSolverAroundAndInsideTheBox) {
    btBoxShape box(btVector3(0.3f, 0.1f, 0.25f));
    // Bullet takes the margin out of the half extents, leaving a core of 0.26, 0.06, 0.21.
    box.setMargin(0.04f);
    btSphereShape sphere(0.25f);
    btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(1, 2, 3));
    // Local centres: faces, edges and corners (where the margin rounds the
    // box), inside the core near each face and near the centre.
    const btVector3 cases[] = {
        {0.1f, 0.5f, 0},      {0.1f, 0.37f, 0},   {0, -0.3f, 0.05f},  {0.7f, 0, 0},        {0, 0, -0.52f},
        {0.45f, 0.25f, 0},    {0.42f, 0.2f, 0.3f}, {-0.5f, -0.3f, 0.4f}, {0.25f, 0, 0},      {0.05f, 0.04f, 0},
        {0, 0, 0.2f},         {-0.28f, 0.01f, 0.1f}, {0, -0.01f, 0},
    };
    for (const btVector3& local : cases) {
        SCOPED_TRACE(testing::Message() << "local centre " << local.x() << "," << local.y() << "," << local.z());
        btVector3 centre = pose * local;
        btVector3 normal, onBox;
        btScalar distance;
        TriggerSphereBoxAlgorithm::Closest(centre, sphere.getRadius(), pose, box.getHalfExtentsWithoutMargin(),
                                           box.getMargin(), normal, onBox, distance);
        btPointCollector ref = Gjk(sphere, btTransform(btQuaternion::getIdentity(), centre), box, pose);
        ASSERT_TRUE(ref.m_hasResult);
        // Distance is negative when overlapping: centre y 0.5 gives 0.5 - 0.1 - 0.25 = 0.15, while
        // y -0.01 gives -0.09 - 0.25 = -0.34.
        EXPECT_NEAR(distance, ref.m_distance, 2e-4f);
        EXPECT_NEAR(normal.dot(ref.m_normalOnBInWorld), 1.0f, 1e-3f);
        EXPECT_NEAR((onBox - ref.m_pointInWorld).length(), 0.0f, 2e-3f);
    }
}

}  // namespace
}  // namespace swish
