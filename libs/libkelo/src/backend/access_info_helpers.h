// Log fields of a request's access block: the request id and the token's
// size, never the token.
#pragma once

#include "flog.h"

namespace common {
class AccessInfo;
}

flog::record& appendAccessInfoLogFields(flog::record& record, const common::AccessInfo& accessInfo);
