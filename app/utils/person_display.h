#pragma once

#include <QString>
#include <QtGlobal>

// How people's names and photos are shown on player and coach cards.
namespace PersonDisplay {

// Initials from the first two words, split at runs of white space; each
// initial is a whole user-perceived character (an emoji, an accented letter
// written with a combining mark). "?" for a blank name.
QString initialsOfWords(const QString& name);

// Initials from the first two parts of the name split at single spaces
// (empty parts dropped); each initial is the first UTF-16 unit. "?" for a
// blank name. The roster album and the coaching staff show these.
QString initialsOfSpaceSeparated(const QString& name);

enum class PhotoHost { Server, Media };

// A user photo as the server stores it (a file name, a path or a full
// address): none for blank or "Ninguna"; a full "http..." address unchanged;
// otherwise the last path segment in the users' upload folder on the host.
QString uploadedPhotoUrl(const QString& value, PhotoHost host);

// The album's photo rule: none for blank, "Ninguna" or "null"; a full
// address unchanged; otherwise Constants::fotoUrl of the last path segment
// with "?v=" + nowMs, so a replaced photo is fetched again.
QString versionedPhotoUrl(const QString& value, qint64 nowMs);

// A club logo from the roster's "fotEqu": none for blank, "null" or
// "default.png"; otherwise Constants::fotoEquipoUrl of the last path segment
// with "?v=" + nowMs.
QString versionedClubLogoUrl(const QString& fotEqu, qint64 nowMs);

// A telephone as it can be dialled: only its digits and "+" signs.
QString dialableNumber(const QString& phone);

} // namespace PersonDisplay
