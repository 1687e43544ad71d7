#pragma once
// A table closed when a job screen's walk over it ends, however it ends.
#include "app/form1.h"

namespace storage_window {

struct TableClosed {
    TTable &table;
    ~TableClosed() { table.Close(); }
};

}  // namespace storage_window
