#pragma once
#include <climits>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/system/record_fields.hpp"

namespace lintrel {

// One plain field of a stored record: a whole number no lower than `lo`, or a text. A record lists
// its plain fields once in a table of these, and reads, writes and tells them from unknown fields by
// that table.
template <class Record>
struct StoredField {
  const char* key;
  long long Record::*whole = nullptr;
  long long lo = LLONG_MIN;
  std::string Record::*text = nullptr;
};

// Reads each field of the table into a record just made, a field of the wrong kind keeping the
// record's own default; the keys the stored record lacks go to `absent`.
template <class Record, std::size_t N>
void readFieldTable(const StoredField<Record> (&table)[N], eng::FieldReader& f, Record& r,
                    std::set<std::string>& absent) {
  for (const StoredField<Record>& field : table) {
    if (!f.has(field.key)) absent.insert(field.key);
    if (field.whole) r.*field.whole = f.whole(field.key, r.*field.whole, field.lo);
    else r.*field.text = f.text(field.key, r.*field.text);
  }
}

// Writes each field of the table; one the stored record lacked stays out while it holds its
// default, so reading and writing a record changes nothing in the file.
template <class Record, std::size_t N>
void writeFieldTable(const StoredField<Record> (&table)[N], const Record& r, const std::set<std::string>& absent,
                     nlohmann::json& out) {
  static const Record defaults{};
  for (const StoredField<Record>& field : table) {
    const bool stored = !absent.contains(field.key);
    if (field.whole) {
      if (stored || r.*field.whole != defaults.*field.whole) out[field.key] = r.*field.whole;
    } else if (stored || r.*field.text != defaults.*field.text) {
      out[field.key] = r.*field.text;
    }
  }
}

template <class Record, std::size_t N>
bool inFieldTable(const StoredField<Record> (&table)[N], const std::string& key) {
  for (const StoredField<Record>& field : table)
    if (key == field.key) return true;
  return false;
}

// A record read on its own, outside any document (its losses noted nowhere); one that is no record
// reads as the record's defaults.
template <class Record>
Record recordOnItsOwn(const nlohmann::json& stored, const std::string& where) {
  static const nlohmann::json kNoDocument = nlohmann::json::object();
  eng::FieldReader document(kNoDocument, where);
  return Record::from(stored, where, document).value_or(Record{});
}

}  // namespace lintrel
