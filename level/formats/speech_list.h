// SPEECHES.DAT, the playing times of a level's (or a strip package's)
// speech samples: records of 25 bytes; record 1 begins with the count N
// (32-bit signed), records 2 to N + 1 hold one SpeechSource each in their
// first 24 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/record_codec.h"

namespace qf {

inline constexpr std::size_t kSpeechRecordLength = 25;

struct SpeechSource {
    std::string SpeechName;        //  0  text 20, padded with blanks
    std::int32_t SpeechLength = 0; // 20  Long, milliseconds

    bool operator==(const SpeechSource&) const = default;
};

template <class Io, RecordOf<SpeechSource> R>
void codec(Io& io, R& r) {
    io.text(r.SpeechName, 20);
    io.i32(r.SpeechLength);
}

}  // namespace qf
