// The sources of the data-source list.
#include "dictionary/formats.h"

#include "dictionary/capella/datasource.h"
#include "dictionary/gdd/datasource.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/zachary/datasource.h"

#include <memory>

namespace korvex {

std::vector<GDDATASOURCEPTR> GDDSOURCELIST() {
    return {std::make_shared<GDOQDATASOURCE>(), std::make_shared<GDCPDATASOURCE>(),
            std::make_shared<GDZCDATASOURCE>(), std::make_shared<GDGDDATASOURCE>()};
}

}  // namespace korvex
