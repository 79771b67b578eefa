/*
 * Raises the two assertions of the owning pointer; each report hands the assertion its own static
 * `ignore` byte and is skipped altogether once that byte is non-zero.
 */
#include "QXLib/Online/QX_SmartPointer.h"

#include "QXLib/System/QX_Report.h"

namespace qx_detail {

void ReportResetToSameObject()
{
    static unsigned char ignore = 0;
    if (!ignore && QX_AssertFailed(0, "p == 0 || p != ptr", "reset", 98, "QXLib/Common/cmn_smartpointer", &ignore,
                                   "%s", ""))
        QX_DebugBreak();
}

void ReportEmptyDereference()
{
    static unsigned char ignore = 0;
    if (!ignore && QX_AssertFailed(0, "ptr != 0", "operator->", 110, "QXLib/Common/cmn_smartpointer", &ignore, "%s", ""))
        QX_DebugBreak();
}

} // namespace qx_detail
