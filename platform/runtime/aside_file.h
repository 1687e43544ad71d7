#pragma once
// A file written aside in the folder of the file it is to replace, renamed over that file once it
// is whole. It is hidden, named ".aside-<16 hex digits of the replaced file's name>-<6 characters>",
// and held (flock) by its writer while it is open, so that a file of that pattern which no one holds
// is known to be left by a write that was killed or cut short.
#include <string>

namespace runtime {

// Removes the files aside left for `path` that no one holds, then creates one (mode 0600) held by
// the descriptor returned; -1 with errno set when it cannot. `aside` is set to its path. Nothing
// but files of that pattern for this very name is ever removed.
int CreateAside(const std::string &path, std::string &aside);

}  // namespace runtime
