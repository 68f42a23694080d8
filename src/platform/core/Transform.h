// Position, rotation and scale of a scene object, local to its parent.
//
// World values are derived through the parent chain on demand and kept until
// this transform or an ancestor changes; setting a world value writes the
// local one that produces it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // ---- local ----
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    /// Local rotation as Euler degrees in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

    // ---- world ----
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    /// World scale as the product of local scales (rotation ignored).
    Vector3 lossyScale() const;
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }

    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void Translate(const Vector3& d, bool worldSpace = false);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }

    // ---- hierarchy ----
    Transform* parent() const;
    /// Re-parents; keeps the world pose unless `worldPositionStays` is false. Null unparents.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    /// Child by path "a/b/c" under this transform; finds inactive children too.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& t) const;

    /// Bumped on every change of this transform or of an ancestor's; lets physics sync only what moved.
    uint64_t version() const;
    /// The newest version any transform has had: when it has not moved on, nothing moved.
    static uint64_t latestVersion();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t version_ = 0;
    bool queued_ = false;  // on the scene's list of moved transforms
    // World position and rotation as of version() == `at`.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        uint64_t at = ~uint64_t(0);
    };
    mutable WorldPose world_;
    const WorldPose& world() const;
    void touched();
};

}  // namespace hh
