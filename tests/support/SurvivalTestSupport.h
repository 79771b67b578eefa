#pragma once
// What the survival run's table and registry tests share: an enemy placed by hand (no run
// registers it by itself) and the text of the fault a reader throws.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"

namespace survival_test {

// An enemy of a kind code at (x, z) with those hit points, not registered by itself while
// no run is installed in the hub.
class PlacedEnemy : public game_StageObjectEnemy {
public:
    PlacedEnemy(int32_t code, float x, float z = 0.0f, int32_t hp = 5)
    {
        m_kind = static_cast<uint8_t>(code);
        GetPosition()[0] = x;
        GetPosition()[2] = z;
        SetHitPoints(hp);
    }
};

// What the reader threw ("" when it read).
inline std::string ErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace survival_test
