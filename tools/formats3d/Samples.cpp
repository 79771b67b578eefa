/*
 * Builds three fixed samples in memory, a model, a motion and an event, each returned by value
 * with no shared state. Filled parts sit beside empty ones, such as channels or a stage without
 * keys, so zero counts occur in the written files too. Links between items are plain literals, so
 * a change to one list has to be carried over to whatever points into it.
 */
#include "formats3d/Samples.h"

namespace formats3d_tools {

namespace {
Key K(uint32_t frame, float a, float b, float c, float d) { return KeyAt(frame, a, b, c, d); }
} // namespace

MuaModel SampleModel()
{
    MuaModel m;
    MuaSkeleton sk;
    sk.word18 = 0x1;
    MuaNode root;
    root.name = "root";
    root.words[2] = 1;   // first child: node 1
    root.frameCount = 30;
    // Moves 1 unit a frame along the first axis up to frame 10, then 2 a frame along the second.
    root.channels[0] = {K(0, 0, 0, 0, 0), K(10, 10, 0, 0, 0), K(20, 10, 20, 0, 0)};
    // The second key is still of unit length: 0.70710678 squared is 0.5, twice.
    root.channels[2] = {K(0, 0, 0, 0, 1), K(20, 0, 0.70710678f, 0, 0.70710678f)};
    root.channels[3] = {K(0, 1, 1, 1, 0)};
    MuaNode arm;
    arm.name = "arm";
    // The default is -1, so the link back to the root must be set along with the root's
    // first-child link.
    arm.words[1] = 0;   // parent: node 0
    arm.frameCount = 30;
    arm.matrices[1][12] = 5.0f;
    arm.channels[0] = {K(5, 1, 2, 3, 0)};
    sk.nodes = {root, arm};
    m.skeletons.push_back(sk);

    MuaMesh body;
    body.name = "Body";
    body.values13[3] = 2.5f;
    body.code33 = 7;
    for (int i = 0; i < 4; ++i) {
        MuaVertex v;
        v.position[0] = float(i);
        v.position[1] = float(i * 2);
        // The first colour has four different bytes, which makes a wrong byte order visible; later
        // vertices raise the low byte by one.
        v.colour = 0x04030201u + uint32_t(i);
        // Alternates between 0 and 1, matching the two nodes, with the whole weight in the first
        // slot.
        v.blendIndex[0] = float(i % 2);
        v.blendWeight[0] = 1.0f;
        body.vertices.push_back(v);
    }
    MuaSubMesh quad;
    quad.word = 0;
    quad.indices = {0, 1, 2, 2, 1, 3};
    // Reaches the file at the default revision 18; the corpus variant with revision 17 drops it.
    quad.entries = {0, 1};
    body.subMeshes.push_back(quad);
    MuaMesh cap;
    cap.name = "Cap";
    for (int i = 0; i < 3; ++i) {
        MuaVertex v;
        v.position[2] = float(i);
        cap.vertices.push_back(v);
    }
    MuaSubMesh tri;
    // Counts from Cap's own first vertex, although Body's four vertices precede it in the shared
    // section.
    tri.indices = {0, 1, 2};
    tri.word = 0;
    cap.subMeshes.push_back(tri);
    m.meshes = {body, cap};

    MuaMaterial mat;
    mat.values[0] = 0.5f;
    mat.vectors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}};
    MuaStage diffuse;
    diffuse.kind = 0;
    diffuse.texture = "body.dds";
    diffuse.keys = {K(0, 0, 0, 1, 1), K(10, 1, 0, 1, 1), K(20, 1, 1, 1, 1)};
    MuaStage extra;
    extra.kind = 12;
    extra.texture = "glow.dds";
    mat.stages = {diffuse, extra};
    m.materials.push_back(mat);
    m.extras = {"body.evt"};
    m.triples = {{{1, 2, 3}}};
    return m;
}

MmotMotion SampleMotion()
{
    MmotMotion mo;
    mo.firstName = "walk";
    mo.secondName = "base";
    MmotTrack t0;
    t0.frameCount = 60;
    // With 60 frames counted from 0, the last key sits on the final frame, 59. The motion is 1
    // unit a frame throughout: 30 over 30 frames, then 29 over 29.
    t0.channels[0] = {K(0, 0, 0, 0, 0), K(30, 30, 0, 0, 0), K(59, 30, 29, 0, 0)};
    t0.channels[2] = {K(0, 0, 0, 0, 1)};
    t0.channels[3] = {K(0, 2, 2, 2, 0)};
    MmotTrack t1;
    t1.frameCount = 10;
    t1.bind[13] = 4.0f;
    t1.channels[0] = {K(3, 1, 1, 1, 0)};
    mo.tracks = {t0, t1};
    MmotGroup g;
    g.name = "Body";
    // Refers to set 0 below; set 1 is left empty.
    g.entries = {0};
    mo.groups = {g};
    MmotVectorSet colour;
    // Two components lie outside 0 to 1, so a reader that clamps would change them.
    colour.vectors = {{1.5f, -0.2f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.25f, 0.75f}};
    mo.sets = {colour, MmotVectorSet{}};
    return mo;
}

Evt0File SampleEvent()
{
    Evt0File e;
    e.names[0] = {"body.dds"};
    e.names[1] = {"walk.mot"};
    e.names[2] = {"spark"};
    // The 7 in the go-to command is a label id, matched by the first value of command 18, and not
    // a position in this list.
    e.commands = {
        Cmd(26),                       // 0 begin set-up
        Cmd(29, 1000, -2000, 500),     // 1 position
        Cmd(28, 0x10, 0x20, 0x30),     // 2 colour
        Cmd(40, 90, 0, 180),           // 3 rotation
        Cmd(27),                       // 4 end set-up
        Cmd(1),                        // 5 end of set-up
        Cmd(3, 0),                     // 6 frame 0
        Cmd(5, 7),                     // 7 go to label 7
        Cmd(6, 42),                    // 8 set value
        Cmd(13, 1, 2, 3, 4),           // 9 block
        Cmd(23, 3),                    // 10 set bit (in the block)
        Cmd(14),                       // 11 end of block
        Cmd(4),                        // 12 end of frame
        Cmd(3, 5),                     // 13 frame 5
        Cmd(7, 11, 12),                // 14 queue
        Cmd(16, 10, 0, 0),             // 15 velocity
        Cmd(3, 1000),                  // 16 frame 1000
        Cmd(2),                        // 17 halt
        Cmd(9, 7, 0, 100, 101, 102, 103),   // 18 label 7
        Cmd(11, 10, 1),                // 19 step of 10 frames, value 1
        Cmd(11, 10, 2),                // 20 step of 10 frames, value 2
        Cmd(10),                       // 21 end of loop
        Cmd(-1),                       // 22 end
    };
    // Derived from the finished list, so it has to follow the last change to the commands.
    e.labels = LabelCommands(e.commands);
    return e;
}

} // namespace formats3d_tools
