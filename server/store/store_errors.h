#pragma once

#include <stdexcept>

namespace fulvane::store {

// The database stayed locked by other writers for longer than the store is
// willing to wait. Nothing was changed; the same request can succeed a
// moment later, so the server answers 503 with Retry-After.
class StoreBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write broke a uniqueness rule of the schema: a row with the same key
// appeared between a handler's check and its write. The server answers 409.
class StoreConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fulvane::store
