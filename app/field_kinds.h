#pragma once
// The kind of value every editable control of the main window takes from the officer, stated in one
// table (app/typed_fields.cpp): what the window binds to each field, and what a test walks.
#include <QString>
#include <string>
#include <vector>

#include "platform/runtime/typed_value.h"

class TEdit;
class TForm1;
namespace gui {
class EditControl;
}

enum class FieldKind {
    Number,      // a number of the entry's range and precision (a whole number where the range is whole)
    Day,         // a real day, YYYY-MM-DD
    DayAndTime,  // a real day, a time of it may follow: YYYY-MM-DD HH:MM[:SS]
    Choice,      // one of a few texts (`choices`)
    Text,        // text
    Computed,    // nothing typed: the program computes it and writes it with `range.decimals` decimals
    Nothing,     // nothing typed: the program fills it, the job keeps a choice made elsewhere, or it is never shown
};

struct FieldEntry {
    gui::EditControl *control = nullptr;
    FieldKind kind = FieldKind::Nothing;
    QString name;                  // as the officer reads it, for the messages
    runtime::NumberRange range{};  // Number, Computed
    // Text: a text of blanks only is no value ("---"); and a number kept as text (`numberPart`) holds
    // no blanks at its ends, a lone separator in it being no value either.
    bool blankIsNone = false;
    bool numberPart = false;
    // The station's text file that keeps the field's text between starts (empty: none), whose letters
    // the field's text keeps to.
    QString rememberedIn{};
    // Text a document's QR code carries: only the letters a code holds.
    bool coded = false;
    // A document of every job prints the field's value as the field shows it, or as much of it as its
    // place holds (annex B or the protocol).
    bool printed = false;
    // The job's record keeps the field's text (by the record's field list) or the number the
    // evaluation reads from it (the tariffs, the counters, the grid).
    bool recorded = false;
    // Where a value that neither the job nor the station's files keep goes: the search it starts,
    // the table of legal texts it edits, the field it types into.
    const char *usedBy = nullptr;
    // Number: the evaluation rounds the number itself to single precision and shows it with this
    // many decimals, so the range ends where single precision still holds every number of the
    // range's decimals; -1: the evaluation keeps the number as typed.
    int singleDecimals = -1;
    std::vector<std::string> choices{};  // Choice
};

// Every editable control of the window, each once.
std::vector<FieldEntry> FieldKindTable(TForm1 &form);

// The fields whose texts the documents' QR codes carry, in code page 1250.
std::vector<TEdit *> CodedTexts(TForm1 &form);
// Whether the field sends its value anywhere: the record, a document, a code, a station file or a use
// of its own.
bool HasAPlace(const FieldEntry &field);
// The fields whose value a document of every job prints as the field shows it, or as much of it as
// its place holds.
std::vector<gui::EditControl *> PrintedInEveryJob(TForm1 &form);
