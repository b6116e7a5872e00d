#pragma once

#include "http/json.h"
#include "store/records.h"

namespace fulvane::store {
class Store;
}

namespace fulvane::handlers {

// The app's user record: exactly these sixteen keys, in this order. The age
// is counted to today on the clock of the user's club.
http::Json userJson(store::Store& store, const store::UserProfile& user);

} // namespace fulvane::handlers
