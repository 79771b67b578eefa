#include "TZSrc/Adv/AdvUIResourceLoader.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvUIManager.h"

namespace Scene::Adv {

bool AdvUIResourceLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    if (m_kind == kKindStaffroll) {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const auto* text = reinterpret_cast<const char*>(buffers.GetBuffer(uint32_t(m_file.heapId)));
        const int32_t size = buffers.GetSize(uint32_t(m_file.heapId));
        // The file is handed over with its loaded size: nothing looks for a NUL it may not have.
        if (AdvUIManager* ui = AdvSceneReference::GetInstance().uiManager)
            ui->StartStaffroll(text, size_t(size > 0 ? size : 0));
    } else {
        ReportContinueError("未対応のUIリソースが読み込まれています。ResourceType[%d]", m_kind);
    }
    return true;
}

} // namespace Scene::Adv
