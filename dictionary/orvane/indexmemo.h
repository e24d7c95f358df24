// The index memo of an Orvane Qarn table: the design tool keeps a table's
// index orders not in a table of their own but in the memo INDEXES of the
// table's DICT row, one attribute of one index a line:
//
//     number|KEYWORD|value
//
// number is the index's position (1 for the first), KEYWORD one of the
// fourteen attribute names of gdoqIndexColumns(), value the attribute's
// text (it may be missing together with the second "|"). The lines of one
// index need not be adjacent and an index need not list every attribute.
// GDOQIMEMOTOARR turns the memo into one row per index; the reader writes
// a DDINDEXS row from each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvex {

// One index of the memo, every attribute at its initial value until a
// line sets it: texts empty, flags false.
struct GdoqIndexRow {
    std::string name;     // index file name
    std::string tagName;  // order (tag) name
    std::string ext;      // file extension
    std::string key;      // key expression
    std::string cue;      // caption of the order
    std::string pic;      // picture
    std::string type;     // type
    bool unique = false;
    bool descend = false;
    bool hidden = false;         // hidden from the user
    std::string forCondition;    // FOR condition
    std::string whileCondition;  // WHILE condition
    bool remake = false;         // rebuild flag
    bool isMulti = false;        // multiple-tag file
    bool operator==(const GdoqIndexRow&) const = default;
};

// The keywords in their fixed column order, each with the attribute it
// sets: a text (stored without trailing blanks) or a flag (true when the
// value begins with ".T.").
struct GdoqIndexColumn {
    const char* keyword;
    std::variant<std::string GdoqIndexRow::*, bool GdoqIndexRow::*> attribute;
};
const std::vector<GdoqIndexColumn>& gdoqIndexColumns();

// The highest index number a line may carry: the GDD numbers an order in
// three digits. Lines with a number outside 1..kGdoqMaxIndex, or not a
// whole number, describe no index and are skipped, so a damaged memo
// cannot make the reader write thousands of empty orders.
inline constexpr int kGdoqMaxIndex = 999;

// A new row of initial values.
GdoqIndexRow AAINDBLANK();

// The memo's indexes: row n describes index number n, up to the highest
// number a line gives (indexes no line mentions keep their initial
// values). Empty when the memo describes no index. Lines that are blank,
// shorter than three characters, without a keyword, or with a keyword
// that is not one of the fourteen (compared exactly) are skipped; a
// later line for the same index and keyword wins.
std::vector<GdoqIndexRow> GDOQIMEMOTOARR(std::string_view memo);

// The memo's lines without their trailing blanks. A line ends at CR LF or
// at a lone LF or CR; a soft return (141, 10), which the memo editor puts
// where it wraps a long line, joins the two parts again. Lines are taken
// whole, not word-wrapped: a long key or FOR expression stays on its line.
std::vector<std::string> MEMO2ARRAY(std::string_view text);

// Splits the text at each occurrence of the separator and appends the
// pieces to the array: while the separator occurs in the remaining text,
// the piece before it is appended and the text goes on after it; a
// non-empty rest is appended last ("a||b" gives "a", "", "b"; "a|" gives
// "a"). Answers the number of elements in the array.
std::size_t ABREAK(std::string_view separator, std::string_view text, std::vector<std::string>& array);

// The column of every row, in row order.
template <class Row, class T>
std::vector<T> ACOLUMN(const std::vector<Row>& rows, T Row::*column) {
    std::vector<T> values;
    values.reserve(rows.size());
    for (const Row& row : rows) values.push_back(row.*column);
    return values;
}

// The largest element: the first, replaced by each later one that is
// greater. A value-initialised T for an empty array.
template <class T>
T AMAX(const std::vector<T>& values) {
    if (values.empty()) return T{};
    T largest = values.front();
    for (const T& value : values)
        if (value > largest) largest = value;
    return largest;
}

}  // namespace korvex
