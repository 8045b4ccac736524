#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace eng {

// Every timer and transition is scheduled on behalf of an owner (a scene, one game, one prompt).
// Cancelling the owner cancels everything it scheduled. Owner 0 is the App itself.
using Owner = std::uint64_t;
constexpr Owner kAppOwner = 0;

// How many times each owner has been cancelled so far.
class OwnerCancels {
 public:
  void cancelled(Owner owner) { ++counts_[owner]; }
  std::uint64_t count(Owner owner) const {
    auto it = counts_.find(owner);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<Owner, std::uint64_t> counts_;
};

// An owner from one moment on: live until the owner is next cancelled (module events and late
// answers held on an owner's behalf ask it).
class OwnerLife {
 public:
  OwnerLife(std::shared_ptr<const OwnerCancels> cancels, Owner owner)
      : cancels_(std::move(cancels)), owner_(owner), at_(cancels_->count(owner)) {}
  bool live() const { return cancels_->count(owner_) == at_; }

 private:
  std::shared_ptr<const OwnerCancels> cancels_;
  Owner owner_;
  std::uint64_t at_;
};

}  // namespace eng
