#pragma once
// The loader of the story UI's files: kind 1 is the staff roll file, handed once read to the
// running scene's story UI manager. Any other kind is a continue report; the loader still
// counts as built.
#include <cstdint>

#include "TZSrc/Scene/Resource/IResourceLoader.h"

namespace Scene::Adv {

class AdvUIResourceLoader : public Common::ResourceManagement::SimpleFileLoader {
public:
    static constexpr int32_t kKindStaffroll = 1;

    // False, changing nothing, until the file is read.
    bool Build() override;
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetKind() const { return m_kind; }

private:
    int32_t m_kind = 0;
};

} // namespace Scene::Adv
