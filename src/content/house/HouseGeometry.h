// Plain geometry for the house builder: floors with holes cut out, walls
// with their openings, straight stairs. No scene objects here, so the rules
// (a doorway never reaches past its wall, a hole leaves the rectangles around
// it) are tested on their own.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh::content {

/// An axis-aligned rectangle on the ground plane. [Units: m]
struct Rect {
    float x0, z0, x1, z1;
    float area() const { return (x1 - x0) * (z1 - z0); }
};

/// `pieces` without `hole`: every piece the hole touches is split into the rectangles around it.
std::vector<Rect> Subtract(const std::vector<Rect>& pieces, const Rect& hole);

/// A gap in a wall: `at` is the gap's centre, measured from the wall's start. [Units: m]
struct WallOpening {
    float at, width, height, sill;
};

/// A wall along x or along z, from its base (storey-relative height) up. [Units: m]
struct WallSpec {
    float x0, z0, x1, z1;
    float thick = 0.2f;
    float height = 2.8f;
    float base = 0;
    std::vector<WallOpening> openings;
};

/// A solid box: centre and full size. [Units: m]
struct WallPiece {
    Vector3 center;
    Vector3 size;
};

/// The solid pieces of a wall around its openings. False with the reason for a
/// wall that is not axis-aligned, or an opening that overlaps another or leaves the wall.
bool CutWall(const WallSpec& wall, std::vector<WallPiece>& out, std::string& fault);

/// Straight stairs: `steps` solid blocks from the start (the foot of the first
/// step, at its middle across) going `dir` ("+x", "-x", "+z", "-z").
struct StairSpec {
    float x = 0, y = 0, z = 0;
    std::string dir = "+z";
    float width = 1.2f;
    int steps = 15;
    float rise = 0.2f;  // [Units: m] [Limit: > 0]
    float run = 0.28f;  // [Units: m] [Limit: > 0]
};

bool MakeStairs(const StairSpec& stairs, std::vector<WallPiece>& out, std::string& fault);

}  // namespace hh::content
