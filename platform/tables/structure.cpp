#include "platform/tables/structure.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/errors.h"

namespace tables {

// For example, "tIA" gives field 0 as indexed text, field 1 as an integer and field 2 as the
// auto-numbered integer, with indexedFields {0} and autoNumberField 2.
TableStructure TableStructure::FromLetters(std::string_view letters) {
    TableStructure structure;
    structure.fieldTypes.reserve(letters.size());
    for (char letter : letters) {
        const int field = structure.FieldCount();
        switch (std::toupper(static_cast<unsigned char>(letter))) {
            case 'T':
                structure.fieldTypes.push_back(FieldType::Text);
                break;
            case 'I':
                structure.fieldTypes.push_back(FieldType::Integer);
                break;
            case 'B':
                structure.fieldTypes.push_back(FieldType::Boolean);
                break;
            case 'A':
                // Only a lowercase 'a' is refused here; Index likewise refuses to index the
                // auto-numbered field.
                if (letter == 'a')
                    throw EDatabaseError("pole numerowane automatycznie nie może być indeksowane");
                if (structure.autoNumberField >= 0)
                    throw EDatabaseError("a table can have only one auto-numbered field");
                structure.autoNumberField = field;
                structure.fieldTypes.push_back(FieldType::Integer);
                break;
            default:
                throw EDatabaseError("nieznany typ pola „" + std::string(1, letter) + "” (pole " +
                                     std::to_string(field) + ")");
        }
        // Fields are visited in order, so indexedFields comes out ascending.
        if (std::islower(static_cast<unsigned char>(letter))) structure.indexedFields.push_back(field);
    }
    return structure;
}

std::string TableStructure::TypeLetters() const {
    std::string letters;
    letters.reserve(fieldTypes.size());
    for (int field = 0; field < FieldCount(); ++field)
        letters += field == autoNumberField ? 'A' : static_cast<char>(fieldTypes[field]);
    return letters;
}

std::string TableStructure::Letters() const {
    std::string letters = TypeLetters();
    for (int field : indexedFields)
        letters[static_cast<size_t>(field)] = static_cast<char>(std::tolower(static_cast<unsigned char>(letters[field])));
    return letters;
}

void TableStructure::Index(int field) {
    if (field < 0 || field >= FieldCount() || field == autoNumberField)
        throw EDatabaseError("pole " + std::to_string(field) + " nie może być indeksowane");
    // Inserting at the lower bound keeps the list sorted; a field that is already indexed is
    // skipped, so no duplicate appears.
    const auto at = std::lower_bound(indexedFields.begin(), indexedFields.end(), field);
    if (at == indexedFields.end() || *at != field) indexedFields.insert(at, field);
}

bool TableStructure::Indexed(int field) const {
    return std::binary_search(indexedFields.begin(), indexedFields.end(), field);
}

}  // namespace tables
