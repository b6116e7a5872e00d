#pragma once

// The platform's permission to write the user's files. A desktop grants it
// (its documents folder belongs to the user); tests fake a refusal.
class StoragePermission {
public:
    virtual ~StoragePermission() = default;
    virtual bool request() = 0;
};

class DesktopStoragePermission : public StoragePermission {
public:
    bool request() override { return true; }
};
