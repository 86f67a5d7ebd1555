#include "platform/runtime/reading_context.h"

#include "platform/runtime/control_bytes.h"

namespace qf {

namespace {

// The innermost scope open on this thread (a thread of the sound or video
// libraries that raises an error reads nothing of the game's).
//
// The video module (QF_VIDEO_MODULE) reads no game data and opens no scope,
// so it keeps no thread-local variable: the thread-local block of a module
// that was unloaded again stays listed with every thread, and
// LeakSanitizer's tracer, which reads them all, ends the program on it.
#if QF_VIDEO_MODULE
const ReadingFrame* innermost = nullptr;
#else
thread_local const ReadingFrame* innermost = nullptr;
#endif

}  // namespace

ReadingFrame::ReadingFrame(Kind kind, const std::string* file, std::int64_t number, const char* field)
    : kind_(kind), file_(file), number_(number), field_(field), outer_(innermost) {
    innermost = this;
}

ReadingFrame::~ReadingFrame() { innermost = outer_; }

ReadingFile::ReadingFile(const std::string& file, std::int64_t record) : ReadingFrame(Kind::File, &file, record, nullptr) {}

ReadingFile::ReadingFile(const RecordOrigin& origin) : ReadingFile(origin.file, origin.record) {}

ReadingSlot::ReadingSlot(std::int64_t slot) : ReadingFrame(Kind::Slot, nullptr, slot, nullptr) {}

ReadingField::ReadingField(const char* field) : ReadingFrame(Kind::Field, nullptr, -1, field) {}

ReadingField::ReadingField(const char* field, std::int64_t element) : ReadingFrame(Kind::Field, nullptr, element, field) {}

ReadingRecord::ReadingRecord(const RecordOrigin& origin, std::string_view field, std::int64_t element)
    : ReadingFile(origin.of(field, element)), keep_(origin.changes) {}

ReadingRecordField::ReadingRecordField(const RecordOrigin& origin, const char* field, std::int64_t element)
    : record_(origin, field, element), field_(field, element) {}

const RecordOrigin& RecordOrigin::of(std::string_view field, std::int64_t element) const {
    if (changes != nullptr) {
        for (const RecordChanges& c : *changes) {
            if (c.holds(field, element)) return c.from;
        }
    }
    return *this;
}

bool RecordChanges::holds(std::string_view field, std::int64_t element) const {
    for (const auto& [name, at] : fields) {
        if (name == field && (element < 0 || at < 0 || at == element)) return true;
    }
    return false;
}

ReadingPlaces ReadingPlaces::now() {
    ReadingPlaces out;
    // The slots and fields met so far, the innermost first: they belong to
    // the next file outside them.
    std::vector<std::string> parts;
    for (const ReadingFrame* f = innermost; f != nullptr; f = f->outer_) {
        switch (f->kind_) {
            case ReadingFrame::Kind::Slot:
                parts.push_back(", slot " + std::to_string(f->number_));
                break;
            case ReadingFrame::Kind::Field:
                parts.push_back(", " + std::string(f->field_) +
                                (f->number_ >= 0 ? "(" + std::to_string(f->number_) + ")" : std::string()));
                break;
            case ReadingFrame::Kind::File:
                if (!f->file_->empty()) {
                    std::string detail = f->number_ > 0 ? ", record " + std::to_string(f->number_) : std::string();
                    for (auto part = parts.rbegin(); part != parts.rend(); ++part) detail += *part;
                    out.places_.push_back({*f->file_, std::move(detail)});
                }
                parts.clear();
                break;
        }
    }
    return out;
}

std::string ReadingPlaces::noteFor(std::string_view text) const {
    for (const Place& place : places_) {
        // The error's texts show a name's control bytes escaped.
        if (text.find(escapeControlBytes(place.file)) == std::string_view::npos) {
            return placeNote(place.file, place.detail);
        }
    }
    return {};
}

RecordOrigin readingRecord() {
    for (const ReadingFrame* f = innermost; f != nullptr; f = f->outer_) {
        if (f->kind_ == ReadingFrame::Kind::File && f->number_ > 0 && !f->file_->empty()) {
            RecordOrigin origin;
            origin.file = *f->file_;
            origin.record = f->number_;
            return origin;
        }
    }
    return {};
}

std::string placeNote(std::string_view file, std::string_view detail) {
    // A file listed from a folder may be named with any bytes.
    return " (" + escapeControlBytes(file) + std::string(detail) + ")";
}

}  // namespace qf
