// The table of input formats.
#include "dictionary/formats.h"

#include "dictionary/capella/datasource.h"
#include "dictionary/gdd/datasource.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/zachary/datasource.h"

#include <iterator>
#include <memory>

namespace korvex {
namespace {

template <class Source>
GdDataSourcePtr makeSource() {
    return std::make_shared<Source>();
}

// Orvane Qarn: a new source, then its parameters: the dictionary
// directory, the two prefixes and the menu file's second place.
GdDataSourcePtr orvaneReader(const DdReaderParams& p) {
    auto source = std::make_shared<GDOQDATASOURCE>();
    source->SETPARAMETERS(p.dictPath, p.dictPrefix, p.menuPrefix, p.sourcePath);
    return source;
}

// Capella DDE and Zachary: the source made with the dictionary directory,
// then its parameters set with the same directory.
template <class Source>
GdDataSourcePtr pathReader(const DdReaderParams& p) {
    auto source = std::make_shared<Source>(p.dictPath);
    source->SETPARAMETERS(p.dictPath);
    return source;
}

// clang-format off
constexpr GddInputFormat kFormats[] = {
    {1, makeSource<GDOQDATASOURCE>, orvaneReader, "Converting Orvane Qarn DD to GDD..."},
    {2, makeSource<GDCPDATASOURCE>, pathReader<GDCPDATASOURCE>,
     "Converting Capella DDE to GDD..."},
    {3, makeSource<GDZCDATASOURCE>, pathReader<GDZCDATASOURCE>,
     "Converting Zachary to GDD..."},
    {4, makeSource<GDGDDATASOURCE>, nullptr, ""},
};
// clang-format on

// A format's number is its place in the list, which the dialog shows and
// the run's checks count by.
constexpr bool numberedByPlace() {
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (kFormats[i].number != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(numberedByPlace(), "the input formats are numbered by their place");

}  // namespace

std::span<const GddInputFormat> gddInputFormats() { return kFormats; }

const GddInputFormat* gddInputFormatOf(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kFormats))) return nullptr;
    return &kFormats[number - 1];
}

std::vector<GdDataSourcePtr> gddSourceList() {
    std::vector<GdDataSourcePtr> sources;
    for (const GddInputFormat& format : gddInputFormats()) sources.push_back(format.source());
    return sources;
}

}  // namespace korvex
