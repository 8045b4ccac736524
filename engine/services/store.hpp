#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One product as the platform store describes it.
struct StoreProduct {
  std::string productIdentifier;
  std::string title;
  std::string localizedPrice;  // "$0.99", as the player's store shows it
};

// A transaction event of the platform store.
struct StoreTransaction {
  enum class State { Purchased, Cancelled, Failed };
  State state = State::Purchased;
  std::string identifier;  // the store's transaction id; empty for a cancel or failure
  std::string productIdentifier;
  std::string receipt;
  std::string errorString;
};
const char* transactionStateName(StoreTransaction::State state);

// The in-app purchase store. It is started once with a transaction listener; a transaction stays
// unfinished, and is told again at every start, until the game finishes it.
class Store {
 public:
  using Listener = std::function<void(const StoreTransaction&)>;
  using ProductsLoaded = std::function<void(const std::vector<StoreProduct>&)>;
  virtual ~Store() = default;

  virtual void init(Listener listener) = 0;
  virtual bool isActive() const = 0;
  virtual bool canLoadProducts() const = 0;
  // The answer comes later; unknown identifiers are left out of it.
  virtual void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsLoaded done) = 0;
  virtual void purchase(const std::string& productIdentifier) = 0;
  virtual void finishTransaction(const StoreTransaction& transaction) = 0;
};

}  // namespace eng
