#pragma once
// Small pieces the job screens share: a stored text as the window shows it, and a table closed when a
// screen's walk over it ends, however it ends.
#include <string>

#include "app/form1.h"
#include "app/none_text.h"

namespace storage_window {

inline QString FromUtf8(const std::string &text) {
    return QString::fromStdString(text);
}

struct TableClosed {
    TTable &table;
    ~TableClosed() { table.Close(); }
};

}  // namespace storage_window
