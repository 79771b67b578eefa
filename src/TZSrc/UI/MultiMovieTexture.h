#pragma once
// A movie texture of the UI's own that owns the engine's movie texture underneath: the
// first open that succeeds makes one engine movie texture list (factory kind 4 of the
// platform class generator, registered in the texture-list manager with one texture slot)
// and every later open reuses it with the new file.
//
// The engine list belongs to the texture-list manager, which a scene's resource release
// may empty at any time; so every operation first checks that the entry's handle still
// resolves to that same list, and answers a default instead of touching a list that went.
//
// The engine's slot names and what the UI calls them: Open, Play, Stop, Pause, Seek;
// CheckEnd (Update), Release (Close), IsReady (IsOpen), IsStopped, HasNewFrame (HasFrame).
#include <cstdint>
#include <map>
#include <string>

#include "QXLib/Movie/QX_CMovieTexture.h"

class QX_CTextureList;

namespace Scene::Common::UI {

// The engine movie texture behind a texture-list handle while `list` is still what the
// handle resolves to; null otherwise.
QX_CMovieTexture* ResolveMovieTexture(int32_t handle, const QX_CTextureList* list);
// A new movie texture list from the platform class generator (kind 4), registered in the
// texture-list manager with one texture slot. False (nothing registered) when there is no
// generator or factory, or the table is full.
bool CreateMovieTextureList(int32_t* handle, QX_CTextureList** list);
// The texture-coordinate scale of the list's current movie (video size / texture size);
// 1 x 1 when the list shows no movie.
void GetMovieTextureScale(QX_CTextureList* list, float* u, float* v);

class MultiMovieTexture : public QX_CMovieTexture {
public:
    struct Entry {
        int32_t handle = -1;
        QX_CTextureList* list = nullptr;   // owned by the texture-list manager
    };

    MultiMovieTexture();
    ~MultiMovieTexture() override;

    // Opens the file on the one engine texture (made by the first open); a failed first
    // open leaves no entry. Every other entry's movie is stopped.
    int Open(const char* file, float volume, float balance, char* error) override;
    int Play(int loop) override;
    int Stop() override;
    int Pause() override;
    int Seek(double seconds) override;
    // Every entry's end check; the current one's answer.
    int CheckEnd() override;
    // Stops the current movie; always 1.
    int Release() override;
    int IsReady() override;
    int IsStopped() override;
    int HasNewFrame() override;
    plat::gpu::BaseTexture* GetD3DTexture() override;

    // The handle of the current texture, -1 when none.
    int32_t GetCurrentHandle() const;
    QX_CTextureList* GetCurrentList() const;
    const std::map<std::string, Entry>& GetEntries() const { return m_entries; }

private:
    // The current entry's engine texture while it is still registered, else null.
    QX_CMovieTexture* Current() const;

    std::map<std::string, Entry> m_entries;
    const Entry* m_current = nullptr;
};

} // namespace Scene::Common::UI
