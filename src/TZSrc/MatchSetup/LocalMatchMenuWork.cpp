/*
 * Holds the single menu record, created on first use and shared by callers.
 */
#include "TZSrc/MatchSetup/LocalMatchMenuWork.h"

LocalMatchMenuWork& GetLocalMatchMenuWork()
{
    static LocalMatchMenuWork work;
    return work;
}
