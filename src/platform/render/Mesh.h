// Triangle meshes: the primitives (box, sphere, capsule, cylinder, quad,
// plane) and meshes built by content code.
//
// Front faces wind so that Cross(b - a, c - a) points out of the face (seen
// from the front, the corners go clockwise). Sizes follow the level editor's
// habits: the box is 1 m a side, the sphere 1 m across, capsule and cylinder
// 2 m tall and 1 m across (axis along Y), the quad 1x1 m in XY facing -Z, the
// plane 10x10 m in XZ facing up. All are centred on the origin.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GpuResource.h"
#include "platform/render/RenderMath.h"

namespace hh {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public GpuResource {
public:
    Mesh() : GpuResource(Kind::Mesh) {}

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex; RecalculateNormals fills them
    std::vector<Vector2> uv;       // one per vertex, or empty
    std::vector<uint32_t> triangles;

    /// Call after editing the arrays: checks them, refreshes the bounds and
    /// marks the mesh for upload. Indices past the vertex count and a
    /// normal or uv array of the wrong length are refused (false, logged)
    /// and the mesh draws nothing until fixed.
    bool Apply();
    bool valid() const { return valid_; }
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    const Bounds& bounds() const { return bounds_; }
    /// Every triangle's three corners share one normal (a box, a quad): the renderer then
    /// takes the normal of a face as it is instead of blending and renormalizing it per pixel.
    bool flatNormals() const { return flatNormals_; }

    /// Shared, read-only primitive meshes.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<const Mesh> Box() { return Primitive(PrimitiveType::Cube); }
    static std::shared_ptr<const Mesh> Sphere() { return Primitive(PrimitiveType::Sphere); }
    static std::shared_ptr<const Mesh> Capsule() { return Primitive(PrimitiveType::Capsule); }
    static std::shared_ptr<const Mesh> Cylinder() { return Primitive(PrimitiveType::Cylinder); }
    static std::shared_ptr<const Mesh> Quad() { return Primitive(PrimitiveType::Quad); }
    static std::shared_ptr<const Mesh> Plane() { return Primitive(PrimitiveType::Plane); }
    /// The box with its faces split into a grid: nx, ny, nz cells along X, Y and Z (1 to
    /// 256), texture coordinates as the box's. Only the faces in `faces` are split
    /// (bits of +Z, -Z, +X, -X, +Y, -Y from the lowest; the others stay one cell).
    /// Shared and kept, one per split.
    static constexpr unsigned kAllFaces = 0x3f;
    static std::shared_ptr<const Mesh> GridBox(int nx, int ny, int nz, unsigned faces = kAllFaces);
    /// Cuts across one axis of the box, in kCutSteps-ths of it: bit k (from 1) cuts at
    /// k / kCutSteps - 0.5; bit 0 is the box's own end and ignored.
    static constexpr int kCutSteps = 256;
    using AxisCuts = std::bitset<kCutSteps>;
    /// The box with the faces in `faces` cut along X, Y and Z at `cuts` (a cell between two
    /// cuts may be any size). Every face holding an axis takes that axis's cuts, so where two
    /// faces meet their corners match. Kept while in use lately: at most kCutBoxesKept, the
    /// least recently asked for go first (a lamp carried about makes new cuts all the time).
    /// Room for the lit boxes of a few views a frame (a hundred or so each).
    static constexpr size_t kCutBoxesKept = 512;
    static std::shared_ptr<const Mesh> CutBox(const std::array<AxisCuts, 3>& cuts, unsigned faces = kAllFaces);
    /// How many cut boxes the cache holds now.
    static size_t CutBoxesKept();

private:
    Bounds bounds_;
    bool valid_ = false;
    bool flatNormals_ = false;
};

}  // namespace hh
