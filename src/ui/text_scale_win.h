#pragma once
// Where Windows keeps the "make text bigger" setting of the current user.
#include "ui/text_scale.h"

namespace norvak {

// The setting now (100 when it was never set, or where Windows has none).
int SystemTextScale();

}  // namespace norvak
