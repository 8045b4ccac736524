/*
 * Turns two old ratings and the scores of one match into two new ratings, without keeping any
 * state.
 */
#include "game/libraries/virarivi/elo.hpp"

#include <cmath>

namespace lintrel {

int Elo::kFactor(double rating) {
  if (rating < 2100) return 32;
  if (rating < 2400) return 24;
  return 16;
}

std::pair<double, double> Elo::ExpectedScores(double a, double b) {
  return {1.0 / (1.0 + std::pow(10.0, (b - a) / 400.0)), 1.0 / (1.0 + std::pow(10.0, (a - b) / 400.0))};
}

long long Elo::UpdateRating(double rating, double actual, double expected) {
  // A 1600 player losing to a 1200 one expected 0.909: 1600 - 32 * 0.909 is about 1570.9, floored
  // to 1570.
  return static_cast<long long>(std::floor(rating + kFactor(rating) * (actual - expected)));
}

std::pair<long long, long long> Elo::Calculate(double a, double b, double scoreA, double scoreB) {
  auto [expectedA, expectedB] = ExpectedScores(a, b);
  return {UpdateRating(a, scoreA, expectedA), UpdateRating(b, scoreB, expectedB)};
}

}  // namespace lintrel
