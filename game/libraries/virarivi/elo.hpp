#pragma once
#include <utility>

namespace lintrel {

// Elo ratings of rated matches. K depends on each player's own rating; new ratings are rounded down.
struct Elo {
  static int kFactor(double rating);
  // The expected scores of A and B; they add up to 1.
  static std::pair<double, double> ExpectedScores(double ratingA, double ratingB);
  static long long UpdateRating(double rating, double actual, double expected);
  // The new ratings of A and B. Scores: 1 and 0 for a win of A, 0 and 1 for a loss, 0.5 each for a draw.
  static std::pair<long long, long long> Calculate(double ratingA, double ratingB, double scoreA, double scoreB);
};

}  // namespace lintrel
