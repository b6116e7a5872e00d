#pragma once

#include <QString>

// Files the app itself has just written (downloads). The link launcher opens
// a file: link only for one of these, never a path that came from elsewhere.
namespace OwnFiles {

void remember(const QString& path);
bool contains(const QString& path);

} // namespace OwnFiles
