// Writes the starting corpus of the 3D fuzz targets: formats3d-corpus DIR writes DIR/mua,
// DIR/mmot, DIR/evt0 and DIR/collision_mesh, each with the sample file and a few variants.
#include "formats3d/CollisionMeshWriter.h"
#include "formats3d/Samples.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace formats3d_tools;
    if (argc != 2) {
        std::fprintf(stderr, "usage: formats3d-corpus DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const char* sub : {"mua", "mmot", "evt0", "collision_mesh"})
        std::filesystem::create_directories(root / sub);
    bool ok = true;
    MuaModel model = SampleModel();
    ok &= Write(root / "mua" / "sample.mua", WriteMua(model));
    model.revision = 17;
    model.version = 1003;
    ok &= Write(root / "mua" / "old.mua", WriteMua(model));
    ok &= Write(root / "mua" / "empty.mua", WriteMua(MuaModel{}));
    MmotMotion motion = SampleMotion();
    ok &= Write(root / "mmot" / "sample.mmot", WriteMmot(motion));
    ok &= Write(root / "mmot" / "empty.mmot", WriteMmot(MmotMotion{}));
    Evt0File event = SampleEvent();
    ok &= Write(root / "evt0" / "sample.evt", WriteEvt0(event));
    event.labels.clear();
    event.names[5] = {"five"};
    ok &= Write(root / "evt0" / "table5.evt", WriteEvt0(event));
    // A floor of two triangles over a 2 x 2 grid, and a wall beside it.
    CollisionMeshSource mesh;
    mesh.vertices = {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {10, 4, 0}, {10, 4, 20}, {10, -4, 20}};
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}};
    mesh.attributes = {0, 0, 1};
    ok &= Write(root / "collision_mesh" / "floor.col", WriteCollisionMesh(mesh));
    ok &= Write(root / "collision_mesh" / "empty.col", WriteCollisionMesh(CollisionMeshSource{}));
    if (!ok) {
        std::fprintf(stderr, "formats3d-corpus: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
