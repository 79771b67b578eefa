#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {
SurvivalContext* g_context = nullptr;
}

SurvivalContext* GetSurvivalContext() { return g_context; }
void SetSurvivalContext(SurvivalContext* context) { g_context = context; }
int32_t GetSelectedSurvivalCourse() { return g_context != nullptr ? g_context->GetCourseNumber() : 0; }
