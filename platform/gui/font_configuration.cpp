#include "platform/gui/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include "platform/runtime/background_task.h"

namespace gui {

void LoadFontConfigurationAhead() {
    // Waited for when the program ends, should it end before the loading does.
    static runtime::BackgroundTask<void> loader([] { FcInit(); });
}

}  // namespace gui
