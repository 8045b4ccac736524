#include "game/board/modes/expert.hpp"

#include "game/board/mode_names.hpp"
#include "game/board/piece_types.hpp"

namespace lintrel {

PlayMode expertPlayMode() {
  const Kind x(PieceTypes::immovable);
  PlayMode m;
  nameMode(m, {"Expert", "expert"});
  m.ruleLine = "X circles are immovable.";
  m.deal.kinds = {"1", "2", "3", x};
  // A redrawn basic circle becomes another basic kind or an X circle, each a third likely.
  m.deal.redrawKinds = {"1", "2", "3", "1", "2", "3", x, x};
  // A cell that still completes a line becomes an X circle, where Classic places a "4".
  m.deal.fixKinds = {x, x, x, x};
  // The refill stays Classic's: it draws no X circle, though its redraw may give one.
  m.moves.immovableKinds = {x};
  m.clears.moveSoundAfterEveryPass = true;
  return m;
}

}  // namespace lintrel
