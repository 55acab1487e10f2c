#pragma once

namespace norvak {

// Trims the program's working set on a thread of its own, as the program
// goes to the background. Nothing is written to disk and nothing is run.
void StartWorkingSetFlush();

}  // namespace norvak
