#pragma once

#include "platform/database.h"

#include <QString>

#include <memory>

namespace core {

// Opens the store at path. When no file is there, it is first created from
// the schema and reference data built into the program; an existing file is
// only opened, never rewritten. Throws the engine's error when the file
// cannot be opened as a store.
std::unique_ptr<platform::Database> openStore(const QString& path);

// Builds a new store file at path from the built-in schema and reference
// data. The file appears only once it is complete.
void createStore(const QString& path);

}  // namespace core
