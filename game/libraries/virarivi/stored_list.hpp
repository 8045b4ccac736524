#pragma once
#include <string>
#include <vector>

#include "engine/system/record_fields.hpp"

namespace lintrel {

// The entries of a list field of a stored document as typed records: Record::from gives nothing for
// an entry that means nothing, and every loss is noted on the document's reader. `extra` goes to
// each Record::from after the reader.
template <class Record, class... Extra>
std::vector<Record> readStoredList(eng::FieldReader& document, const char* key, const Extra&... extra) {
  std::vector<Record> out;
  const nlohmann::json* list = document.list(key);
  if (!list) return out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = document.where() + " " + key + "[" + std::to_string(i) + "]";
    if (auto record = Record::from((*list)[i], where, document, extra...)) out.push_back(std::move(*record));
  }
  return out;
}

}  // namespace lintrel
