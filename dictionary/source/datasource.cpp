// The dictionary-source base class and the directory tests every source
// shares.
#include "dictionary/source/datasource.h"

#include "frame/services/paths.h"
#include "platform/dos/files.h"
#include "platform/value/clipper.h"

namespace korvex {

GDDATASOURCE::GDDATASOURCE(std::string actualPath) : ACTUALPATH(std::move(actualPath)) {}

GDDATASOURCE& GDDATASOURCE::SETPARAMETERS(const std::optional<std::string>& path) {
    // An empty string still counts as a path here; only nullopt or a null DATABASE leaves
    // ACTUALPATH as it was.
    if (path && DATABASE) {
        DATABASE->PATH(kx::Usual(*path));
        // Read back after the setter has run, not copied from the argument, so ACTUALPATH has the
        // database's own form of the path.
        ACTUALPATH = DATABASE->PATH();
    }
    return *this;
}

void GDDATASOURCE::SOURCE2COMMON(const std::string&) {}

void GDDATASOURCE::COMMON2SOURCE() {}

// A format that does not override this reports no dictionary in any directory.
int GDDATASOURCE::EXISTINDRIVEPATH(const std::string&) { return 0; }

std::string gdDirectory(const std::string& path) { return withBackslash(path); }

int gdFileExist(const std::string& dosPath) { return kx::dos::fileExists(dosPath) ? 1 : 0; }

}  // namespace korvex
