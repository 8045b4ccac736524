#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lintrel {

// Payment types.
inline constexpr const char* iapType = "iapTransaction";
inline constexpr const char* rewardPointType = "rewardPointTransaction";

// What a purchase came to; each code's value is its own name.
namespace resultCodes {
inline constexpr const char* iapPurchaseSuccessful = "iapPurchaseSuccessful";
inline constexpr const char* iapPurchaseCancelled = "iapPurchaseCancelled";
inline constexpr const char* iapPurchaseFailed = "iapPurchaseFailed";
inline constexpr const char* iapPointsFinishSuccessful = "iapPointsFinishSuccessful";
inline constexpr const char* rewardPointsPurchaseSuccessful = "rewardPointsPurchaseSuccessful";
inline constexpr const char* failureInsufficientFunds = "failureInsufficientFunds";
inline constexpr const char* rewardPointsFinishSuccessful = "rewardPointsFinishSuccessful";
}  // namespace resultCodes

// The record the purchase layer hands to the store screens.
struct PurchaseResult {
  nlohmann::json product;  // the CatalogProduct bought
  std::string type;        // iapType or rewardPointType
  std::string resultCode;
  std::optional<nlohmann::json> transaction;  // the statement line, on success
  long long updatedBalance = 0;               // reward points after a reward-point payment
  std::optional<std::string> finalMessage;    // what the grant said
  std::string finishCode;
};

}  // namespace lintrel
