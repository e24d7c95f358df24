// The repository database's schema and the libraries a new repository
// holds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kx::repos {

// The database file and the lock file in the repository directory.
inline constexpr std::string_view kDatabaseFile = "REPOS.DB";
inline constexpr std::string_view kLockFile = "REPOS.LCK";

// The format number kept in the database; another number is refused.
inline constexpr std::int64_t kSchemaFormat = 1;

// The statements that make a new, empty repository, in order.
extern const std::array<std::string_view, 6> kSchema;

// The standard library applications of a new repository, in the order
// they are created.
inline constexpr std::array<std::string_view, 5> kStandardLibraries = {"Terminal", "GUI Classes", "DBF", "DBF Classes",
                                                                       "System Classes"};

}  // namespace kx::repos
