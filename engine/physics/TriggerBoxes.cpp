// Box against box where one side is a trigger: a trigger only asks whether the two overlap, so the
// separating-axis test answers with one point, where Bullet's box-box clipping would build a whole
// contact face nobody reads. Solid box pairs keep Bullet's own algorithm.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <cmath>
#include <new>

#include "engine/physics/PhysicsInternal.hpp"

namespace engine::detail {

namespace {

// Whether boxes a and b (centre and axes in the transform, half extents e) overlap, touching
// included: none of the 15 separating axes (3 faces of each, 9 edge pairs) parts them. On overlap,
// the face axis of least penetration, pointing from b toward a, and that penetration.
bool boxes_overlap(const btTransform& ta, const btVector3& ea, const btTransform& tb, const btVector3& eb,
                   btVector3& normal, btScalar& depth) {
    const btMatrix3x3& ma = ta.getBasis();
    const btMatrix3x3& mb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axis_a[3], axis_b[3];
    for (int i = 0; i < 3; ++i) {
        axis_a[i] = ma.getColumn(i);
        axis_b[i] = mb.getColumn(i);
    }
    // r[i][j]: a's axis i on b's axis j. The small term keeps near-parallel edges from making an
    // axis out of rounding noise.
    btScalar r[3][3], ar[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = axis_a[i].dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axis_a[i].dot(axis_b[j]);
            ar[i][j] = std::abs(r[i][j]) + btScalar(1e-6);
        }
    }
    depth = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar s = ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2] - std::abs(t[i]);
        if (s < 0) return false;
        if (s < depth) {
            depth = s;
            normal = t[i] > 0 ? -axis_a[i] : axis_a[i];
        }
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        const btScalar s = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j] - std::abs(tj);
        if (s < 0) return false;
        if (s < depth) {
            depth = s;
            normal = tj > 0 ? -axis_b[j] : axis_b[j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const btScalar rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

class TriggerBoxBox : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                  const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b) {
        // A manifold of its own even inside a compound, as Bullet's box-box keeps.
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) {
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
            own_ = true;
        }
    }
    ~TriggerBoxBox() override {
        if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        if (!manifold_) return;
        out->setPersistentManifold(manifold_);
        const auto* box_a = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* box_b = static_cast<const btBoxShape*>(b->getCollisionShape());
        btVector3 normal(0, 1, 0);
        btScalar depth = 0;
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        if (boxes_overlap(ta, box_a->getHalfExtentsWithMargin(), tb, box_b->getHalfExtentsWithMargin(), normal, depth))
            out->addContactPoint(normal, (ta.getOrigin() + tb.getOrigin()) * btScalar(0.5), -depth);
        if (own_) out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && own_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool own_ = false;
};

}  // namespace

btCollisionAlgorithm* BoxBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                 const btCollisionObjectWrapper* a,
                                                                 const btCollisionObjectWrapper* b) {
    if (a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse())
        return solid.CreateCollisionAlgorithm(ci, a, b);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBox));
    return new (memory) TriggerBoxBox(ci, a, b);
}

}  // namespace engine::detail
