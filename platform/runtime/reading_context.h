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
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

struct RecordChanges;

// Where a record was read from: its file and record number, kept with what
// was made of the record so that code reading it later can name it. An
// empty file: the record was not read from a file.
//
// A record can be another's with some values taken from other records on
// top (a saved game's object over the part's own): `changes` then says
// which values came from which record, and each field is named where its
// value came from (of).
struct RecordOrigin {
    std::string file;
    std::int64_t record = 0;
    std::shared_ptr<const std::vector<RecordChanges>> changes;

    // Where the value of `field` (its element `element`; -1: a field that
    // is no list, or any element of one) came from: the first record of
    // `changes` that gave it, else this one.
    const RecordOrigin& of(std::string_view field, std::int64_t element = -1) const;
};

// Values of a record that came from another record: that record, and the
// fields (with their elements, -1 for a field that is no list) whose values
// it gave. The names are the record kind's field names.
struct RecordChanges {
    RecordOrigin from;
    std::vector<std::pair<std::string, std::int64_t>> fields;

    // Whether the field's element is among them (element -1: any of its
    // elements).
    bool holds(std::string_view field, std::int64_t element) const;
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

// The record that gave a field's value (RecordOrigin::of), read as a file
// and record; it keeps the changes that name it alive while it is open, so
// the record may be replaced meanwhile (a level that ends inside an
// activation).
class ReadingRecord : public ReadingFile {
public:
    ReadingRecord(const RecordOrigin& origin, std::string_view field, std::int64_t element = -1);

private:
    std::shared_ptr<const std::vector<RecordChanges>> keep_;
};

// A field of a record, read where its value came from: the record that gave
// the value, and the field.
class ReadingRecordField {
public:
    ReadingRecordField(const RecordOrigin& origin, const char* field, std::int64_t element = -1);

private:
    ReadingRecord record_;
    ReadingField field_;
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
