#pragma once
#include <nlohmann/json.hpp>

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace testing_support {

// The globals document as the game reads it now, in its stored form: what a test compares with the
// document it planted.
inline nlohmann::json storedGlobals(lintrel::Virarivi& lib) { return lib.globals().toJson(); }

// Puts a document in place of globals.json as a file of an earlier run would stand, damaged values
// and all: the game reads it at its next look.
inline bool plantGlobals(lintrel::Virarivi& lib, const nlohmann::json& doc) {
  return lib.writeJSONFile(lintrel::File_globals, doc);
}

// The globals of a document, as the free edition reads them, for the rules that take them.
inline lintrel::GlobalsRecord globalsOf(const nlohmann::json& doc) {
  eng::FieldReader reader(doc, lintrel::File_globals);
  return lintrel::GlobalsRecord::from({"basic", 10}, reader);
}

}  // namespace testing_support
