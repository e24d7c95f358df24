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
GDDATASOURCEPTR MAKESOURCE() {
    return std::make_shared<Source>();
}

// Orvane Qarn: a new source, then its parameters: the dictionary
// directory, the two prefixes and the menu file's second place.
GDDATASOURCEPTR ORVANEREADER(const DDREADERPARAMS& p) {
    auto source = std::make_shared<GDOQDATASOURCE>();
    source->SETPARAMETERS(p.DICTPATH, p.DICTPREFIX, p.MENUPREFIX, p.SOURCEPATH);
    return source;
}

// Capella DDE and Zachary: the source made with the dictionary directory,
// then its parameters set with the same directory.
template <class Source>
GDDATASOURCEPTR PATHREADER(const DDREADERPARAMS& p) {
    auto source = std::make_shared<Source>(p.DICTPATH);
    source->SETPARAMETERS(p.DICTPATH);
    return source;
}

// clang-format off
constexpr GDDINPUTFORMAT FORMATS[] = {
    {1, MAKESOURCE<GDOQDATASOURCE>, ORVANEREADER, "Converting Orvane Qarn DD to GDD..."},
    {2, MAKESOURCE<GDCPDATASOURCE>, PATHREADER<GDCPDATASOURCE>,
     "Converting Capella DDE to GDD..."},
    {3, MAKESOURCE<GDZCDATASOURCE>, PATHREADER<GDZCDATASOURCE>,
     "Converting Zachary to GDD..."},
    {4, MAKESOURCE<GDGDDATASOURCE>, nullptr, ""},
};
// clang-format on

// A format's number is its place in the list, which the dialog shows and
// the run's checks count by.
constexpr bool NUMBEREDBYPLACE() {
    for (std::size_t i = 0; i < std::size(FORMATS); ++i)
        if (FORMATS[i].NUMBER != static_cast<int>(i) + 1) return false;
    return true;
}
static_assert(NUMBEREDBYPLACE(), "the input formats are numbered by their place");

}  // namespace

std::span<const GDDINPUTFORMAT> GDDINPUTFORMATS() { return FORMATS; }

const GDDINPUTFORMAT* GDDINPUTFORMATOF(int number) {
    if (number < 1 || number > static_cast<int>(std::size(FORMATS))) return nullptr;
    return &FORMATS[number - 1];
}

std::vector<GDDATASOURCEPTR> GDDSOURCELIST() {
    std::vector<GDDATASOURCEPTR> sources;
    for (const GDDINPUTFORMAT& format : GDDINPUTFORMATS()) sources.push_back(format.SOURCE());
    return sources;
}

}  // namespace korvex
