#pragma once
// The unit meshes every shape is drawn from, in one shared list of corners and triangles.
#include <vector>

namespace fo::desktop {

struct Vertex {
    float px, py, pz, nx, ny, nz;
};

// Unit box, sphere, open cylinder and plane; the grid ones for large shapes, a disc for shadows,
// a coarse sphere for small far things and a middling one for far hills.
enum Mesh {
    kCube,
    kSphere,
    kCylinder,
    kPlane,
    kGridCube,
    kGridPlane,
    kDisc,
    kLowSphere,
    kFarSphere,
    kMeshes
};

struct MeshRange {
    int first = 0, count = 0;
};

void buildMeshes(std::vector<Vertex>& vertices, std::vector<unsigned>& indices, MeshRange (&ranges)[kMeshes]);

}  // namespace fo::desktop
