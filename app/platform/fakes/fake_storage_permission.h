#pragma once

#include "platform/storage_permission.h"

// Storage permission for tests: answers `granted` and counts the requests.
class FakeStoragePermission : public StoragePermission {
public:
    bool request() override {
        ++requests;
        return granted;
    }

    bool granted = true;
    int requests = 0;
};
