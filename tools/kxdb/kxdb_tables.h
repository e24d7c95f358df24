// kxdb dump, struct and keys: one xBase file read without changing it,
// written as JSON lines (kxdb_json.h says how text bytes are written).
//
//   dump    every record: {"recno": n, "deleted": b, FIELD: value ...}
//           in record-number order, deleted records included, memos
//           as their text.
//   struct  every field: {"name", "type", "length", "decimals"}.
//   keys    the keys of an NTX file, or of the tags of a CDX file (one tag
//           with `tag`), in index order: {"tag", "recno", "key"}. An
//           index file does not always say what type its keys are (an
//           8-byte CDX key may be characters or a number); `type` ("C",
//           "N", "D" or "L") says it, else keys are shown as characters
//           unless the header tells otherwise.
#pragma once

#include <string>

namespace kxdb {

// Each appends its lines to `out`; a failure throws CommandError.
void dumpTable(const std::string& hostFile, std::string& out);
void structTable(const std::string& hostFile, std::string& out);
void indexKeys(const std::string& hostFile, const std::string& tag, const std::string& type, std::string& out);

}  // namespace kxdb
