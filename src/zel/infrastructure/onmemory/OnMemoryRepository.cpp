/*
 * Reports a broken store as a plain function outside the template, so all repository types share
 * one fixed text.
 */
#include "zel/infrastructure/onmemory/OnMemoryRepository.h"

#include "QXLib/System/QX_Report.h"

namespace zel::infrastructure::onmemory {

void ReportEntityWithoutId()
{
    ReportFatalError("%s\nFile : %s\nLine : %d\nFunc : %s\n%s\n\n", "entity.Verify()", "zel_infrastructure_onmemory",
                     32, "Store", "");
}

} // namespace zel::infrastructure::onmemory
