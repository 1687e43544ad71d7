/*
 * Turns an errno value into a short Polish text: common file, disk and memory errors each get a
 * fixed phrase, with EACCES and EPERM sharing one and EMFILE and ENFILE another, and any other
 * value falls back to the C library's strerror text with the number appended.
 */
#include "platform/runtime/system_error.h"

#include <cerrno>
#include <cstring>

namespace runtime {

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "nie ma takiego pliku ani folderu";
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case ENOSPC:
            return "brak miejsca na dysku";
        case EDQUOT:
            return "przekroczony przydział miejsca na dysku";
        case EROFS:
            return "dysk jest tylko do odczytu";
        case EISDIR:
            return "to jest folder, a nie plik";
        case ENOTDIR:
            return "część ścieżki nie jest folderem";
        case ENAMETOOLONG:
            return "za długa nazwa pliku";
        case ELOOP:
            return "za dużo dowiązań symbolicznych w ścieżce";
        case EIO:
            return "błąd odczytu lub zapisu dysku";
        case EMFILE:
        case ENFILE:
            return "za dużo otwartych plików";
        case ENOMEM:
            return "brak pamięci";
        case EBUSY:
            return "plik jest zajęty";
        case ETXTBSY:
            return "plik jest w użyciu";
        case EFBIG:
            return "plik jest za duży";
        default:
            // The strerror text follows the C library's message locale, so the numeric code is
            // added to keep the error identifiable in any language.
            return std::string(std::strerror(error)) + " (kod " + std::to_string(error) + ")";
    }
}

}  // namespace runtime
