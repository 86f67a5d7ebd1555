// Fuzz target for the runtime's readers of outside text and record bytes:
// Val and CDbl of a data field, the line splitter of text files, file-name
// patterns, and the record reader walking every kind of field. Runtime
// errors are the expected answer to bad input; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/record_codec.h"
#include "platform/runtime/text_file.h"
#include "platform/runtime/wildcard.h"

namespace {

template <class Statement>
void tolerateRuntimeErrors(Statement&& statement) {
    try {
        statement();
    } catch (const qf::RuntimeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tolerateRuntimeErrors([&] { qf::val(text); });
    tolerateRuntimeErrors([&] { qf::cLng(qf::cDbl(text)); });
    (void)qf::splitLines(text);
    const std::size_t half = size / 2;
    (void)qf::wildcardMatch(text.substr(0, half), text.substr(half));

    tolerateRuntimeErrors([&] {
        qf::RecordReader reader({data, size});
        while (reader.remaining() > 0) {
            switch (reader.u8() % 6) {
                case 0: reader.i16(); break;
                case 1: reader.i32(); break;
                case 2: reader.varText(); break;
                case 3: reader.text(reader.u8()); break;
                case 4: reader.seek(reader.position() + reader.u8()); break;  // forward only: ends
                default: reader.skip(reader.u8()); break;
            }
        }
    });
    return 0;
}
