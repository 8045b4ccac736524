/*
 * Builds records from plain values and merges the two halves of the table, which write under
 * different scene keys.
 */
#include "game/libraries/helper/tooltip_content.hpp"

namespace lintrel {

Tooltip tip(std::string title, std::string text) {
  Tooltip t;
  t.title = std::move(title);
  t.text = std::move(text);
  return t;
}

Tooltip linkedTip(std::string title, std::string text, std::string label, LinkTarget target) {
  Tooltip t = tip(std::move(title), std::move(text));
  t.specialLabel = std::move(label);
  t.specialTarget = std::move(target);
  return t;
}

TooltipTable buildTooltips(const TooltipActions& actions, bool android) {
  TooltipTable table;
  addProfileScreenTooltips(table);
  // The link actions and the device wording matter to this half alone.
  addGameScreenTooltips(table, actions, android);
  return table;
}

}  // namespace lintrel
