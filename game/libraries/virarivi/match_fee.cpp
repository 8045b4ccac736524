// A match's entry fee is taken at Join Game, before the match starts, and a run can end there: the
// app killed or closed while it shows "Working..." or "Waiting...". So the debit goes to disk in one
// write with a note of what to pay back; the start of the match clears the note in the write that
// marks the match in progress, and every refund clears it in the write that pays. A note still there
// at the next start-up (or when a new match replaces this one) belongs to a match that never started,
// and is paid back then. Between any two writes the fee is therefore either paid back once, with its
// statement line, or kept by a match that is counted.
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
constexpr const char* kRefundLine = "Buy In refund for abandoned ranked match.";
}  // namespace

void Virarivi::takeMatchFee(double amount, const std::string& description) {
  GlobalsRecord g = globals();
  // A note left by an earlier match belongs to one that never started: it is paid back, not replaced.
  if (g.matchFeeToRefund) addMatchFeeRefundTo(g, static_cast<double>(*g.matchFeeToRefund));
  addRPTransactionTo(g, amount, description, false, false);
  g.matchFeeToRefund = eng::saturatingWhole(amount);
  saveGlobals(g);
}

void Virarivi::addMatchFeeRefundTo(GlobalsRecord& g, double amount) {
  g.matchFeeToRefund.reset();
  if (amount > 0) addRPTransactionTo(g, amount, kRefundLine, true, false);
}

void Virarivi::refundUnstartedMatchFee() {
  GlobalsRecord g = globals();
  if (!g.matchFeeToRefund) return;
  addMatchFeeRefundTo(g, static_cast<double>(*g.matchFeeToRefund));
  if (saveGlobals(g)) app_.log().info("paid back the fee of a match that never started");
}

}  // namespace lintrel
