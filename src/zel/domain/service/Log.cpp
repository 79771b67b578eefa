/*
 * The message is dropped unread; Write stays virtual, so subclasses can replace it.
 */
#include "zel/domain/service/Log.h"

namespace zel::domain::service {

void Log::Write(std::u16string_view) {}

} // namespace zel::domain::service
