// The work budget of one evaluation.
//
// Internal to the expression compiler. Every step of an evaluation charges
// the work it does to the budget of the evaluation it belongs to: a fixed
// amount per node and per raised error, and for texts the bytes an
// operator or built-in reads and writes, weighted by how costly each byte
// is to that operation. The unit is about the work of copying one byte.
//
// The budget bounds the time of any one evaluation whatever the text does
// (a text of 64 KiB can make thousands of texts of 64 KiB and compare
// them): an evaluation that runs out of it stops, and raises "Expression
// too costly" (kComplexity) instead. Index keys and FOR conditions use a
// tiny part of it.
#pragma once

#include <cstdint>

namespace kx::macro::detail {

// Units of one evaluation.
inline constexpr std::uint64_t kWorkBudget = std::uint64_t(8) << 20;

// Fixed charges.
inline constexpr std::uint64_t kNodeCost = 400;  // evaluating one node
// Calling a built-in or reading a field, besides the node.
inline constexpr std::uint64_t kCallCost = 4096;
inline constexpr std::uint64_t kErrorCost = 8192;  // raising one error
// Per byte of text, for what works harder on a byte than a copy or a
// comparison: a search (AT(), $: per byte of the text searched) and a
// scan byte by byte (trimming, case, the blanks that "-" moves).
inline constexpr int kSearchCost = 96;
inline constexpr int kScanCost = 8;
// Per byte of a text made: a new text's memory is allocated and first
// touched.
inline constexpr int kWriteCost = 4;

// Thrown by charge() when the budget runs out; run() turns it into the
// error.
struct BudgetExceeded {};

// The budget of one evaluation, current on this thread for its lifetime
// (scopes nest; each restores the one before).
class WorkBudget {
public:
    WorkBudget();
    ~WorkBudget();
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;

    // What is left.
    std::uint64_t left() const { return left_; }

private:
    friend void charge(std::uint64_t);
    friend void spend(std::uint64_t);
    std::uint64_t left_ = kWorkBudget;
    WorkBudget* previous_;
};

// Charges the current budget; throws BudgetExceeded when that leaves it
// short. Nothing is charged outside an evaluation. Only the evaluator
// charges, so that the exception never crosses a function's code.
void charge(std::uint64_t units);
// Charges without throwing: what runs short is the next charge().
void spend(std::uint64_t units);

}  // namespace kx::macro::detail
