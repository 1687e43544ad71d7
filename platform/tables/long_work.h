#pragma once
// Work of the table engine that can take seconds (indexes rebuilt from every record of a large
// file). The program's window says how such work runs, so that it can show a sign of it meanwhile;
// until then it runs at once on the caller's thread.
#include <functional>
#include <string>

namespace tables {

// `what`: the table the work is for. The runner returns once `work` has ended and raises what it
// raised.
using LongWorkRunner = std::function<void(const std::string &what, const std::function<void()> &work)>;

void SetLongWorkRunner(LongWorkRunner runner);
void RunLongWork(const std::string &what, const std::function<void()> &work);

}  // namespace tables
