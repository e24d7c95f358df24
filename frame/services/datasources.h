// The data-source list: the dictionary sources, one per input format, in
// registration order. A source's position (1-based) is its input format
// number; the last one always stands for an existing GDD as input.
//
// KxDataSource is what the frame asks of a dictionary source. The
// dictionary layer's source classes implement it; the frame only shows
// their captions and asks whether their dictionary lies in a directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvex {

class KxDataSource {
public:
    virtual ~KxDataSource() = default;

    // The name shown in the dialog's "Input Format" list.
    virtual std::string CAPTION() const = 0;
    // 1 (or more) when a dictionary of this format lies in the directory,
    // else 0.
    virtual int EXISTINDRIVEPATH(const std::string& path) = 0;
    // The driver name ("DBFNTX" or "DBFCDX") the dictionary's tables in the
    // directory were written with. Only the Capella DDE and GDD sources
    // know it; the others answer "".
    virtual std::string SUSPECTEDRDD(const std::string& path) { return ""; }
};

using KxDataSourcePtr = std::shared_ptr<KxDataSource>;

// Appends a source to the list.
void KXDSLISTADD(KxDataSourcePtr source);
// The list itself.
std::vector<KxDataSourcePtr>& KXDSLIST();

}  // namespace korvex
