/*
 * Keeps local poses and derives world poses from them through the owner's parent chain. Each
 * change of a local value runs touched, which takes a new number from one global counter; world
 * compares the highest number on the chain with that of its kept pose and recomputes only when
 * they differ. World setters convert into the parent's space and end in the local setters, so a
 * new way to change a local value must call touched too, or readers keep a stale pose.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {
uint64_t g_stamp = 0;

// Dividing by a scale of almost zero gives 0 instead of infinity, so a flattened axis cannot spoil
// later sums.
float safeDiv(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }
}  // namespace

void Transform::touched() {
    version_ = ++g_stamp;
    // The queued_ test keeps a transform from entering the list twice, however often it moves.
    if (!queued_ && owner_->watchedBelow_ > 0) owner_->scene().queueMoved(*this);
}

uint64_t Transform::latestVersion() { return g_stamp; }

uint64_t Transform::version() const {
    uint64_t v = version_;
    // Children are not stamped when a parent moves, so the chain is searched: own stamp 5 under a
    // parent stamped 9 gives 9.
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) v = std::max(v, p->transform().version_);
    return v;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    touched();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    touched();
}

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent()) s = Vector3::Scale(s, p->transform().localScale_);
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse order: position, then rotation, then scale. Unrotated at x
    // 10 with scale 2, world x 16 gives local x 3.
    Vector3 d = rotation().inverse() * (world - position());
    Vector3 s = lossyScale();
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

// The same sums as deriving each level afresh, so a kept pose is exactly the derived one.
const Transform::WorldPose& Transform::world() const {
    const uint64_t v = version();
    // The initial `at` is the largest uint64_t, which differs from the starting version 0, so the
    // first read computes the pose.
    if (world_.at == v) return world_;
    if (Transform* p = parent()) {
        const WorldPose& up = p->world();
        world_.position = up.position + up.rotation * Vector3::Scale(p->lossyScale(), localPosition_);
        world_.rotation = (up.rotation * localRotation_).normalized();
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
    }
    world_.at = v;
    return world_;
}

Vector3 Transform::position() const { return world().position; }

void Transform::setPosition(const Vector3& pos) {
    Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const { return world().rotation; }

void Transform::setRotation(const Quaternion& q) {
    Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, up));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent()) return;
    // A transform cannot become a child of its own subtree.
    for (GameObject* a = np; a; a = a->parent())
        if (a == owner_) return;
    // The world pose must be read before the parent changes, as afterwards it would be derived
    // from the new chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    owner_->setParentRaw(np);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = np ? np->transform().lossyScale() : Vector3::one();
        // World scale is a plain product, so division restores it: world 6 under a parent of 2
        // gives local 3.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    // Needed even after the setters above: the scale was written directly, and without
    // worldPositionStays nothing else has marked the new parent.
    touched();
}

int Transform::childCount() const { return int(owner_->children().size()); }

Transform* Transform::GetChild(int i) const {
    const auto& ch = owner_->children();
    return (i >= 0 && i < int(ch.size())) ? &ch[size_t(i)]->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const GameObject* cur = owner_;
    size_t start = 0;
    // With `<=` a trailing slash still yields an empty last part, so "a/" looks for a child of "a"
    // with an empty name.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const GameObject* c : cur->children())
            if (!c->destroyPending() && c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur == owner_ ? nullptr : &const_cast<GameObject*>(cur)->transform();
}

Transform* Transform::root() const {
    GameObject* o = owner_;
    while (o->parent()) o = o->parent();
    return &o->transform();
}

int Transform::GetSiblingIndex() const {
    // An object without a parent is counted among the scene's roots.
    const auto& sib = owner_->parent() ? owner_->parent()->children() : owner_->scene().roots();
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i] == owner_) return int(i);
    return -1;
}

bool Transform::IsChildOf(const Transform& t) const {
    for (const GameObject* o = owner_; o; o = o->parent())
        if (o == &t.gameObject()) return true;
    return false;
}

}  // namespace hh
