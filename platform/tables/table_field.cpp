// Reading and writing a field as text, integer or boolean. Integers are written as decimal text
// into a text field and read back from it with StrToInt; a boolean field reads as text "True" or
// "False". Other crossings of types are refused.
#include <cctype>

#include "platform/runtime/errors.h"
#include "platform/runtime/numbers.h"
#include "platform/tables/table.h"

namespace tables {
namespace {

constexpr const char *kTrue = "True";
constexpr const char *kFalse = "False";

// Compares byte by byte, ignoring ASCII letter case, so "true" or "FALSE" match kTrue or kFalse.
// The cast to unsigned char keeps tolower defined for bytes above 127. Texts of different lengths
// never match.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Gives the word for each field type that TypeMismatch puts into its message. The final return
// only covers a value outside the enum.
const char *TypeName(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return "tekstowym";
        case FieldType::Integer:
            return "liczbowym";
        case FieldType::Boolean:
            return "logicznym";
    }
    return "";
}

}  // namespace

// Names the table, the field number, the field's stored type and the kind asked for. It always
// throws, so callers need no return after it.
void TField::TypeMismatch(const char *as) const {
    throw EDatabaseError(table_.TableName() + ": pole " + std::to_string(index_) + " jest polem " +
                         TypeName(table_.Structure().fieldTypes[index_]) + " i nie może być użyte jako " +
                         as);
}

bool TField::IsNull() const {
    return table_.Value(index_).isNull;
}

std::string TField::AsString() const {
    const FieldValue &value = table_.Value(index_);  // checks the field number first
    return tables::AsString(table_.Structure().fieldTypes[index_], value);
}

// A null value reads as empty text whatever its type. A boolean reads as kTrue for any nonzero
// number, so 2 reads "True".
std::string AsString(FieldType type, const FieldValue &value) {
    if (value.isNull) return {};
    switch (type) {
        case FieldType::Text:
            return value.text;
        case FieldType::Integer:
            return std::to_string(value.number);
        case FieldType::Boolean:
            return value.number ? kTrue : kFalse;
    }
    return {};
}

int32_t TField::AsInteger() const {
    const FieldValue &value = table_.Value(index_);
    switch (table_.Structure().fieldTypes[index_]) {
        case FieldType::Text:
            // A null text field reads as 0 without reaching StrToInt. A boolean field breaks out
            // to TypeMismatch, which throws.
            return value.isNull ? 0 : StrToInt(value.text);
        case FieldType::Integer:
            return value.number;
        case FieldType::Boolean:
            break;
    }
    TypeMismatch("liczba całkowita");
}

bool TField::AsBoolean() const {
    // Value is read before the type check so that the field number is checked before fieldTypes is
    // indexed with it.
    const FieldValue &value = table_.Value(index_);
    if (table_.Structure().fieldTypes[index_] != FieldType::Boolean) TypeMismatch("wartość logiczna");
    return value.number != 0;
}

void TField::SetAsString(std::string_view text) const {
    // The number is checked before fieldTypes is indexed with it.
    table_.CheckField(index_);
    FieldValue value;
    // Empty text stores null for every type, so "" never reaches StrToInt or the boolean match.
    value.isNull = text.empty();
    switch (table_.Structure().fieldTypes[index_]) {
        case FieldType::Text:
            value.text = text;
            break;
        case FieldType::Integer:
            if (!value.isNull) value.number = StrToInt(text);
            break;
        case FieldType::Boolean:
            if (value.isNull) break;
            // "True" in any letter case stores 1, and "False" leaves number as FieldValue starts
            // it. Any other text raises EConvertError before Assign runs.
            if (SameLetters(text, kTrue))
                value.number = 1;
            else if (!SameLetters(text, kFalse))
                throw EConvertError("'" + std::string(text) + "' nie jest wartością logiczną");
            break;
    }
    table_.Assign(index_, std::move(value));
}

void TField::SetAsInteger(int32_t number) const {
    table_.CheckField(index_);
    FieldValue value;
    // An integer is never stored as null. For example, 42 written to a text field stores "42",
    // which AsInteger reads back through StrToInt.
    value.isNull = false;
    switch (table_.Structure().fieldTypes[index_]) {
        case FieldType::Text:
            value.text = std::to_string(number);
            break;
        case FieldType::Integer:
            value.number = number;
            break;
        case FieldType::Boolean:
            // TypeMismatch throws, so a boolean field never reaches Assign.
            TypeMismatch("liczba całkowita");
    }
    table_.Assign(index_, std::move(value));
}

void TField::SetAsBoolean(bool flag) const {
    table_.CheckField(index_);
    if (table_.Structure().fieldTypes[index_] != FieldType::Boolean) TypeMismatch("wartość logiczna");
    // Stores a value that is not null, with number 1 or 0 and empty text.
    table_.Assign(index_, FieldValue{false, flag ? 1 : 0, {}});
}

}  // namespace tables
