#pragma once

#include "platform/Resources.h"

#include <QString>

// The bundled SVG icon that stands for a system symbol name (for example "lock.fill"),
// looked up in the resource folder's icons/symbols.json. Icons draw with "currentColor".
// Returns the icon's file path, or an empty text when the table has no such symbol.
QString iconPathForSymbol(const Resources& resources, const QString& symbolName);
