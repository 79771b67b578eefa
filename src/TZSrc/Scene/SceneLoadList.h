#pragma once
// The files a scene reads before it starts, and their take-back when it goes. A scene holds
// one list (a second one for reads it does not wait for), queues its files in Load, polls
// the list in WaitLoad and calls ReleaseScene in its destructor:
//
//   void SCENE_CX::Load()     { ...; m_loads.QueueSceneArchives("x", "x", kObjectSlot, kImageSlot);
//                                    m_loads.Queue("sound/BGM/bgm001.pac", kMusicSlot); NextPhase(); }
//   void SCENE_CX::WaitLoad() { if (m_loads.Poll()) NextPhase(); }
//   SCENE_CX::~SCENE_CX()     { GetXWork().Release(); m_loads.ReleaseScene(); }
//
// A file that cannot be queued (missing or empty, no slot, the ring full) sets the file
// request ring's error word to 1 (open error): the scene's next load guard hands it to the
// scene controller's return sequence. A list destroyed with loads still queued takes them
// back too, but only ReleaseScene puts the take-back before the scene's resources go.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/SceneArchives.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SceneLoadList {
public:
    SceneLoadList();
    ~SceneLoadList();
    SceneLoadList(const SceneLoadList&) = delete;
    SceneLoadList& operator=(const SceneLoadList&) = delete;

    // "data/<path>" into the file-buffer slot. False (with the open error set) when it
    // cannot be queued.
    bool Queue(const std::string& path, int32_t slot);
    // The scene's own archives, "ETC/<objects>_obj.pac" and "ETC/<images>_simg.pac", as one
    // loader that registers their script, layouts and images once read (with kRequired an
    // object archive without its layouts is broken content).
    bool QueueSceneArchives(const char* objects, const char* images, int32_t objectSlot, int32_t imageSlot,
                            SceneLayouts layouts = SceneLayouts::kOptional);
    // An image archive ("data/<path>": a language's or another scene's), its images
    // registered once read.
    bool QueueImageArchive(const std::string& path, int32_t slot);

    // One polling pass (WaitLoad, once a frame): builds what has arrived. True once nothing
    // is queued and the ring holds no error.
    bool Poll();
    // Whether anything is still queued.
    bool IsLoading() const;

    // Takes back every load still queued: its reads leave the ring (a read in flight is
    // waited for), so that none lands in a slot that is freed afterwards. The list is empty
    // and usable again.
    void TakeBack();
    // The destructor's release: TakeBack, then everything the scene made
    // (ReleaseSceneResources, which frees the file buffers that are not resident).
    void ReleaseScene();

    Scene::Common::ResourceManagement::ResourceLoadManager& Loads() { return *m_loads; }

private:
    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
};
