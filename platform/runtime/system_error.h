#pragma once
// The cause of a failed file operation in the officer's language.
#include <string>

namespace runtime {

// The system error `error` (an errno value) as a Polish phrase that follows a colon ("brak miejsca
// na dysku"); a rare error the station does not name gets the system's own text and its number.
std::string SystemErrorText(int error);

}  // namespace runtime
