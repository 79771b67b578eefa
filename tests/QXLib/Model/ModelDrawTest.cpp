// Model drawing: static buffers built from a model, model commands turned into draw nodes,
// sphere culling, the bone palette, and a skinned model drawn on the OpenGL device in two
// poses against coverage worked out on the CPU.
#include <gtest/gtest.h>

#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/QX_CShader.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "formats3d/MuaWriter.h"
#include "platform/Math.h"
#include "support/RequireGL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace formats3d_tools;
using namespace rendertest;
namespace pm = plat::math;

namespace {

// A corner that follows one bone with full weight, so it moves rigidly with that bone. The
// texture's v runs against y: the upper edge gets v 0 and the lower edge v 1.
MuaVertex V(float x, float y, float bone)
{
    MuaVertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.uv0[0] = x > 0 ? 1.0f : 0.0f;
    v.uv0[1] = y > 0 ? 0.0f : 1.0f;
    v.blendIndex[0] = bone;
    v.blendWeight[0] = 1.0f;
    return v;
}

// A 2 x 2 square in the x-y plane whose lower edge follows bone 0 and upper edge bone 1, with
// one material of one diffuse stage, and a skeleton of `bones` nodes (a chain).
MuaModel SquareModel(int bones = 2)
{
    MuaModel m;
    MuaSkeleton s;
    for (int i = 0; i < bones; ++i) {
        MuaNode n;
        n.name = "bone" + std::to_string(i);
        // The links to the neighbours in the chain, with -1 at the ends: for three bones words[1]
        // is -1, 0, 1 and words[2] is 1, 2, -1.
        n.words[1] = i > 0 ? i - 1 : -1;
        n.words[2] = i + 1 < bones ? i + 1 : -1;
        s.nodes.push_back(n);
    }
    m.skeletons.push_back(s);
    MuaMesh mesh;
    mesh.name = "square";
    mesh.word = 0;   // material 0
    // The corners lie at a distance of about 1.414 from the centre, so the sphere encloses the
    // square at rest.
    mesh.values13[3] = 1.5f;   // bounding sphere: centre 0, radius 1.5
    mesh.vertices = {V(-1, -1, 0), V(1, -1, 0), V(-1, 1, 1), V(1, 1, 1)};
    MuaSubMesh sub;
    // Two triangles that share the diagonal between vertices 1 and 2. ExpectedCoverage repeats
    // this list and the vertices above and must be changed with them.
    sub.indices = {0, 2, 1, 1, 2, 3};
    mesh.subMeshes.push_back(sub);
    m.meshes.push_back(mesh);
    MuaMaterial mat;
    MuaStage stage;
    stage.kind = 1;
    stage.texture = "white";
    mat.stages.push_back(stage);
    m.materials.push_back(mat);
    return m;
}

// The set-up shared by the tests on the recording device and those on OpenGL: a running renderer,
// empty managers and a camera looking at the origin. The helpers build on each other: AddModel
// first, AddInstance with its handle, then Pose, and DrawModel last.
class ModelDrawFixture : public RendererFixture {
protected:
    // Starts the renderer first and gives up without touching the managers if that fails. `why` is
    // passed on to Start, so that a caller can say what was missing.
    bool StartWith(gpu::Backend backend, std::string* why = nullptr)
    {
        if (!Start(backend, why))
            return false;
        // Eight slots in each manager are enough for what a single test adds.
        ModelManager::GetInstance()->Init(8);
        ModelInstanceManager::GetInstance()->Init(8);
        MotionManager::GetInstance()->Init(8);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        QXDX_CModelDrawer::Install();
        cameraHandle = renderer->GetCamera(0);
        camera = CameraManager::GetInstance()->GetCamera(cameraHandle);
        if (!camera)
            return false;
        LookAt(0, 0, -10);
        return true;
    }
    // gtest calls this even when SetUp failed, so it also runs if the managers were not set up.
    // The drawer is taken out and the managers are emptied while the renderer is still there; the
    // base class comes last.
    void TearDown() override
    {
        QXDX_CModelDrawer::Uninstall();
        ModelManager::GetInstance()->Clear();
        ModelInstanceManager::GetInstance()->Clear();
        MotionManager::GetInstance()->Clear();
        RendererFixture::TearDown();
    }
    // Up is fixed as +y, so the eye must not stand straight above or below the origin.
    void LookAt(float x, float y, float z)
    {
        const float eye[3] = {x, y, z}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
        std::memcpy(camera->eye, eye, 12);
        std::memcpy(camera->target, target, 12);
        std::memcpy(camera->up, up, 12);
        camera->aspect = 16.0f / 9.0f;
        // The matrices follow from the fields set above only through Update; a test that changes
        // the camera later has to call it too.
        camera->Update();
    }
    // Loads the model, builds its buffers and keeps them past the frame.
    int32_t AddModel(const MuaModel& m)
    {
        // The image has to outlive this call because Bind is given its address. It sits behind a
        // unique_ptr, so the bytes stay where they are when the list of images grows.
        images.push_back(std::make_unique<std::vector<uint8_t>>(WriteMua(m)));
        QX_CModelFactory_MUA factory;
        int32_t h = -1;
        EXPECT_EQ(ModelManager::GetInstance()->AddItem(&factory, &h), 1);
        QX_CModel* model = Model(h);
        EXPECT_EQ(model->Bind(images.back()->data(), uint32_t(images.back()->size())), 1);
        // The arrays must exist before the buffers are built, since BuildModelBuffers leaves its
        // handles for meshes and sub-meshes in them. Their sizes come from the model, so Bind has
        // to come first.
        model->AllocArrays(model->GetMeshCount(), model->GetSubMeshCount(), 4, 0, model->GetSkeletonCount(),
                           model->GetMaterialCount());
        EXPECT_EQ(renderer->BuildModelBuffers(h), 1);
        // Must follow the build and precede the first frame: allocations that are not kept do not
        // last past a frame, and the tests draw the same model several times.
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        return h;
    }
    // The cast is unchecked, so the handle must be one that AddModel or the model manager gave
    // out.
    QX_CModel* Model(int32_t h) { return static_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(h)); }
    int32_t AddInstance(int32_t model)
    {
        // The instance is tied to the model by address, and its arrays take their sizes from it,
        // so the model must already be bound.
        TZ_CModelObjInstanceFactory f;
        int32_t h = -1;
        EXPECT_EQ(ModelInstanceManager::GetInstance()->AddItem(&f, &h), 1);
        auto* inst = Instance(h);
        inst->model = Model(model);
        inst->AllocMeshes(inst->model->GetMeshCount());
        inst->AllocNodes(inst->model->GetSkeletonCount());
        inst->AllocMaterials(inst->model->GetMaterialCount());
        return h;
    }
    QX_CModelInstance* Instance(int32_t h)
    {
        return static_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(h));
    }
    // Poses the instance: node i's palette matrix is `pose[i]`.
    void Pose(int32_t instance, const std::vector<pm::Matrix>& pose)
    {
        QX_CModelInstance* inst = Instance(instance);
        // The models here have one skeleton, and its nodes are reached through entry 0.
        QX_CNodeInst* g = inst->GetNode(0);
        // The block is taken from the bone matrix pool, one matrix for each node. The pool is
        // rewound after a frame, so a pose has to be set again for each frame that is to show it.
        AllocModelMatrixBlock(g, int32_t(pose.size()));
        QX_CBoneMotion motion;
        motion.AllocNodes(int32_t(pose.size()));
        for (size_t i = 0; i < pose.size(); ++i) {
            // One key for each node, holding its matrix, so frame 0 below gives exactly the pose
            // passed in.
            motion.GetNode(int32_t(i))->Init(1, QX_CMotionOffsetNode::kKeyedMatrices, 0);
            std::memcpy(motion.GetNode(int32_t(i))->GetKeyedMatrix(0)->m, pose[i].data(), 64);
        }
        const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // The matrices add up along the chain: translations (1, 0, 0) and (0, 2, 0) leave node 1
        // at (1, 2, 0). The palette matrix therefore equals pose[i] when the nodes above are at
        // identity.
        UpdateModelNodeMatrices(inst, 0, 0, 0, &motion, id, 0.0f);
    }

    // Where the camera puts a point of the world on the target, in pixels from the top left.
    void ScreenPoint(const float p[3], float* x, float* y) const
    {
        // View first, then projection, with the point as a row vector; the sum below takes the
        // rows of the product for that reason. After the division by w, -1 to 1 maps to the
        // target's width, and y is turned over because pixels count downwards: a point at the
        // centre of the view lands at half the width and half the height. The point has to lie in
        // front of the camera.
        const pm::Matrix vp = pm::Multiply(*reinterpret_cast<const pm::Matrix*>(camera->view),
                                           *reinterpret_cast<const pm::Matrix*>(camera->projection));
        const float* m = vp.data();
        float c[4];
        for (int j = 0; j < 4; ++j)
            c[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
        *x = (c[0] / c[3] * 0.5f + 0.5f) * float(renderer->GetTargetWidth());
        *y = (0.5f - c[1] / c[3] * 0.5f) * float(renderer->GetTargetHeight());
    }

    int32_t cameraHandle = -1;
    // Belongs to the camera manager and is not deleted here; it is set once StartWith has
    // succeeded.
    QX_CCamera* camera = nullptr;
    // The file images of the models added, kept until the fixture itself is destroyed.
    std::vector<std::unique_ptr<std::vector<uint8_t>>> images;
};

// Runs on the recording device, which needs no graphics context and keeps the calls and draws for
// the tests to look at.
class ModelDrawTest : public ModelDrawFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartWith(gpu::Backend::Recording)); }
};

TEST_F(ModelDrawTest, BuildsTheMeshVerticesAndSubMeshIndicesIntoTheStaticBuffers)
{
    const int32_t h = AddModel(SquareModel());
    QX_CModel* m = Model(h);
    VertexBufferManager* vbm = VertexBufferManager::GetInstance();
    // The handles that the build left in the model: one allocation for the mesh's vertices, one
    // for the sub-mesh's indices. They live in different buffers.
    const int32_t va = m->GetHandle(QX_CModel::kMeshHandles, 0), ia = m->GetHandle(QX_CModel::kSubMeshHandles, 0);
    ASSERT_GE(va, 0);
    ASSERT_GE(ia, 0);
    int32_t buffer = -1;
    ASSERT_EQ(vbm->GetAllocationBuffer(va, &buffer), 1);
    EXPECT_EQ(buffer, renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBBasic3D));
    ASSERT_EQ(vbm->GetAllocationBuffer(ia, &buffer), 1);
    EXPECT_EQ(buffer, renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBStrip));
    EXPECT_EQ(vbm->GetAllocationCount(va), 4);
    EXPECT_EQ(vbm->GetAllocationCount(ia), 6);
    // The vertices are copied unchanged, 80 bytes each, so the four take 320 bytes.
    EXPECT_EQ(std::memcmp(vbm->GetAllocationData(va), m->GetVertexData(0), 4 * 80), 0);
    uint16_t idx[6];
    std::memcpy(idx, vbm->GetAllocationData(ia), sizeof idx);
    // The list is 0, 2, 1, 1, 2, 3 in 16-bit indices; positions 1 and 5 are enough to notice a
    // changed order or width.
    EXPECT_EQ(idx[1], 2);
    EXPECT_EQ(idx[5], 3);
}

TEST_F(ModelDrawTest, BuildingFailsWhenTheVertexBufferIsFull)
{
    MuaModel big = SquareModel();
    // One vertex more than the test buffer can hold, so the failure comes from the size alone and
    // the model itself is valid.
    big.meshes[0].vertices.resize(size_t(kTestBufferSizes[4]) + 1, V(0, 0, 0));
    images.push_back(std::make_unique<std::vector<uint8_t>>(WriteMua(big)));
    QX_CModelFactory_MUA factory;
    int32_t h = -1;
    ASSERT_EQ(ModelManager::GetInstance()->AddItem(&factory, &h), 1);
    ASSERT_EQ(Model(h)->Bind(images.back()->data(), uint32_t(images.back()->size())), 1);
    Model(h)->AllocArrays(1, 1, 1, 0, 1, 1);
    EXPECT_EQ(renderer->BuildModelBuffers(h), 0);
    EXPECT_EQ(Model(h)->GetHandle(QX_CModel::kMeshHandles, 0), -1) << "the mesh keeps no buffer";
    EXPECT_EQ(renderer->BuildModelBuffers(99), 0) << "no such model";
}

TEST_F(ModelDrawTest, ACommandBecomesANodeWithTheWorldMatrixAndDefaultShader)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    DrawModelRequest q;
    // The request stores addresses of the handles, so the variables behind them must live until
    // DrawModel has been called.
    q.model = &model;
    q.instance = &instance;
    q.position[0] = 3;
    q.scale[0] = q.scale[1] = q.scale[2] = 2;
    q.rotation[1] = float(M_PI / 2);
    q.layer = 40;
    q.layer2 = 41;
    const uint32_t colour = 0x80FF4020u;
    q.overrideCount = 1;
    q.overrides = &colour;
    // DrawModel only puts a command in the queue. ExecuteQueued runs it and gives the answer of
    // each command, and the nodes can be looked up in their layer after that.
    ASSERT_EQ(DrawModel(q), 1);
    const std::vector<int> results = ExecuteQueued();
    ASSERT_EQ(results, std::vector<int>{1});
    const std::vector<QX_CRenderStreamNode*> nodes = LayerNodes(40);
    ASSERT_EQ(nodes.size(), 1u);
    const QX_CRenderStreamNode* n = nodes[0];
    EXPECT_EQ(n->shader, 2) << "record shader -1 and no material shader";
    EXPECT_EQ(n->state, 0x78FD111u | 0x700000u);
    EXPECT_EQ(n->request, instance);
    EXPECT_EQ(n->vertexAlloc, Model(model)->GetHandle(QX_CModel::kMeshHandles, 0));
    // Scale first, then the quarter turn about y: x goes to -z, z to x, both doubled.
    const pm::Matrix want = pm::Scaling(2, 2, 2) * pm::RotationY(float(M_PI / 2)) * pm::Translation(3, 0, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(n->world[i], want.data()[i], 1e-5f) << i;
    // Row 0 shows where the x axis ends up: (2, 0, 0) after the scale, (0, 0, -2) after the turn.
    // With the order reversed the position would be scaled as well.
    EXPECT_NEAR(n->world[2], -2.0f, 1e-5f);
    EXPECT_NEAR(n->world[8], 2.0f, 1e-5f);
    // The pair describes a straight line, fog[0] + d x fog[1]: at d = 100 it gives 14900 / 14900 =
    // 1 and at d = 15000 it gives 0.
    EXPECT_FLOAT_EQ(n->fog[0], 15000.0f / 14900.0f);
    EXPECT_FLOAT_EQ(n->fog[1], -1.0f / 14900.0f);
    ASSERT_EQ(n->extraColourCount, 1);
    EXPECT_EQ(n->extraColours[0], colour) << "no colour track: factor 1";
    ASSERT_EQ(n->bindingCount, 1);
    EXPECT_EQ(n->bindings[0].type, 1);
    // The node went to the first of the two layers named in the request and was not put in both.
    EXPECT_TRUE(LayerNodes(41).empty());
}

TEST_F(ModelDrawTest, TheRecordsShaderWhenTheTableHoldsItElseTheBasicModelShader)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    // The cases below stand on these two facts, so they are checked first: 5 has a slot in the
    // shader table, 137 has none.
    ASSERT_GE(renderer->GetShaderSlot(5), 0);
    ASSERT_LT(renderer->GetShaderSlot(137), 0);
    const struct {
        int32_t record, node;
        const char* why;
    } cases[] = {
        {5, 5, "a shader the table holds"},
        {137, 2, "past the table: the scene objects' model pass names it"},
        {-1, 2, "none named"},
    };
    for (const auto& c : cases) {
        DrawModelRequest q;
        q.model = &model;
        q.instance = &instance;
        q.shader = &c.record;
        q.layer = q.layer2 = 40;
        ASSERT_EQ(DrawModel(q), 1);
        ASSERT_EQ(ExecuteQueued(), std::vector<int>{1});
        const std::vector<QX_CRenderStreamNode*> nodes = LayerNodes(40);
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.back()->shader, c.node) << c.why;
    }
}

TEST_F(ModelDrawTest, MaterialColourKeysScaleTheExtraColours)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    QX_CMaterialMotionFactory f;
    int32_t motion = -1;
    ASSERT_EQ(MotionManager::GetInstance()->AddItem(&f, &motion), 1);
    auto* keys = static_cast<QX_CMaterialMotion*>(MotionManager::GetInstance()->GetItem(motion));
    keys->AllocKeys(2);
    // The keys are chosen by the frame modulo their count: with two keys, frame 3 takes key 1.
    keys->GetKey(0)->colour = PackMotionColour(1, 1, 1, 1);
    keys->GetKey(1)->colour = PackMotionColour(0.5f, 1, 0, 0.25f);
    // The instance's material names its animation through its first word, as a handle of the
    // motion manager.
    Instance(instance)->GetMaterial(0)->words[0] = motion;
    DrawModelRequest q;
    q.model = &model;
    q.instance = &instance;
    q.frame = 3;   // key 1
    const uint32_t colour = 0xFFFFFFFFu;
    q.overrideCount = 1;
    q.overrides = &colour;
    q.layer = 40;
    ASSERT_EQ(DrawModel(q), 1);
    ExecuteQueued();
    const std::vector<QX_CRenderStreamNode*> nodes = LayerNodes(40);
    ASSERT_EQ(nodes.size(), 1u);
    // 255 x 0.5 = 127.5 -> 127 (truncated); 255 x 0.25 = 63.75 -> 63, scale factors from
    // the packed key (0x7F / 255, 0x3F / 255).
    EXPECT_EQ(nodes[0]->extraColours[0], 0x7FFF003Fu);
}

TEST_F(ModelDrawTest, AMeshBehindTheCameraMakesNoNode)
{
    const int32_t model = AddModel(SquareModel());
    // No instance is named here; a command with a model alone is carried out too.
    DrawModelRequest q;
    q.model = &model;
    q.position[2] = -30;   // the camera stands at z = -10 looking towards +z
    q.layer = 40;
    ASSERT_EQ(DrawModel(q), 1);
    // The command still answers 1: a culled mesh is a normal result and not an error.
    EXPECT_EQ(ExecuteQueued(), std::vector<int>{1});
    EXPECT_TRUE(LayerNodes(40).empty());
}

TEST_F(ModelDrawTest, SphereCullingAgainstTheCameraView)
{
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        float x, y, z, r;
        int culled;
        const char* what;
    } cases[] = {
        {0, 0, 0, 1, 0, "in front"},
        {0, 0, -12, 1, 1, "behind the eye"},
        {0, 0, -10.05f, 0.2f, 0, "touching the near plane"},
        {0, 0, 60000, 1, 1, "beyond the far distance"},
        {100, 0, 0, 1, 1, "far to the right"},
        {-100, 0, 0, 1, 1, "far to the left"},
        {0, 100, 0, 1, 1, "far above"},
        {0, -100, 0, 1, 1, "far below"},
        {10, 0, 0, 6, 0, "partly inside the right plane"},
    };
    for (const Case& c : cases) {
        const float centre[3] = {c.x, c.y, c.z};
        EXPECT_EQ(QXDX_CModelDrawer::IsSphereCulled(*camera, id, centre, c.r), c.culled) << c.what;
    }
    // A world scale grows the radius with it.
    const float scaled[16] = {10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1};
    // Both centre and radius go through the world matrix: 1.2 x 10 = 12 and 0.5 x 10 = 5, so the
    // sphere reaches back to x = 7.
    const float centre[3] = {1.2f, 0, 0};
    EXPECT_EQ(QXDX_CModelDrawer::IsSphereCulled(*camera, scaled, centre, 0.5f), 0)
        << "centre 12, radius 5 reaches into the view (radius 0.5 would not)";

    camera->orthoBlend = 1.0f;   // the view is 19.2 x 10.8 across
    camera->Update();
    // Half the view is 9.6 by 5.4. The centre at 9 is inside; the one at 11 with radius 0.5
    // reaches to 10.5 and misses; the one at y = -6 with radius 0.1 reaches to -5.9 and misses.
    const float inside[3] = {9.0f, 0, 0}, outside[3] = {11.0f, 0, 0}, low[3] = {0, -6.0f, 0};
    EXPECT_EQ(QXDX_CModelDrawer::IsSphereCulled(*camera, id, inside, 0.5f), 0);
    EXPECT_EQ(QXDX_CModelDrawer::IsSphereCulled(*camera, id, outside, 0.5f), 1);
    EXPECT_EQ(QXDX_CModelDrawer::IsSphereCulled(*camera, id, low, 0.1f), 1);
}

TEST_F(ModelDrawTest, SkinnedNodesSetTheirPaletteAndTheBoneMatrixPoolRewindsAfterTheFrame)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    Pose(instance, {pm::Identity(), pm::Translation(1, 0, 0)});
    EXPECT_EQ(BoneMatrixPool::GetInstance()->GetUsed(), 2);
    DrawModelRequest q;
    q.model = &model;
    q.instance = &instance;
    q.layer = 40;
    ASSERT_EQ(DrawModel(q), 1);
    // Building the buffers and starting up have been recorded as well, so the log is cleared to
    // leave the calls of this one frame.
    Recorder()->ClearLog();
    RunFrame();
    bool palette = false;
    for (const gpu::RecordedCall& c : Recorder()->Calls())
        if (c.text.find("matBone") != std::string::npos)
            palette = true;
    EXPECT_TRUE(palette) << "the bone palette reaches the model shader";
    EXPECT_EQ(Recorder()->Draws().size(), 1u);
    // A pose is good for one frame. Code that draws the instance again without setting it anew
    // would use matrices that the pool is free to hand out again.
    EXPECT_EQ(BoneMatrixPool::GetInstance()->GetUsed(), 0) << "the frame rewinds the pool";
}

// A volume's stencil-only pass (colour and depth writes off) is drawn only within the
// bounding rectangle of the stencil reads after it, worked out from the readers' skinned
// vertices; with no read after it, within nothing; a read that cannot be bounded leaves the
// whole target.
TEST_F(ModelDrawTest, StencilOnlyPassesAreDrawnWhereALaterDrawReadsTheStencil)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t volume = AddInstance(model), reader = AddInstance(model);
    // The volume is enlarged to reach from -4 to 4, well beyond the reader, so a scissor with the
    // reader's size cannot have come from the volume's own outline.
    const pm::Matrix big = pm::Scaling(4, 4, 1), right = pm::Translation(2, 0.5f, 0);
    // Queues one instance in the given layer. The shader is left unnamed unless the caller passes
    // one, which the last part of the test uses.
    const auto draw = [&](int32_t instance, uint32_t layer, uint32_t stencil, uint32_t flags,
                          const int32_t* shader = nullptr) {
        DrawModelRequest q;
        q.shader = shader;
        q.model = &model;
        q.instance = &instance;
        q.layer = q.layer2 = layer;
        q.stencil = stencil;
        q.drawFlags = flags;
        ASSERT_EQ(DrawModel(q), 1);
    };
    const uint32_t mark = 0x30710u, markFlags = 0x28000000u, read = 0x110500u, readFlags = 0x18000000u;
    // Clears the record before the frame, so the draws returned are those of this frame, in the
    // order in which they were made.
    const auto frame = [&] {
        Recorder()->ClearLog();
        RunFrame();
        return Recorder()->Draws();
    };
    const auto scissored = [](const gpu::RecordedDraw& d) { return d.State(gpu::RenderState::ScissorTestEnable) != 0; };

    // Bone 1 hangs from bone 0: each pose moves bone 0 and leaves bone 1 where bone 0 puts it.
    // The reader's corners: the square moved right and up.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float cx : {-1.0f, 1.0f})
        for (const float cy : {-1.0f, 1.0f}) {
            // The reader's square covers x from 1 to 3 and y from -0.5 to 1.5 after the move.
            const float p[3] = {cx + 2.0f, cy + 0.5f, 0.0f};
            float x, y;
            ScreenPoint(p, &x, &y);
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // Both instances are posed again before each of the frames below, since the frame gives their
    // matrices back to the pool.
    Pose(volume, {big, pm::Identity()});
    Pose(reader, {right, pm::Identity()});
    draw(volume, 40, mark, markFlags);
    draw(reader, 41, read, readFlags);
    std::vector<gpu::RecordedDraw> d = frame();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_TRUE(scissored(d[0]));
    // The rectangle is rounded outwards and widened by one pixel on each side: edges at 700.4 and
    // 900.2 would give 700 - 1 = 699 and 901 + 1 = 902. Without the margin a rounding difference
    // could cut off a pixel that the reader tests.
    EXPECT_EQ(d[0].scissor.left, int32_t(std::floor(x0)) - 1);
    EXPECT_EQ(d[0].scissor.top, int32_t(std::floor(y0)) - 1);
    EXPECT_EQ(d[0].scissor.right, int32_t(std::ceil(x1)) + 1);
    EXPECT_EQ(d[0].scissor.bottom, int32_t(std::ceil(y1)) + 1);
    EXPECT_FALSE(scissored(d[1])) << "the read itself is drawn whole";

    // The read comes first: nothing reads what the pass writes.
    Pose(volume, {big, pm::Identity()});
    Pose(reader, {right, pm::Identity()});
    // Layer 39 is drawn before 40, so the read is over when the volume writes its marks.
    draw(reader, 39, read, readFlags);
    draw(volume, 40, mark, markFlags);
    d = frame();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FALSE(scissored(d[0]));
    ASSERT_TRUE(scissored(d[1]));
    // The draw is still made, but with an empty scissor rectangle, so the count of two draws above
    // holds.
    EXPECT_EQ(d[1].scissor.Width() * d[1].scissor.Height(), 0);

    // A reader drawn with a shader whose vertex program the renderer does not follow (the
    // boards'): the whole target is kept for the pass.
    Pose(volume, {big, pm::Identity()});
    Pose(reader, {right, pm::Identity()});
    const int32_t boards = 1;
    draw(volume, 40, mark, markFlags);
    draw(reader, 41, read, readFlags, &boards);
    d = frame();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_TRUE(scissored(d[0]));
    EXPECT_EQ(d[0].scissor, (gpu::Rect{0, 0, int32_t(renderer->GetTargetWidth()), int32_t(renderer->GetTargetHeight())}));
}

TEST_F(ModelDrawTest, ASkinnedModelAtRestRestsAndANewPoseDrawsIt)
{
    // The node's words and its kept vertices are the same in every pose: a pose reaches the
    // idle frames' digest through the model service's bone palette.
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    float lift = 0.0f;
    // Poses and queues the instance as one frame of a running program would. The lift is captured
    // by reference, so the code below can change the pose between frames.
    auto push = [&] {
        Pose(instance, {pm::Identity(), pm::Translation(0, lift, 0)});
        DrawModelRequest q;
        q.model = &model;
        q.instance = &instance;
        q.layer = 40;
        ASSERT_EQ(DrawModel(q), 1);
    };
    // DrawnUntilRest answers -1 if the frames never come to rest, otherwise how many were drawn
    // before they did.
    ASSERT_NE(DrawnUntilRest(push), -1) << "the same pose rests";
    for (const float to : {0.5f, 0.25f}) {
        lift = to;
        // The new pose must be seen in the very first frame. A digest that missed the palette
        // would skip it and leave the old picture standing.
        EXPECT_GT(Frame(push).draws, 0u) << "drawn in the pose " << to;
        EXPECT_EQ(DrawnUntilRest(push), 1) << "and drawn again before it rests again";
    }
    // A pose that changes every frame never rests.
    EXPECT_EQ(DrawnUntilRest([&] {
                  lift += 0.125f;
                  push();
              }),
              -1);
}

TEST_F(ModelDrawTest, MoreThanSixtyBonesStopsWithTheBoneMessage)
{
    const int32_t model = AddModel(SquareModel(61));
    const int32_t instance = AddInstance(model);
    // The node is filled in by hand and passed straight to SetSkinning, so the limit is tested
    // without the queue or culling.
    QX_CRenderStreamNode node;
    node.request = instance;
    node.modelWord2 = 0;
    node.modelWord3 = 0;
    QX_CShader* shader = ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(2));
    ASSERT_NE(shader, nullptr);
    QXDX_CModelDrawer::GetInstance()->SetSkinning(*renderer, node, *shader);
    std::ifstream in("assert.txt");
    // The report goes to a file in the working directory; the test reads it back because
    // SetSkinning gives no answer that is checked here.
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("3DObject Bone Num Over - Max 60 Bone"), std::string::npos) << text.str();
}

// Keeps the bone palette a skinned node hands to its shader.
class PaletteShader : public QX_CShader {
public:
    int Begin(int32_t) override { return 1; }
    int BeginPass(uint32_t) override { return 1; }
    int EndPass() override { return 1; }
    int End() override { return 1; }
    int Create(const QX_ShaderDesc&) override { return 1; }
    int SetMatrix(int32_t, const float*) override { return 1; }
    int SetMatrixArray(int32_t semantic, const float* m, uint32_t count) override
    {
        // Matrix arrays other than the bone palette are turned down with 0, so they cannot
        // overwrite the palette the tests look at.
        if (semantic != QX_SEM_BONEMATRIXARRAY)
            return 0;
        // Replaces the last palette completely, 16 floats to a matrix. Its size therefore tells
        // how many bones the latest call handed over.
        palette.assign(m, m + 16 * count);
        return 1;
    }
    int SetFloat(int32_t, const float*) override { return 1; }
    int SetFloat2(int32_t, const float*) override { return 1; }
    int SetFloat3(int32_t, const float*) override { return 1; }
    int SetVector(int32_t, const float*) override { return 1; }
    int SetTexture(int32_t, int32_t, int32_t, uint32_t) override { return 1; }

    // The translation row of palette entry i.
    std::array<float, 3> Offset(size_t i) const { return {palette[16 * i + 12], palette[16 * i + 13], palette[16 * i + 14]}; }
    std::vector<float> palette;
};

TEST(MaterialMotion, TracksAnswerTheKeyOfTheFrameOrTheirNeutralValue)
{
    // Without keys a track must leave the material unchanged: factors answer 1 and offsets 0.
    // Codes that are not handled answer 0, -1 included.
    QX_CMaterialMotion none;
    struct Neutral {
        int32_t code;
        float value;
    } neutral[] = {{0, 1}, {3, 1}, {8, 0}, {9, 0}, {10, 0}, {11, 1}, {4, 0}, {12, 0}, {-1, 0}};
    for (const Neutral& n : neutral)
        EXPECT_FLOAT_EQ(none.GetValue(n.code, 7), n.value) << n.code;
    EXPECT_EQ(none.GetTexture(7), -1);

    // The three kinds of keys have counts of their own, 2, 3 and 2, so one frame can fall on
    // different indexes in each: frame 5 is 1, 2 and 1.
    QX_CMaterialMotion m;
    m.AllocKeys(2);
    m.GetKey(0)->colour = 0xFF000000u;
    m.GetKey(1)->colour = 0x33669900u;   // a 0.2, r 0.4, g 0.6, b 0
    m.AllocValueKeys(3);
    ASSERT_EQ(m.GetValueKeyCount(), 3);
    EXPECT_FLOAT_EQ(m.GetValueKey(0)[3], 1.0f) << "a new value key is neutral";
    const float v2[4] = {1.5f, -2.0f, 4.0f, 0.25f};
    // A value key is four floats that can be written in place: three offsets and the alpha factor,
    // read back through codes 8 to 11.
    std::memcpy(m.GetValueKey(2), v2, sizeof v2);
    EXPECT_EQ(m.GetValueKey(3), nullptr);
    m.AllocTextureKeys(2);
    EXPECT_EQ(*m.GetTextureKey(0), -1);
    *m.GetTextureKey(1) = 6;
    // Frame 5: colour key 1, value key 2, texture key 1.
    const float want[] = {0.2f, 0.4f, 0.6f, 0.0f};
    for (int c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(m.GetValue(c, 5), want[c]) << c;
    EXPECT_FLOAT_EQ(m.GetValue(8, 5), 1.5f);
    EXPECT_FLOAT_EQ(m.GetValue(9, 5), -2.0f);
    EXPECT_FLOAT_EQ(m.GetValue(10, 5), 4.0f);
    EXPECT_FLOAT_EQ(m.GetValue(11, 5), 0.25f);
    // 6 modulo 3 is 0, a key that was never written and so still has its neutral alpha factor.
    EXPECT_FLOAT_EQ(m.GetValue(11, 6), 1.0f) << "frame 6: value key 0";
    EXPECT_EQ(m.GetTexture(5), 6);
    EXPECT_EQ(m.GetTexture(4), -1);
    // A count of zero or less removes the keys, and the tracks go back to their neutral values.
    m.AllocValueKeys(0);
    m.AllocTextureKeys(-3);
    EXPECT_EQ(m.GetValueKeyCount(), 0);
    EXPECT_EQ(m.GetTextureKeyCount(), 0);
    EXPECT_FLOAT_EQ(m.GetValue(11, 5), 1.0f);
}

class MaterialAnimationTest : public ModelDrawTest {
protected:
    // A material animation on material 0 of the instance; frame f takes value key f mod
    // (count) and texture key f mod (count).
    QX_CMaterialMotion* Animate(int32_t instance)
    {
        // Creates an empty animation in the motion manager and names it in the instance's
        // material. The manager owns it; the test fills in the keys through the pointer returned.
        QX_CMaterialMotionFactory f;
        int32_t motion = -1;
        EXPECT_EQ(MotionManager::GetInstance()->AddItem(&f, &motion), 1);
        Instance(instance)->GetMaterial(0)->words[0] = motion;
        return static_cast<QX_CMaterialMotion*>(MotionManager::GetInstance()->GetItem(motion));
    }
    // Runs one request and answers its node, or null if the layer does not hold exactly one. A
    // culled mesh therefore shows up as null. The request's layer is overwritten.
    const QX_CRenderStreamNode* DrawOne(DrawModelRequest& q)
    {
        q.layer = 40;
        EXPECT_EQ(DrawModel(q), 1);
        ExecuteQueued();
        const std::vector<QX_CRenderStreamNode*> nodes = LayerNodes(40);
        return nodes.size() == 1 ? nodes[0] : nullptr;
    }
};

TEST_F(MaterialAnimationTest, TranslationAlphaFactorAndTextureOfTheAnimationReachTheNode)
{
    MuaModel m = SquareModel();
    MuaStage second;
    second.kind = 2;
    second.texture = "second";
    m.materials[0].stages.push_back(second);
    const int32_t model = AddModel(m);
    // Different handles for the two stages, so the node shows which stage each texture came from.
    Model(model)->SetTextureHandle(0, 11);
    Model(model)->SetTextureHandle(1, 12);
    const int32_t instance = AddInstance(model);
    QX_CMaterialMotion* anim = Animate(instance);
    anim->AllocValueKeys(2);
    const float v1[4] = {0.5f, -2.0f, 4.0f, 0.5f};
    // Key 0 is left as allocated and so changes nothing; key 1 moves the mesh by (0.5, -2, 4) and
    // halves its alpha.
    std::memcpy(anim->GetValueKey(1), v1, sizeof v1);
    anim->AllocTextureKeys(2);
    *anim->GetTextureKey(1) = 7;

    struct Case {
        uint32_t frame;
        float x, y, z;
        uint32_t colour;
        int32_t textures[2];
        const char* what;
    } cases[] = {
        {0, 3, 0, 0, 0xFFFFFFFFu, {11, 12}, "neutral keys: the model's own place, colour and textures"},
        // 255 x (255 / 255 x 0.5) = 127.5, truncated to 127.
        {1, 3.5f, -2, 4, 0x7FFFFFFFu, {7, 7}, "moved after the world matrix, alpha halved, texture 7"},
    };
    for (const Case& c : cases) {
        DrawModelRequest q;
        q.model = &model;
        q.instance = &instance;
        q.position[0] = 3;
        q.frame = c.frame;
        const uint32_t white = 0xFFFFFFFFu;
        q.overrideCount = 1;
        q.overrides = &white;
        const QX_CRenderStreamNode* n = DrawOne(q);
        ASSERT_NE(n, nullptr) << c.what;
        // The animation's offset is added to the position in the request: 3 + 0.5 = 3.5 for frame
        // 1.
        EXPECT_FLOAT_EQ(n->world[12], c.x) << c.what;
        EXPECT_FLOAT_EQ(n->world[13], c.y) << c.what;
        EXPECT_FLOAT_EQ(n->world[14], c.z) << c.what;
        EXPECT_FLOAT_EQ(n->world[0], 1.0f) << c.what;
        EXPECT_EQ(n->extraColours[0], c.colour) << c.what;
        ASSERT_EQ(n->bindingCount, 2) << c.what;
        // A texture key of -1 keeps the model's own texture for each stage; any other value takes
        // the place of both, the second stage included.
        EXPECT_EQ(n->bindings[0].texture, c.textures[0]) << c.what;
        EXPECT_EQ(n->bindings[1].texture, c.textures[1]) << c.what;
    }
}

TEST_F(MaterialAnimationTest, TheTranslatedMeshIsCulledWhereItEndsUp)
{
    const int32_t model = AddModel(SquareModel());
    const int32_t instance = AddInstance(model);
    QX_CMaterialMotion* anim = Animate(instance);
    anim->AllocValueKeys(2);
    // Element 2 is the offset in z: -30 + 30 brings the mesh to the origin. Culling before the
    // offset is applied would drop it in both frames.
    anim->GetValueKey(1)[2] = 30.0f;
    DrawModelRequest q;
    q.model = &model;
    q.instance = &instance;
    q.position[2] = -30;   // behind the camera at z = -10
    q.frame = 0;
    EXPECT_EQ(DrawOne(q), nullptr) << "key 0 leaves the mesh behind the camera";
    q.frame = 1;   // key 1 brings it to z = 0, in front of the camera
    const QX_CRenderStreamNode* n = DrawOne(q);
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->world[14], 0.0f);
}

TEST_F(MaterialAnimationTest, StageKeysScrollAndScaleTheirTextureCoordinates)
{
    MuaModel m = SquareModel();
    Key k0, k1;
    // The first two values of a key shift the coordinates and the last two scale them, so the
    // resting key is (0, 0, 1, 1).
    k0.v[2] = k0.v[3] = 1.0f;
    k1.v[0] = 0.5f;
    k1.v[1] = 0.25f;
    k1.v[2] = 2.0f;
    k1.v[3] = 3.0f;
    k1.frame = 10;
    m.materials[0].stages[0].keys = {k0, k1};
    MuaStage still;
    still.kind = 2;
    still.texture = "still";
    m.materials[0].stages.push_back(still);
    const int32_t model = AddModel(m);
    const int32_t instance = AddInstance(model);
    struct Case {
        uint32_t frame;
        // Frame 12 wraps at the last key's frame, 10, and becomes 2, a fifth of the way: 0.5 x 0.2
        // = 0.1, 0.25 x 0.2 = 0.05, 1 + 1 x 0.2 = 1.2 and 1 + 2 x 0.2 = 1.4.
        float uv[4];
    } cases[] = {
        {0, {0, 0, 1, 1}},
        {5, {0.25f, 0.125f, 1.5f, 2.0f}},        // half way between the keys
        {12, {0.1f, 0.05f, 1.2f, 1.4f}},         // wraps to frame 2
    };
    for (const Case& c : cases) {
        DrawModelRequest q;
        q.model = &model;
        q.instance = &instance;
        q.frame = c.frame;
        const QX_CRenderStreamNode* n = DrawOne(q);
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(n->bindingCount, 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(n->bindings[0].uv[i], c.uv[i]) << "frame " << c.frame << " value " << i;
            EXPECT_FLOAT_EQ(n->bindings[1].uv[i], i < 2 ? 0.0f : 1.0f) << "a stage without keys";
        }
    }
}

TEST_F(ModelDrawTest, TheSubMeshBoneBindingChoosesThePaletteNodes)
{
    // A chain of three nodes: their world offsets are (1, 0, 0), (1, 2, 0) and (1, 2, 3).
    const std::vector<pm::Matrix> pose = {pm::Translation(1, 0, 0), pm::Translation(0, 2, 0),
                                          pm::Translation(0, 0, 3)};
    // One shader for the three calls below. Their order matters: the last one checks entries that
    // the earlier ones left behind.
    PaletteShader shader;
    // Builds a new model and instance for each variant, but in the same pose, so differences in
    // the palette come from the binding alone.
    auto skin = [&](const MuaModel& m) {
        const int32_t model = AddModel(m);
        const int32_t instance = AddInstance(model);
        Pose(instance, pose);
        QX_CRenderStreamNode node;
        node.request = instance;
        node.modelWord2 = 0;
        // The node names its sub-mesh by its number in the whole model and not by its index in the
        // mesh, hence the conversion.
        node.modelWord3 = uint32_t(Model(model)->GetSubMeshNumber(0, 0));
        QXDX_CModelDrawer::GetInstance()->SetSkinning(*renderer, node, shader);
    };

    skin(SquareModel(3));
    ASSERT_EQ(shader.palette.size(), 3u * 16) << "no binding: the group's nodes in order";
    EXPECT_EQ(shader.Offset(1), (std::array<float, 3>{1, 2, 0}));

    MuaModel bound = SquareModel(3);
    // Entry k names the node that bone k follows, and tail says how many entries count: bone 0
    // takes node 2 at (1, 2, 3), bone 1 takes node 0 at (1, 0, 0).
    bound.meshes[0].subMeshes[0].entries = {2, 0};
    bound.meshes[0].subMeshes[0].tail = 2;
    skin(bound);
    ASSERT_EQ(shader.palette.size(), 2u * 16) << "the binding gives the bone count";
    EXPECT_EQ(shader.Offset(0), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(shader.Offset(1), (std::array<float, 3>{1, 0, 0}));

    // Bones without a node (none, or one outside the group) keep the entry they had: bone 1
    // still holds node 0's matrix from the last palette, bone 2 node 2's from the one before.
    bound.meshes[0].subMeshes[0].entries = {1, -1, 5};
    bound.meshes[0].subMeshes[0].tail = 3;
    skin(bound);
    ASSERT_EQ(shader.palette.size(), 3u * 16);
    EXPECT_EQ(shader.Offset(0), (std::array<float, 3>{1, 2, 0}));
    EXPECT_EQ(shader.Offset(1), (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(shader.Offset(2), (std::array<float, 3>{1, 2, 3}));
}

TEST_F(ModelDrawTest, ABindingOfSixtyOneBonesStopsWithTheBoneMessage)
{
    MuaModel m = SquareModel(2);
    // The limit applies to the binding's length: the skeleton has just two nodes, and the 61
    // entries name the same one.
    m.meshes[0].subMeshes[0].entries.assign(61, 1);
    m.meshes[0].subMeshes[0].tail = 61;
    const int32_t model = AddModel(m);
    const int32_t instance = AddInstance(model);
    QX_CRenderStreamNode node;
    node.request = instance;
    node.modelWord2 = 0;
    node.modelWord3 = 0;
    PaletteShader shader;
    QXDX_CModelDrawer::GetInstance()->SetSkinning(*renderer, node, shader);
    // The palette is not handed over in part: the shader's matrix array method was not reached.
    EXPECT_TRUE(shader.palette.empty());
    std::ifstream in("assert.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("3DObject Bone Num Over - Max 60 Bone"), std::string::npos) << text.str();
}

// ---- on the OpenGL device ---------------------------------------------------------------

class ModelScreenshotTest : public ModelDrawFixture {
protected:
    // Without a graphics context the start fails, and the reason it gave is passed to the macro.
    void SetUp() override
    {
        std::string why;
        if (!StartWith(gpu::Backend::OpenGL, &why))
            FL_NO_GL_CONTEXT(why);
    }

    // Which pixels of the target the posed square covers, from its vertices skinned and
    // projected on the CPU: 1 inside, 0 outside, 2 within 1.5 pixels of an edge (either).
    std::vector<uint8_t> ExpectedCoverage(const std::vector<pm::Matrix>& pose)
    {
        // The corners and their bones in the order of the vertices in SquareModel.
        const float xs[4] = {-1, 1, -1, 1}, ys[4] = {-1, -1, 1, 1};
        const int bone[4] = {0, 0, 1, 1};
        const float w = float(renderer->GetTargetWidth()), h = float(renderer->GetTargetHeight());
        float sx[4], sy[4];
        for (int i = 0; i < 4; ++i) {
            // The pose matrix is used as it is, without the one of the bone above. That agrees
            // with the drawn palette because the poses tested leave bone 0 at identity.
            const pm::Matrix& b = pose[size_t(bone[i])];
            const float* bm = b.data();
            // A row vector times the matrix. The square lies at z = 0, so the third row drops out.
            const float p[3] = {xs[i] * bm[0] + ys[i] * bm[4] + bm[12], xs[i] * bm[1] + ys[i] * bm[5] + bm[13],
                                xs[i] * bm[2] + ys[i] * bm[6] + bm[14]};
            ScreenPoint(p, &sx[i], &sy[i]);
        }
        const int tris[2][3] = {{0, 2, 1}, {1, 2, 3}};
        std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
        for (uint32_t y = 0; y < uint32_t(h); ++y)
            for (uint32_t x = 0; x < uint32_t(w); ++x) {
                // A pixel is judged at its centre, where the device takes its sample too.
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                bool inside = false, near = false;
                for (const auto& t : tris) {
                    float d[3];
                    for (int e = 0; e < 3; ++e) {
                        const int a = t[e], b = t[(e + 1) % 3];
                        const float ex = sx[b] - sx[a], ey = sy[b] - sy[a];
                        // The signed distance from the pixel to the line through the edge, in
                        // pixels; the sign tells the side. For an edge from (0, 0) to (4, 0) and
                        // the point (1, 2) it is 4 x 2 / 4 = 2.
                        d[e] = (ex * (py - sy[a]) - ey * (px - sx[a])) / std::sqrt(ex * ex + ey * ey);
                    }
                    // A point is inside when the three distances agree in sign. Both signs are
                    // accepted, so the winding on the screen does not matter.
                    const bool allPos = d[0] >= 0 && d[1] >= 0 && d[2] >= 0;
                    const bool allNeg = d[0] <= 0 && d[1] <= 0 && d[2] <= 0;
                    if (allPos || allNeg)
                        inside = true;
                    // The distance is to the endless line and not to the edge itself, so pixels
                    // along its extension and along the shared diagonal are left open too. That
                    // costs some coverage but cannot cause a false error.
                    for (float v : d)
                        if (std::fabs(v) < 1.5f)
                            near = true;
                }
                out[size_t(y) * size_t(w) + x] = near ? 2 : (inside ? 1 : 0);
            }
        return out;
    }

    // Draws one frame in the given pose and compares the target with the coverage worked out on
    // the CPU. It can be called again with another pose, because it sets the pose and queues the
    // command itself.
    void DrawPosed(int32_t model, int32_t instance, const std::vector<pm::Matrix>& pose)
    {
        Pose(instance, pose);
        DrawModelRequest q;
        q.model = &model;
        q.instance = &instance;
        q.layer = 40;
        // A white colour and a white texture make the lit pixels pure white, so a pixel can be
        // compared exactly.
        const uint32_t white = 0xFFFFFFFFu;
        q.overrideCount = 1;
        q.overrides = &white;
        ASSERT_EQ(DrawModel(q), 1);
        RunFrame();
        gpu::Image shot;
        ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));
        const std::vector<uint8_t> want = ExpectedCoverage(pose);
        uint32_t covered = 0, wrong = 0;
        for (uint32_t y = 0; y < shot.height; ++y)
            for (uint32_t x = 0; x < shot.width; ++x) {
                const uint8_t e = want[size_t(y) * shot.width + x];
                if (e == 2)
                    continue;
                // Alpha is masked off: only the colour decides between the white square and the
                // black background.
                const bool lit = (shot.Pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
                const bool dark = (shot.Pixel(x, y) & 0xFFFFFFu) == 0;
                covered += e == 1 ? 1u : 0u;
                if ((e == 1 && !lit) || (e == 0 && !dark))
                    ++wrong;
            }
        // Guards the check below: if the square were projected off the target, nearly nothing
        // would be compared and no pixel could be wrong.
        EXPECT_GT(covered, 1000u);
        EXPECT_EQ(wrong, 0u);
    }
};

TEST_F(ModelScreenshotTest, ASkinnedSquareInTwoPoses)
{
    const int32_t model = AddModel(SquareModel());
    auto* white = new MemoryImage(4, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white->SetArgb(x, y, 0xFFFFFFFFu);
    // The texture is the same white everywhere, so the result does not depend on the texture
    // coordinates or the filter.
    Model(model)->SetTextureHandle(0, AddStaticList(white));
    const int32_t instance = AddInstance(model);
    // The rest pose comes first, so the undeformed square is known to be drawn right before a bone
    // is moved.
    DrawPosed(model, instance, {pm::Identity(), pm::Identity()});
    // The upper edge moves right and up: the square leans into a parallelogram.
    DrawPosed(model, instance, {pm::Identity(), pm::Translation(1.5f, 0.5f, 0)});
}

} // namespace
