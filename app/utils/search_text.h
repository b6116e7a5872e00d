#pragma once

#include <QString>

// How every search of the app compares what is typed with names: without
// case and without accents, so "lopez" finds "López" and "LÓPEZ" finds
// "Lopez".
namespace SearchText {

// The text lower-cased with its accents and other combining marks dropped
// ("Núñez" gives "nunez"); blanks are kept as they are.
QString folded(const QString& text);

// Whether `text` holds `query`, both folded; an empty query is in any text.
bool contains(const QString& text, const QString& query);

} // namespace SearchText
