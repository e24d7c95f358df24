// S_RDD's DISPLAY: the capability report of a driver descriptor.
//
// Each line is what one console line output (QOut) writes: a caption
// padded to its column, ": ", and the value as a second output value, which
// the line output separates from the first by one blank.
#include "dbclass/s_rdd.h"

#include "platform/value/clipper.h"

#include <array>
#include <iostream>
#include <string_view>

namespace korvex {

namespace {

// A value as the console line output writes it.
std::string shown(const kx::Usual& v) {
    // Types with no case of their own, such as arrays and objects, give an empty text, so the
    // caption still prints with nothing after it.
    switch (v.type()) {
    case kx::Type::Nil: return "NIL";
    case kx::Type::Logical: return v.logical() ? ".T." : ".F.";
    case kx::Type::Number: return kx::Str(v.number());
    case kx::Type::Text: return v.text();
    case kx::Type::Date: return kx::DToC(v.date());
    default: return {};
    }
}

// PadR also cuts, so a caption longer than width loses its end. With width 21 the value starts at
// offset 24: 21 for the caption, 2 for ": " and 1 for the blank between the two output values.
std::string line(std::string_view caption, int width, const kx::Usual& value) {
    return kx::PadR(caption, width) + ": " + " " + shown(value);
}

// A count stays visible: capability 1 gives "Yes", while 3 gives "Yes (3)".
std::string yesNo(int capability) { return shown(S_RDDYESNO(kx::Usual(capability))); }

// Str right-aligns in width and LTrim drops the padding, so width only limits the digits: 256 in 3
// places gives "256", but 1000 gives asterisks.
std::string places(int n, int width) { return kx::LTrim(kx::Str(double(n), width)); }

// Indexed by RDDTYPE, so the order must follow the rddtype constants 0 to 3.
constexpr std::array<std::string_view, 4> kTypeNames = {"API", "Full", "Transfer", "Additive"};

// The length or decimals text of a field type: v with its maximum x.
std::string lengthText(int v, const std::optional<int>& x) {
    // A maximum of 0 counts as none, so code -1 with maximum 0 reads "Creation time".
    const bool hasMax = x && *x > 0;
    // A fixed length hides its maximum: the NTX memo type, length 10 with maximum 65535, shows
    // "Fixed  (10)". The numeric type, -1 with maximum 19, shows "Create (19)".
    if (v >= 0) return "Fixed  (" + places(v, 10) + ")";
    if (v == -1) return hasMax ? "Create (" + places(*x, 10) + ")" : "Creation time";
    if (v == -2) return hasMax ? "Runtime(" + places(*x, 10) + ")" : "Runtime";
    return {};
}

}  // namespace

// Builds the whole report without printing. DATATYPES is virtual, so a derived driver reports its
// own field types through this same code. An empty entry in the result prints as a blank line.
std::vector<std::string> S_RDD::displayLines() const {
    std::vector<std::string> out;
    const auto text = [](const std::string& s) { return kx::Usual(s); };
    const auto cap = [](int c) { return kx::Usual(yesNo(c)); };
    std::string vari;
    for (const auto& f : VARIFIELDS) vari += (vari.empty() ? "" : ", ") + f;
    // Both bounds are tested before the cast to an index, so a negative or too large RDDTYPE never
    // reaches the table and is shown as its number.
    const kx::Usual rddType = RDDTYPE >= 0 && RDDTYPE < int(kTypeNames.size())
                                  ? kx::Usual(kTypeNames[std::size_t(RDDTYPE)])
                                  : kx::Usual(RDDTYPE);
    // The two limits go in as finished texts because shown would print a bare number with Str's
    // default padding. ORDERSMAX() is worked out from the index types and BAGSMAX on the call.
    const std::pair<std::string_view, kx::Usual> properties[] = {
        {"Driver", text(DRIVER)},
        {"Version", text(VERSION)},
        {"Extension", text(EXTENSION)},
        {"Description", text(DESCRIPTION)},
        {"Can Read/Write ?", cap(CANREADWRITE)},
        {"Can Read Only ?", cap(CANREADONLY)},
        {"Can share ?", cap(CANSHARE)},
        {"Can append ?", cap(CANAPPEND)},
        {"Can delete ?", cap(CANDELETE)},
        {"Can recycle ?", cap(CANRECYCLE)},
        {"VariFields", text(vari)},
        {"Can Filter Opt ?", cap(CANFILTEROPTIMIZE)},
        {"Can FLock ?", cap(CANFLOCK)},
        {"MultiRecLocks ?", cap(MULTIRECLOCKS)},
        {"Transaction Support ?", cap(TXSUPPORT)},
        {"Logical Records ?", cap(LOGRECSUPPORT)},
        {"Range Support ?", cap(RANGESUPPORT)},
        {"Memo Support ?", cap(MEMOSUPPORT)},
        {"Memo Extension", text(MEMOEXTENSION)},
        {"RDDType", rddType},
        {"Max bags/area", text(places(BAGSMAX, 8))},
        {"Orders Max", text(places(ORDERSMAX(), 8))},
    };
    // 21 is the length of the longest caption, "Transaction Support ?"; a longer one needs a wider
    // column here.
    for (const auto& [caption, value] : properties) out.push_back(line(caption, 21, value));
    out.emplace_back();

    const auto types = DATATYPES();
    if (types.empty()) {
        out.emplace_back("No Data Types");
    } else {
        out.emplace_back("Data Types :-");
        // The widths differ from those of the rows below, yet Length, Decimals and Physical start
        // at offsets 32, 47 and 70 in both. After a change to one width, add up both lines again.
        out.push_back("    " + kx::PadR("Name", 25) + "   " + kx::PadR("Length", 14) + " " + kx::PadR("Decimals", 11) +
                      " " + " Symbolic" + "  Physical");
        for (const auto& t : types) {
            // The 14 places of a length just hold five digits, as in "Create (65535)"; with a
            // sixth, PadR would cut the closing bracket.
            std::string l = kx::PadR(t->TYPE, 3) + "   " + kx::PadR(t->NAME, 25) + " " +
                            kx::PadR(lengthText(t->LEN, t->MAXLEN), 14) + " " +
                            kx::PadR(lengthText(t->DEC, t->MAXDEC), 14) + " " + kx::PadR(yesNo(t->SYMBOLIC), 7) + " ";
            // One hidden value is enough to print all three, the unset ones falling back to the
            // visible values: type "N" with DEC 0 and only a physical length of 8 ends in "N  8
            // 0".
            if (t->PHYSICALDIFFERENCE() == 1)
                l += t->PHYSICALTYPE() + kx::Str(double(t->PHYSICALLEN()), 3) + kx::Str(double(t->PHYSICALDEC()), 3);
            out.push_back(std::move(l));
        }
        out.emplace_back();
    }

    // The report ends here without the closing blank line that follows a list of index types.
    if (INDEXTYPES.empty()) {
        out.emplace_back("No Index Types");
        return out;
    }
    out.emplace_back("Index Types :-");
    for (const auto& it : INDEXTYPES) {
        // The class name is read only from an object that is really there; any other INDEXCLASS
        // leaves the row's value empty.
        const std::string indexClass =
            it->INDEXCLASS.isObject() && it->INDEXCLASS.object() ? it->INDEXCLASS.object()->className() : "";
        // The last three limits get 3 places, enough for the NTX value 256; a limit above 999
        // would print as asterisks.
        const std::pair<std::string_view, kx::Usual> rows[] = {
            {"Extension", text(it->EXTENSION)},
            {"Index Class", text(indexClass)},
            {"Orders Per Bag", text(places(it->ORDERSPERBAG, 8))},
            {"Direct Tag Support", cap(it->TAGSUPPORT)},
            {"Direct Tag Persistence", cap(it->TAGPERSISTENCE)},
            {"FOR Support", cap(it->FORSUPPORT)},
            {"WHILE Support", cap(it->WHILESUPPORT)},
            {"DESCEND Support", cap(it->DESCENDSUPPORT)},
            {"Production Support", cap(it->PRODUCTIONSUPPORT)},
            {"Non-Production Support", cap(it->NONPRODUCTIONSUPPORT)},
            {"Expression Support", cap(it->EXPRSUPPORT)},
            {"Index Progress Support", cap(it->IPROGRESSSUPPORT)},
            {"Key Expression Max Len.", text(places(it->KEYEXPRMAXLEN, 3))},
            {"Key Value Max Length", text(places(it->KEYVALMAXLEN, 3))},
            {"FOR Expression Max Len.", text(places(it->FOREXPRMAXLEN, 3))},
        };
        // The indent of three blanks comes on top of the 23 columns, which the longest captions,
        // such as "Key Expression Max Len.", fill exactly.
        for (const auto& [caption, value] : rows) out.push_back("   " + line(caption, 23, value));
    }
    out.emplace_back();
    return out;
}

void S_RDD::DISPLAY() const {
    // Lines end in '\n' and the stream is flushed once after the last, not at each line.
    for (const auto& l : displayLines()) std::cout << l << '\n';
    std::cout.flush();
}

}  // namespace korvex
