/*
 * Gives the header's version constant through a function call.
 */
#include "app/client_version.h"

namespace norvak {

const char* ClientVersion() { return kClientVersion; }

}  // namespace norvak
