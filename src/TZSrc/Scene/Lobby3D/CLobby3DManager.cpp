/*
 * Ties the 3D lobby together: it fills the stage and the avatars from packs in the file buffers,
 * then updates and draws them each frame. The singleton manager is the shared hub, through which
 * the camera reads avatar 0 and the debug mode, and the debug mode reaches the camera and the
 * stage's objects. Within a frame the debug mode runs first, so its key counts and state are fresh
 * for the camera and the avatars that read them afterwards. Setup has to run before there is
 * anything to see, and Release drops the stage and avatars again.
 */
#include "TZSrc/Scene/Lobby3D/CLobby3DManager.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Debug/GAME_CDebugBase.h"
#include "TZSrc/Scene/Lobby3D/SCENE_CLobby3D.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kNearPlane = 3.0f;
// The lobby is seen from up to 4500 units away and spans 4000 units: the engine camera's
// default far plane (1000) would cut it all away.
constexpr float kFarPlane = 10000.0f;
constexpr float kOneDegree = 0.017453292f;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
// The lobby's debug lines name rows 35 and on of a finer print grid than the debug text
// output's (whose rows end at 32): they are drawn 30 rows up.
constexpr int32_t kFirstPrintRow = 35 - 30;
constexpr int32_t kMarkerColumn = 50, kEntryColumn = 60;

// File-buffer slots of the lobby's packs: 64 model packs from the scene's first, each with its
// images 65 slots on.
constexpr int32_t kStageSlot = SCENE_CLobby3D::kStageSlot, kStageImageSlot = SCENE_CLobby3D::kStageImageSlot;
constexpr int32_t kFirstAvatarSlot = SCENE_CLobby3D::kAvatarSlot, kLastAvatarSlot = kFirstAvatarSlot + 63;
constexpr int32_t kAvatarImageOffset = SCENE_CLobby3D::kAvatarImageSlot - SCENE_CLobby3D::kAvatarSlot;

// Scales v to length 1 in place. A zero vector is left as it is, which avoids dividing by zero.
void Normalise(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f)
        return;
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

// Formats up to three doubles and draws them at a row counted from the first debug row. Formats
// with fewer conversions are fine, since snprintf ignores surplus arguments; text beyond 127
// characters is cut.
void Print(int32_t column, int32_t row, uint32_t colour, const char* format, double a = 0, double b = 0,
           double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    DebugTextOut(column, kFirstPrintRow + row, colour, text);
}

// A file buffer opened as a package; false when the slot is empty or holds no package.
bool OpenSlot(int32_t slot, QX_CPackage* out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // An empty slot is skipped silently, while a buffer that does not open as a package is
    // reported with its reason.
    const uint8_t* data = buffers.GetBuffer(uint32_t(slot));
    if (!data)
        return false;
    std::string why;
    if (out->Open(data, size_t(buffers.GetSize(uint32_t(slot))), buffers.DescribeSource(uint32_t(slot)).c_str(),
                  &why))
        return true;
    std::fprintf(stderr, "lobby3d: %s refused (%s): left out\n", buffers.DescribeSource(uint32_t(slot)).c_str(),
                 why.c_str());
    return false;
}

} // namespace

// ---- the camera ----

void CLobby3DCamera::Apply() const
{
    QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(QXDX_CRenderer::GetInstance()->GetCamera(0));
    if (!camera)
        return;
    for (int i = 0; i < 3; ++i) {
        camera->eye[i] = eye[i];
        camera->target[i] = target[i];
        camera->up[i] = up[i];
    }
    camera->aspect = aspect;
    camera->nearZ = kNearPlane;
    camera->farZ = kFarPlane;
    // Degrees to radians: 45 becomes 45 * 6.2831855 / 360, about 0.785.
    camera->fovY = fieldOfView * 6.2831855f / 360.0f;
}

void CLobby3DCamera::SetupStartView()
{
    eye[0] = 0.0f, eye[1] = 350.0f, eye[2] = -4500.0f;
    // The target lies just one unit ahead of the eye: it gives only the direction of view, and the
    // other camera modes set it the same way.
    target[0] = 0.0f, target[1] = 350.0f, target[2] = -4499.0f;
    up[0] = 0.0f, up[1] = 1.0f, up[2] = 0.0f;
    aspect = 1.7777778f;
    fieldOfView = 45.0f;
    Apply();
}

// Rebuilds eye, target and up from avatar 0 but leaves fieldOfView alone, so a zoom made with the
// free camera stays after it is left, until SetupStartView sets 45 again.
void CLobby3DCamera::UpdateFollow()
{
    CLobby3DManager* manager = CLobby3DManager::GetInstance();
    // The free camera builds up its moves from frame to frame: the follow view waits while
    // it is on.
    if (manager->debug.state == CLobby3DDebug::kFreeCamera || !manager->avatars)
        return;
    const float* p = manager->avatars->GetFirstAvatar()->position;
    eye[0] = p[0], eye[1] = p[1] + 350.0f, eye[2] = p[2] - 1500.0f;
    target[0] = eye[0], target[1] = eye[1], target[2] = eye[2] + 1.0f;
    up[0] = 0.0f, up[1] = 1.0f, up[2] = 0.0f;
    Apply();
}

void CLobby3DCamera::UpdateFreeCamera()
{
    const CLobby3DDebug& keys = CLobby3DManager::GetInstance()->debug;
    using K = CLobby3DDebug;
    // The direction of view is not stored; it is recovered each frame from eye and target, which
    // the end of this method writes one unit apart.
    float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(f);
    // Builds an up vector at right angles to f by tilting the vertical. For f = (0, 0.6, 0.8), h
    // is 0.8, k is 0.75 and u is (0, 0.8, -0.6), whose dot product with f is 0.48 - 0.48 = 0.
    const float h = std::sqrt(f[0] * f[0] + f[2] * f[2]);
    const float k = h == 0.0f ? 0.0f : f[1] / h;
    float u[3] = {-k * f[0], h, -k * f[2]};
    Normalise(u);
    // The cross product f x u points to the viewer's left: for f = (0, 0, 1) and u = (0, 1, 0) it
    // is (-1, 0, 0). That is why A moves along +r and D along -r.
    float r[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
    Normalise(r);
    const float speed = keys.IsKeyHeld(K::kKeySpace) ? 100.0f : 10.0f;
    auto move = [&](const float axis[3], float amount) {
        for (int i = 0; i < 3; ++i)
            eye[i] += amount * axis[i];
    };
    // In each pair of opposite keys the first one tested wins when both are held. Different pairs
    // add up, so W and A together move diagonally.
    if (keys.IsKeyHeld(K::kKeyR))
        move(u, speed);
    else if (keys.IsKeyHeld(K::kKeyF))
        move(u, -speed);
    if (keys.IsKeyHeld(K::kKeyW))
        move(f, speed);
    else if (keys.IsKeyHeld(K::kKeyS))
        move(f, -speed);
    if (keys.IsKeyHeld(K::kKeyA))
        move(r, speed);
    else if (keys.IsKeyHeld(K::kKeyD))
        move(r, -speed);
    // The turns change f only after the moves, so a move in this frame still follows the old
    // direction. u and r are not turned with it; they are rebuilt from the new f in the next
    // frame.
    if (keys.IsKeyHeld(K::kKeyUp))
        RotateVectorAboutAxis(f, f, r, -kOneDegree);
    else if (keys.IsKeyHeld(K::kKeyDown))
        RotateVectorAboutAxis(f, f, r, kOneDegree);
    if (keys.IsKeyHeld(K::kKeyLeft))
        RotateVectorAboutAxis(f, f, u, kOneDegree);
    else if (keys.IsKeyHeld(K::kKeyRight))
        RotateVectorAboutAxis(f, f, u, -kOneDegree);
    for (int i = 0; i < 3; ++i) {
        target[i] = eye[i] + f[i];
        up[i] = u[i];
    }
    if (keys.IsKeyHeld(K::kKeyI))
        fieldOfView += 1.0f;
    else if (keys.IsKeyHeld(K::kKeyK))
        fieldOfView -= 1.0f;
    Apply();
    Print(0, 0, kGreen, "Pos(%lf,%lf,%lf)", eye[0], eye[1], eye[2]);
    Print(0, 1, kGreen, "LookAt(%lf,%lf,%lf)", target[0], target[1], target[2]);
    Print(0, 2, kGreen, "Up(%lf,%lf,%lf)", up[0], up[1], up[2]);
    Print(0, 3, kGreen, "Range(%lf)", fieldOfView);
}

// ---- the debug mode ----

void CLobby3DDebug::Reset() { *this = CLobby3DDebug(); }

// A count of 1 fires at once, then 31, 36, 41 and so on fire while the key stays down, as each
// leaves 1 when divided by 5. Counts 2 to 30 are the pause before the repeat.
bool CLobby3DDebug::IsKeyFiring(int32_t key) const
{
    if (key < 0 || key >= kKeyCount)
        return false;
    const int32_t n = keyFrames[key];
    return n == 1 || (n > 30 && n % 5 == 1);
}

// Counting starts only on a change from up to down. A key already held when Reset clears the
// counters therefore stays at 0 until it is let go and pressed again.
void CLobby3DDebug::CountKeys(const uint32_t current[4], const uint32_t previous[4])
{
    for (int32_t k = 0; k < kKeyCount; ++k) {
        // The bits are packed 32 to a word: key 95 is bit 31 of word 2, key 96 is bit 0 of word 3.
        // The 116 keys fit into the four words.
        const bool down = (current[k >> 5] >> (k & 31)) & 1u;
        const bool wasDown = (previous[k >> 5] >> (k & 31)) & 1u;
        if (keyFrames[k] == 0)
            keyFrames[k] = down && !wasDown ? 1 : 0;
        else
            keyFrames[k] = down ? keyFrames[k] + 1 : 0;
    }
}

void CLobby3DDebug::Update()
{
    uint32_t current[4] = {}, previous[4] = {};
    // Without a keyboard of this class both bit sets stay zero, so CountKeys brings every counter
    // back to 0 and no key seems stuck.
    if (const auto* keyboard = dynamic_cast<const QXDX_CInputKeyBoard*>(QX_CInputManager::GetInstance().keyboard))
        for (int32_t k = 0; k < kKeyCount; ++k) {
            current[k >> 5] |= uint32_t(keyboard->IsKeyBitSet(k)) << (k & 31);
            previous[k >> 5] |= uint32_t(keyboard->WasKeyBitSet(k)) << (k & 31);
        }
    CountKeys(current, previous);
    RunState();
}

// Runs one state per call. A state change takes effect on the next call, when the key's count has
// moved past 1, so a single press of Escape goes back only one level.
void CLobby3DDebug::RunState()
{
    static const char* const kMenuRows[2] = {"Camera", "Object"};
    switch (state) {
    case kOff:
        if (IsKeyPressed(kKeyEscape))
            state = kMenu;
        break;
    case kMenu:
        if (IsKeyPressed(kKeyEscape)) {
            state = kOff;
            break;
        }
        // The index moves only when the key fires, and it wraps: Up from row 0 goes to row 1, Down
        // from row 1 to row 0.
        if (IsKeyFiring(kKeyUp) && --menuIndex < 0)
            menuIndex = 1;
        if (IsKeyFiring(kKeyDown) && ++menuIndex > 1)
            menuIndex = 0;
        if (IsKeyPressed(kKeyEnter))
            state = menuIndex == 0 ? kFreeCamera : kObjectEditor;
        for (int32_t i = 0; i < 2; ++i) {
            if (i == menuIndex)
                Print(kMarkerColumn, i, kRed, "->");
            DebugTextOut(kEntryColumn, kFirstPrintRow + i, i == menuIndex ? kRed : kWhite, kMenuRows[i]);
        }
        break;
    case kFreeCamera:
        if (IsKeyPressed(kKeyEscape))
            state = kMenu;
        // Also runs in the frame Escape is pressed, but state is already kMenu by then, so
        // UpdateFollow puts the follow view back later in the same frame.
        CLobby3DManager::GetInstance()->camera.UpdateFreeCamera();
        break;
    case kObjectEditor: UpdateObjectEditor(); break;
    default: break;
    }
}

void CLobby3DDebug::UpdateObjectEditor()
{
    if (IsKeyPressed(kKeyEscape))
        state = kMenu;
    CLobby3DStage* stage = CLobby3DManager::GetInstance()->stage.get();
    const int32_t n = stage ? stage->GetObjectCount() : 0;
    // The index outlives a change in the number of objects, so it is brought back into range
    // before use. With no objects it stays 0, object is null and just the attribute labels are
    // drawn.
    if (objectIndex >= n)
        objectIndex = 0;
    if (IsKeyFiring(kKeyUp) && --objectIndex < 0)
        objectIndex = n > 0 ? n - 1 : 0;
    if (IsKeyFiring(kKeyDown) && ++objectIndex >= n)
        objectIndex = 0;
    if (IsKeyFiring(kKeyLeft) && --attribute < 0)
        attribute = 2;
    if (IsKeyFiring(kKeyRight) && ++attribute > 2)
        attribute = 0;
    CLobby3DObject* object = n > 0 ? stage->GetObject(objectIndex) : nullptr;
    if (object) {
        // Points straight into the stage's object, so a change shows the next time the object is
        // drawn. Rotation is edited in degrees; Draw converts it.
        float* vector = attribute == 0 ? object->position : attribute == 1 ? object->rotation : object->scale;
        const bool fast = IsKeyHeld(kKeySpace);
        const float step = attribute == 2 ? 0.1f : fast ? 10.0f : 1.0f;
        // Space means a tenfold step for position and rotation, but for scale it keeps the step of
        // 0.1 and changes the three axes together, which preserves the proportions.
        if (attribute == 2 && fast) {
            float change = 0.0f;
            if (IsKeyFiring(kKeyA) || IsKeyFiring(kKeyW) || IsKeyFiring(kKeyR))
                change = step;
            else if (IsKeyFiring(kKeyD) || IsKeyFiring(kKeyS) || IsKeyFiring(kKeyF))
                change = -step;
            for (int i = 0; i < 3; ++i)
                vector[i] += change;
        } else {
            // A and D change x, W and S change y, R and F change z; the first key of each pair
            // adds.
            const int32_t plus[3] = {kKeyA, kKeyW, kKeyR}, minus[3] = {kKeyD, kKeyS, kKeyF};
            for (int i = 0; i < 3; ++i) {
                if (IsKeyFiring(plus[i]))
                    vector[i] += step;
                else if (IsKeyFiring(minus[i]))
                    vector[i] -= step;
            }
        }
    }
    static const char* const kAttributes[3] = {"POS", "ROT", "SCALE"};
    for (int32_t a = 0; a < 3; ++a) {
        char label[16];
        // Brackets and blanks take the same width, so the labels do not shift when the selection
        // moves.
        std::snprintf(label, sizeof label, a == attribute ? "<%s>" : " %s ", kAttributes[a]);
        DebugTextOut(10 * a, kFirstPrintRow, a == attribute ? kRed : kWhite, label);
        if (!object)
            continue;
        const float* v = a == 0 ? object->position : a == 1 ? object->rotation : object->scale;
        Print(0, 1 + a, kWhite, "x:%lf", v[0]);
        Print(16, 1 + a, kWhite, "y:%lf", v[1]);
        Print(32, 1 + a, kWhite, "z:%lf", v[2]);
    }
    for (int32_t i = 0; i < n; ++i) {
        if (i == objectIndex)
            Print(kMarkerColumn, i, kRed, "->");
        char entry[32];
        std::snprintf(entry, sizeof entry, "Object%d", int(i));
        DebugTextOut(kEntryColumn, kFirstPrintRow + i, i == objectIndex ? kRed : kWhite, entry);
    }
}

// ---- the manager ----

CLobby3DManager* CLobby3DManager::GetInstance()
{
    static CLobby3DManager manager;
    return &manager;
}

// Stage and avatars are loaded only when absent, so a second call without Release keeps them and
// merely resets the debug mode and the view.
void CLobby3DManager::Setup()
{
    if (!stage) {
        stage = std::make_unique<CLobby3DStage>();
        QX_CPackage pack, images;
        if (OpenSlot(kStageSlot, &pack)) {
            // Images are optional: without them the models are still loaded, with a null image
            // pack.
            const bool haveImages = OpenSlot(kStageImageSlot, &images);
            stage->LoadStage(&pack, haveImages ? &images : nullptr);
        }
    }
    if (!avatars) {
        avatars = std::make_unique<CLobby3DAvatarManager>();
        for (int32_t slot = kFirstAvatarSlot; slot <= kLastAvatarSlot; ++slot) {
            QX_CPackage pack, images;
            if (!OpenSlot(slot, &pack))
                continue;
            const bool haveImages = OpenSlot(slot + kAvatarImageOffset, &images);
            avatars->LoadModelSet(&pack, haveImages ? &images : nullptr);
        }
        // Comes after the last pack, because the avatars look up their models, motions and
        // textures by name among what was loaded.
        avatars->SpawnAvatars();
    }
    // The geometry the loads wrote stays for the whole visit.
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    debug.Reset();
    camera.SetupStartView();
}

// The null pointers make Update and Draw skip both parts and let the next Setup load them again.
// Camera and debug mode are plain members and keep their values until then.
void CLobby3DManager::Release()
{
    stage.reset();
    avatars.reset();
}

void CLobby3DManager::Update()
{
    debug.Update();
    // Reads avatar 0 before the avatars move below, so the view trails its position by one frame.
    camera.UpdateFollow();
    if (stage)
        stage->Update();
    if (avatars)
        avatars->UpdateAll();
}

void CLobby3DManager::Draw()
{
    if (stage)
        stage->Draw();
    if (avatars)
        avatars->DrawAll();
}
