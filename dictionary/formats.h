// The input formats, one row each in the one table gddInputFormats(), in
// the order of the dialog's "Input Format" list: Orvane Qarn, Capella
// DDE, Zachary, and the Generic Data Dictionary, always last. A row's
// number is its place in that list, counted from 1.
//
// A row brings together what each part of a run needs of its format: the
// data-source list (and so the dialog's list and its recognition of a
// directory) holds the source the row makes without arguments, whose
// CAPTION is the format's caption and whose EXISTINDRIVEPATH and
// SUSPECTEDRDD are its detection; the reader registry of the conversion
// driver holds the row's reader, which makes the source with the run's
// parameters; and the conversion driver shows the row's phase line while
// the reader runs. The GDD has no reader: the generators read it directly.
#pragma once

#include "dictionary/source/datasource.h"

#include <span>
#include <string>
#include <vector>

namespace korvex {

// What a reader is made with: the dictionary directory as the conversion
// driver normalised it (ending in "\"), the rest as entered.
struct DdReaderParams {
    std::string dictPath;    // the dictionary directory
    std::string dictPrefix;  // Orvane Qarn dictionary prefix (format 1 only)
    std::string menuPrefix;  // Orvane Qarn menu prefix (format 1 only)
    std::string sourcePath;  // the Clipper source directory, the Orvane Qarn menu file's second place
};

struct GddInputFormat {
    int number;                                        // the input-format number
    GdDataSourcePtr (*source)();                       // the data-source list's source: caption and detection
    GdDataSourcePtr (*reader)(const DdReaderParams&);  // the source with its parameters set, or none
    const char* phase;                                 // the driver's phase line while the reader runs
};

// The input formats in list order.
std::span<const GddInputFormat> gddInputFormats();

// The row of an input-format number, or none.
const GddInputFormat* gddInputFormatOf(int number);

// The sources of the data-source list, new objects made by the rows, in
// input-format order.
std::vector<GdDataSourcePtr> gddSourceList();

}  // namespace korvex
