// What the program is reading from outside data (level files, saved games),
// said while it reads, so that an error raised meanwhile can tell where the
// data it failed on lie.
//
// The code that reads names the file and record; the code that reads a
// field of it to open something names the slot or field:
//
//   ReadingFile where(path, record);       // the file, and its record (0: none)
//   ReadingSlot slot(i);                   // a slot of that record
//   ReadingField field("ActionData");      // a field of it
//   ReadingField voice("TalkVoice", t);    // an element of a field: TalkVoice(t)
//
// The scopes nest as the calls do and end with their block, also when an
// error unwinds through them. A RuntimeError takes what is being read when
// it is made (readingNow), so a handler that catches it after the scopes
// have gone can still name the place; an error made outside every scope
// takes nothing, and an error that is dropped takes its places with it.
// A slot or field belongs to the nearest file outside it; one outside
// every file names nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Where a record was read from: its file and record number, kept with what
// was made of the record so that code reading it later can name it. An
// empty file: the record was not read from a file.
struct RecordOrigin {
    std::string file;
    std::int64_t record = 0;
};

// The record being read: the innermost file scope that names a record
// (empty when there is none).
RecordOrigin readingRecord();

// One scope of what is being read. The names a scope is given must outlive
// it: a file's name is read through its string when an error is made.
class ReadingFrame {
public:
    ReadingFrame(const ReadingFrame&) = delete;
    ReadingFrame& operator=(const ReadingFrame&) = delete;

protected:
    enum class Kind { File, Slot, Field };
    ReadingFrame(Kind kind, const std::string* file, std::int64_t number, const char* field);
    ~ReadingFrame();

private:
    friend class ReadingPlaces;
    friend RecordOrigin readingRecord();
    Kind kind_;
    const std::string* file_;
    std::int64_t number_;  // the record, the slot, the field's element (-1: none)
    const char* field_;
    const ReadingFrame* outer_;
};

class ReadingFile : public ReadingFrame {
public:
    // Record 0: the file as a whole.
    explicit ReadingFile(const std::string& file, std::int64_t record = 0);
    explicit ReadingFile(const RecordOrigin& origin);
    ReadingFile(std::string&&, std::int64_t = 0) = delete;
    ReadingFile(RecordOrigin&&) = delete;
};

class ReadingSlot : public ReadingFrame {
public:
    explicit ReadingSlot(std::int64_t slot);
};

class ReadingField : public ReadingFrame {
public:
    explicit ReadingField(const char* field);
    ReadingField(const char* field, std::int64_t element);
};

// The places being read at one moment, the innermost first: each a file
// and what of it was read (", record 2, slot 1").
class ReadingPlaces {
public:
    // The places of the scopes open now.
    static ReadingPlaces now();

    bool empty() const { return places_.empty(); }

    // " (<file>, record <n>[, slot <s> | , <field>])" of the innermost place
    // whose file `text` does not name already (an error that names its own
    // file then says where its name was read); "" when there is none.
    std::string noteFor(std::string_view text) const;

private:
    struct Place {
        std::string file;
        std::string detail;
    };
    std::vector<Place> places_;
};


// " (<file><detail>)": a place as reports name it; the file's control bytes
// shown as "\xNN".
std::string placeNote(std::string_view file, std::string_view detail);

}  // namespace qf
