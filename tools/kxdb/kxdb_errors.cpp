// The error collector of kxdb's commands.
#include "tools/kxdb/kxdb_errors.h"

namespace kxdb {

ErrorCollector::ErrorCollector()
    : guard_([this](const kx::Error& e) {
          errors_.push_back(e);
          return kx::Usual();
      }) {}

void ErrorCollector::check() const {
    if (!errors_.empty()) throw CommandError(errors_.front().message());
}

}  // namespace kxdb
