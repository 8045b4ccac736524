#pragma once
// Cell events: at random moments one circle of the board changes by itself (it vanishes, appears or
// turns into another kind). A game keeps a pool of pending events, each a one-shot timer bound to
// the circle record that stood in a randomly drawn cell when it was scheduled; swaps and drops carry
// the record from cell to cell, so an event acts wherever its circle stands when it falls due.
//
// The pool is topped up to 16 when the board shows, at the start of every clear pass and after every
// event that acted. An event that falls due while a drop runs or a circle is held waits a fresh
// delay; one that falls due while the game is paused or after time-up is spent without acting. The
// pool closes, its events cancelled, when time is up and when the game is left.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/timers.hpp"
#include "game/board/board_extra.hpp"

namespace lintrel {

// Every scheduling draws one of these, each as likely.
inline constexpr std::array<int, 6> kCellEventDelays{8000, 10000, 12000, 14000, 15000, 17000};
inline constexpr std::size_t kCellEventPoolSize = 16;

// What an event makes of its piece as it now stands: the piece's new kind ("empty" empties it), or
// nothing for an event that is spent without a change.
using CellEventRule = std::function<std::optional<Kind>(BoardGame& game, const GridPiece& piece)>;

// Flux: a circle vanishes; an empty cell gets a new circle of the board's dealt kinds.
std::optional<Kind> fluxCellEvent(BoardGame& game, const GridPiece& piece);
// Morph: a circle turns into another of the board's dealt kinds; an empty cell stays empty.
std::optional<Kind> morphCellEvent(BoardGame& game, const GridPiece& piece);

class CellEvents : public BoardExtra {
 public:
  explicit CellEvents(CellEventRule rule) : rule_(std::move(rule)) {}

  void boardShown(BoardGame& game) override { topUp(game); }
  void clearPassStarting(BoardGame& game) override { topUp(game); }
  void pieceReimaged(BoardGame& game, GridPiece& piece) override;
  void gameEnding(BoardGame& game) override { close(game); }
  void gameLeft(BoardGame& game) override { close(game); }

  // Pending events, deferred ones included.
  std::size_t pending() const { return pool_.size(); }
  // How many pending events are bound to the piece.
  int pendingOn(const GridPiece& piece) const;
  bool closed() const { return closed_; }
  // The times (on the App's clock) at which the events bound to the piece fall due, soonest first.
  std::vector<std::int64_t> dueOn(const GridPiece& piece) const;
  // Adds events until 16 are pending; nothing once the pool is closed.
  void topUp(BoardGame& game);
  // One more event for the piece, due after delayMs: the top-up's own step. Nothing once closed.
  void add(BoardGame& game, PieceRef piece, int delayMs);

 private:
  struct Event {
    std::uint64_t id = 0;
    eng::TimerId timer = 0;
    PieceRef piece;
    std::int64_t dueMs = 0;
  };

  void arm(BoardGame& game, Event& event, int delayMs);
  int drawDelay(BoardGame& game);
  void fire(BoardGame& game, std::uint64_t id);
  void act(BoardGame& game, GridPiece& piece);
  void close(BoardGame& game);
  std::vector<Event>::iterator find(std::uint64_t id);

  CellEventRule rule_;
  std::vector<Event> pool_;
  // The event most recently deferred on each piece; emptying the piece cancels that one.
  std::unordered_map<const GridPiece*, std::uint64_t> lastDeferred_;
  std::uint64_t nextId_ = 1;
  bool closed_ = false;
};

// One pool of events with the rule for every game of a mode.
ExtraMaker cellEventsExtra(CellEventRule rule);

}  // namespace lintrel
