#pragma once
// Qt's own texts (the buttons of message boxes, the print and file dialogs) in Polish, the language
// of the station, whatever the machine's locale.

namespace gui {

// Installs Qt's Polish translations into the running Qt application, once. Returns false when they
// are not installed on the machine (the dialogs then speak Qt's English).
bool LoadPolishTranslations();

}  // namespace gui
