#pragma once

#include "http/json.h"
#include "store/records.h"

namespace fulvane::handlers {

// The app's user record: exactly these sixteen keys, in this order.
http::Json userJson(const store::UserProfile& user);

} // namespace fulvane::handlers
