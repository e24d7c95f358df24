// kxdb's JSON lines. Text in the files is bytes of the DOS code page; JSON
// needs UTF-8, so each byte becomes the character of the same number
// (U+0000 to U+00FF). The mapping is one to one, so a reader gets every
// byte back by taking each character's number.
#pragma once

#include "platform/value/usual.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kxdb {

using Json = nlohmann::ordered_json;

// The bytes as a JSON string (rule above).
Json bytesJson(const std::string& bytes);

// A field or key value: text as bytesJson, numbers as numbers, logicals as
// booleans, dates as "YYYYMMDD" text, NIL as null.
Json valueJson(const kx::Usual& value);

}  // namespace kxdb
