// The work budget of one evaluation.
#include "platform/macro/budget.h"

#include <algorithm>

namespace kx::macro::detail {

namespace {

thread_local WorkBudget* current = nullptr;

}  // namespace

WorkBudget::WorkBudget() : previous_(current) { current = this; }

WorkBudget::~WorkBudget() { current = previous_; }

void charge(std::uint64_t units) {
    WorkBudget* b = current;
    if (!b) return;
    // With 5 units left, charge(5) succeeds and leaves 0; charge(6) zeroes the budget and throws,
    // so later nonzero charges throw too.
    if (units > b->left_ || (b->left_ == 0 && units > 0)) {
        b->left_ = 0;
        throw BudgetExceeded{};
    }
    b->left_ -= units;
}

void spend(std::uint64_t units) {
    // The cap keeps the unsigned remainder from wrapping below zero.
    if (WorkBudget* b = current) b->left_ -= std::min(units, b->left_);
}

}  // namespace kx::macro::detail
