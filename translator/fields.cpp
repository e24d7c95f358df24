// FIELD declarations and the surrounded-word search.
#include "translator/fields.h"

#include "translator/textfuncs.h"

#include <initializer_list>

namespace korvex {

int ATWITHSURROUNDINGWHITESPACE(std::string_view word, std::string_view text, bool may_lack_before, bool may_lack_after,
                                std::string* matched) {
    // The order of the forms decides, not the leftmost place in the text. In "A\tIN\tB IN C" the
    // blank form is tried first and answers 7, although the TAB form stands at 2.
    auto tryForms = [&](std::initializer_list<std::pair<std::string_view, std::string_view>> forms) -> int {
        std::string form;
        for (const auto& [before, after] : forms) {
            form.assign(before).append(word).append(after);
            if (const auto at = text.find(form); at != std::string_view::npos) {
                if (matched) *matched = form;
                return int(at + 1);
            }
        }
        return 0;
    };
    int at = tryForms({{" ", " "}, {"\t", "\t"}, {"\t", " "}, {" ", "\t"}});
    // These forms have no leading white space, so the position is that of the word's own first
    // character: "IN X" gives 1.
    if (at == 0 && may_lack_before && may_lack_after) at = tryForms({{"", " "}, {"", "\t"}});
    else if (at == 0 && may_lack_before) at = tryForms({{"", ""}});
    else if (at == 0 && may_lack_after) at = tryForms({{" ", ""}, {"\t", ""}});
    if (at == 0 && matched) matched->clear();
    return at;
}

void CONVFIELDADD(FieldList& list, std::string_view statement) {
    // A held line comes as written: indented, with its comment.
    std::string code(statement);
    commentCut(code);
    std::string_view text = std::string_view(code).substr(leadingWhiteLength(code));
    std::string alias;
    if (const int in = ATWITHSURROUNDINGWHITESPACE("IN", text); in > 0) {
        // The position is that of the white space before IN, counted from 1, and the 4 covers that
        // character, the two letters and the white space after them. In "FIELD A IN CUST" the
        // position is 8, so the alias starts at index 11 and the text left for the names is "FIELD
        // A".
        const std::size_t from = std::size_t(in - 1) + 4;
        alias = from < text.size() ? LTRIMWHITE(text.substr(from)) : std::string();
        text = text.substr(0, std::size_t(in - 1));
    }
    // The names follow the keyword (FIELD, or FIEL abbreviated) and its
    // white space.
    const int white = ATWHITE(text);
    // A position counted from 1 serves as the index just after the white space: in "FIELD A, B" it
    // is 6, which leaves "A, B". Without white space there are no names and nothing is added.
    std::string_view names = white == 0 ? std::string_view() : text.substr(std::size_t(white));
    while (true) {
        const auto comma = names.find(',');
        std::string name = LTRIMWHITE(RTRIMWHITE(names.substr(0, comma)));
        if (name.size() > 10) name.resize(10);
        // An empty piece, as between the commas of "A,,B", is skipped. Every name of the statement
        // gets the same alias.
        if (!name.empty()) list.push_back({name, alias});
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
}

}  // namespace korvex
