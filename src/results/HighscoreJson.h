#pragma once

#include "results/HighscoreEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The text form of the highscore file: a JSON array of entry objects, keys named as the fields.
// Written and read directly (no JSON tree in between), since the file holds every result ever stored.
namespace HighscoreJson {

// Pretty-printed UTF-8; optional fields only when present (never null).
QByteArray encode(const QList<HighscoreEntry>& entries);

// `file` (which must decode as a list of at least one entry) with `entry` added at the end; the
// stored entries are kept byte for byte, so nothing in them is re-encoded or dropped.
QByteArray appendedTo(QByteArrayView file, const HighscoreEntry& entry);

// All or nothing. Each entry needs the seven required keys with the right JSON types (integers as
// whole numbers, "id" as 8-4-4-4-12 hex text); the optional keys may be absent or null; unknown keys
// are ignored; a repeated key counts with its last value. None for anything else.
std::optional<QList<HighscoreEntry>> decode(QByteArrayView data);

} // namespace HighscoreJson
