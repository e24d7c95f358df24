// The converted file being written: its lines gathered in memory and handed
// to the line writer WRITE in large pieces (LineBuffer, the run's one way
// of writing a file line by line). The driver flushes it when a file is
// converted; what was not flushed when a run stops is not written: the
// file of a failed run is incomplete anyway.
#pragma once

#include "frame/services/linebuffer.h"

namespace korvex {

using SourceWriter = LineBuffer;

}  // namespace korvex
