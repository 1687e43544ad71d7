#pragma once
// Counts the program's own requests to move the keyboard focus (SetFocus), so that a change handler
// can tell a focus it moved on purpose from one Qt moved off a field the handler locked for a moment.
#include <cstdint>

namespace gui {

uint64_t FocusRequests();
void CountFocusRequest();

}  // namespace gui
