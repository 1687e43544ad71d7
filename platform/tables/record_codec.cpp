/*
 * Encodes records into their tag stream and decodes them lazily through RecordView. EncodeRecord
 * trims trailing empty fields, then writes each tag with PutVarint. A view is Reset onto a
 * record's bytes and structure. Read, ReadText, ReadAll and Whole all go through Locate, which
 * walks tags forward from where the last walk stopped and caches each field's tag and payload
 * offset in slots_. Once damage is found it sticks until the next Reset, so every later read on
 * the view fails.
 */
#include "platform/tables/record_codec.h"

#include <limits>

namespace tables {
namespace {

// Little-endian base 128: seven bits per byte, with the high bit set on all but the last byte;
// e.g. 300 becomes 0xAC 0x02.
void PutVarint(std::string &out, uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>(0x80 | (value & 0x7F));
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Advances offset past one varint. Returns false when the bytes run out, when more than ten bytes
// are used, or when the tenth byte carries bits beyond the 64th.
bool GetVarint(const uint8_t *data, size_t size, size_t &offset, uint64_t &value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (offset >= size) return false;
        const uint8_t byte = data[offset++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return shift < 63 || byte <= 1;
    }
    return false;
}

// Maps signed to unsigned so that small magnitudes stay short: 0→0, -1→1, 1→2, -2→3.
uint64_t ZigZag(int32_t value) {
    return (static_cast<uint64_t>(static_cast<int64_t>(value)) << 1) ^
           static_cast<uint64_t>(static_cast<int64_t>(value) >> 63);
}

bool UnZigZag(uint64_t encoded, FieldType type, int32_t &value) {
    // The inverse of ZigZag; e.g. 3 gives 1 ^ -1 = -2.
    const int64_t decoded = static_cast<int64_t>(encoded >> 1) ^ -static_cast<int64_t>(encoded & 1);
    // A value outside int32, or a boolean other than 0 or 1, counts as damage.
    if (decoded < std::numeric_limits<int32_t>::min() || decoded > std::numeric_limits<int32_t>::max())
        return false;
    if (type == FieldType::Boolean && decoded != 0 && decoded != 1) return false;
    value = static_cast<int32_t>(decoded);
    return true;
}

}  // namespace

std::string EncodeRecord(const TableStructure &structure, const std::vector<FieldValue> &values) {
    // Trailing nulls and empty texts are dropped; e.g. (5, "", null) for Integer, Text, Integer
    // stores only field 0. The decoder reads the missing tail as empty fields.
    size_t used = values.size();
    while (used > 0 && (values[used - 1].isNull ||
                        (structure.fieldTypes[used - 1] == FieldType::Text && values[used - 1].text.empty())))
        --used;
    std::string out;
    for (size_t field = 0; field < used; ++field) {
        const FieldValue &value = values[field];
        if (structure.fieldTypes[field] == FieldType::Text) {
            // A text's tag is its length + 1, which leaves 0 for null. A non-null empty text
            // inside the record gets tag 1.
            PutVarint(out, value.isNull ? 0 : value.text.size() + 1);
            if (!value.isNull) out += value.text;
        } else {
            // Tag is ZigZag + 1; e.g. -1 is stored as tag 2.
            PutVarint(out, value.isNull ? 0 : ZigZag(value.number) + 1);
        }
    }
    return out;
}

void RecordView::Reset(const uint8_t *data, size_t size, const TableStructure &structure) {
    data_ = data;
    size_ = size;
    structure_ = &structure;
    // slots_ only grows, so a reused view keeps its storage. Zeroing the counters discards every
    // slot located before.
    if (slots_.size() < static_cast<size_t>(structure.FieldCount()))
        slots_.resize(static_cast<size_t>(structure.FieldCount()));
    located_ = 0;
    next_ = 0;
    endsEmpty_ = false;
    damaged_ = false;
}

bool RecordView::Locate(int field, Slot &slot) {
    // Only fields past the walked prefix need a walk, and a damaged view never walks again.
    if (field >= located_ && !damaged_) LocateUpTo(field);
    if (damaged_) return false;
    slot = slots_[static_cast<size_t>(field)];
    return true;
}

// Walks the tags up to field `field`, checking each as it goes. Kept in locals while walking, as
// the slots written could otherwise be the counters for all the compiler knows.
void RecordView::LocateUpTo(int field) {
    const std::vector<FieldType> &types = structure_->fieldTypes;
    const int count = structure_->FieldCount();
    int located = located_;
    size_t next = next_;
    bool endsEmpty = endsEmpty_;
    bool damaged = false;
    while (located <= field) {
        Slot &slot = slots_[static_cast<size_t>(located)];
        if (next == size_) {  // the rest of the fields were left out as empty
            slot = {0, next};
            ++located;
            continue;
        }
        uint64_t tag;
        if (data_[next] < 0x80) {  // most tags take one byte
            tag = data_[next++];
        } else if (!GetVarint(data_, size_, next, tag)) {
            damaged = true;
            break;
        }
        const size_t payload = next;
        const FieldType type = types[static_cast<size_t>(located)];
        const bool text = type == FieldType::Text;
        // Remembered for the end check, because a stored record never finishes on an empty field
        // (tag 0, or tag 1 for text).
        endsEmpty = tag == 0 || (text && tag == 1);
        if (text && tag > 0) {
            // Compared against the remaining bytes rather than next + length, which could overflow
            // for a huge tag.
            if (tag - 1 > size_ - next) {
                damaged = true;
                break;
            }
            next += tag - 1;
        }
        int32_t number;
        // The number is decoded only to check its range; the slot keeps the raw tag.
        if (!text && tag > 0 && !UnZigZag(tag - 1, type, number)) {
            damaged = true;
            break;
        }
        slot = {tag, payload};
        ++located;
        // Damaged when bytes remain after the structure's last field, or when the bytes end on an
        // empty field; e.g. tags 05 00 end empty.
        if ((located == count && next != size_) || (next == size_ && endsEmpty)) {
            damaged = true;
            break;
        }
    }
    located_ = located;
    next_ = next;
    endsEmpty_ = endsEmpty;
    damaged_ = damaged;
}

bool RecordView::ReadText(int field, std::string_view &text) {
    Slot slot;
    if (!Locate(field, slot)) return false;
    // Tag 0 gives an empty view. A text tag of 1 gives a zero-length view at the payload offset.
    text = slot.tag == 0
               ? std::string_view()
               : std::string_view(reinterpret_cast<const char *>(data_ + slot.payload), slot.tag - 1);
    return true;
}

bool RecordView::Read(int field, FieldValue &value) {
    Slot slot;
    if (!Locate(field, slot)) return false;
    const FieldType type = structure_->fieldTypes[field];
    value.isNull = slot.tag == 0 || (type == FieldType::Text && slot.tag == 1);  // an empty text is empty
    value.number = 0;
    value.text.clear();
    if (value.isNull) return true;
    if (type == FieldType::Text) {
        value.text.assign(reinterpret_cast<const char *>(data_ + slot.payload), slot.tag - 1);
        return true;
    }
    // The result is whether the number decodes.
    return UnZigZag(slot.tag - 1, type, value.number);
}

// Locating the last field walks and checks every tag, including the trailing-bytes rule.
bool RecordView::Whole() {
    Slot slot;
    return structure_->FieldCount() == 0 || Locate(structure_->FieldCount() - 1, slot);
}

bool RecordView::ReadAll(std::vector<FieldValue> &values) {
    // On failure, the fields before the failing one are filled and the rest keep what they held.
    values.resize(structure_->FieldCount());
    for (int field = 0; field < structure_->FieldCount(); ++field)
        if (!Read(field, values[field])) return false;
    return true;
}

}  // namespace tables
