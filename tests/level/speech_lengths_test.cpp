/*
 * Tests how ReadSpeechLengths fills SpeechesConnections from a level's SPEECHES.DAT, a run of
 * 25-byte records: the first holds the entry count at offset 0, and each later one holds a 20-byte
 * name and a 32-bit length at offset 20. The fixture prepares a level before each test, and
 * speeches() reads the loaded entries back in a fixed key order so they can be compared as one
 * list.
 */
#include "level/speech_lengths.h"

#include <gtest/gtest.h>

#include "level/formats/record_list_file.h"
#include "level/formats/speech_list.h"
#include "tests/level/level_fixture.h"
#include "tests/level/record_bytes.h"

namespace qf {
namespace {

using test::RecordBytes;

class SpeechLengthsTest : public test::LevelTest {
protected:
    SpeechLengthsTest() { prepareLevel(); }

    std::string path() const { return levelPath("SPEECHES.DAT"); }

    // Skips keys the collection lacks, so the result holds only loaded names, always ordered
    // HALLO, DAG ZEG, ECHO, LAATSTE whatever order the file used.
    static std::vector<std::pair<std::string, std::int32_t>> speeches() {
        std::vector<std::pair<std::string, std::int32_t>> out;
        // The collection's keys are not listed; the tests look them up.
        for (const char* key : {"HALLO", "DAG ZEG", "ECHO", "LAATSTE"}) {
            if (SpeechesConnections.contains(key)) out.emplace_back(key, SpeechesConnections.item(key));
        }
        return out;
    }
};

TEST_F(SpeechLengthsTest, NamesAreTrimmedAndUpperCasedAndTheFirstOfTwoStays) {
    // A prior entry shows that reading replaces the collection rather than adding to it.
    SpeechesConnections.add(1, "OUD");
    std::string file = RecordBytes(25).i32(0, 4).str();
    file += RecordBytes(25).text(0, "  Hallo", 20).i32(20, 1200).str();
    file += RecordBytes(25).text(0, "Dag zeg", 20, '\0').i32(20, 830).str();
    // The first HALLO (1200) is kept and this one (5) dropped, so four records give a count of 3.
    file += RecordBytes(25).text(0, "HALLO", 20).i32(20, 5).str();  // the same name again
    file += RecordBytes(25).text(0, "echo", 20).i32(20, -3).str();
    dir.write("game/DEEL1/SPEECHES.DAT", file);

    ReadSpeechLengths(path());

    EXPECT_EQ(SpeechesConnections.count(), 3);
    EXPECT_FALSE(SpeechesConnections.contains("OUD"));
    EXPECT_EQ(speeches(), (std::vector<std::pair<std::string, std::int32_t>>{
                              {"HALLO", 1200}, {"DAG ZEG", 830}, {"ECHO", -3}}));
}

TEST_F(SpeechLengthsTest, AFileThatBreaksOffKeepsWhatCameBefore) {
    const std::vector<SpeechSource> list{{"HALLO", 1200}, {"ECHO", 900}, {"LAATSTE", 400}};
    const Bytes bytes = encodeListFile(list, kSpeechRecordLength);
    // The count says three; the third record stops inside its length.
    dir.write("game/DEEL1/SPEECHES.DAT", std::string(bytes.begin(), bytes.begin() + 3 * 25 + 22));
    ReadSpeechLengths(path());
    EXPECT_EQ(speeches(), (std::vector<std::pair<std::string, std::int32_t>>{{"HALLO", 1200}, {"ECHO", 900}}));

    // A count far above the records read what there is and stops.
    dir.write("game/DEEL1/SPEECHES.DAT", RecordBytes(25).i32(0, 2000000000).str() +
                                             RecordBytes(25).text(0, "ECHO", 20).i32(20, 7).str());
    ReadSpeechLengths(path());
    EXPECT_EQ(speeches(), (std::vector<std::pair<std::string, std::int32_t>>{{"ECHO", 7}}));
}

TEST_F(SpeechLengthsTest, AMissingOrEmptyFileLeavesTheCollectionEmptyWhateverTheSwitches) {
    prepareLevel("-QFLOADER -NOERRHANDLE");
    SpeechesConnections.add(1, "OUD");
    EXPECT_NO_THROW(ReadSpeechLengths(path()));
    EXPECT_EQ(SpeechesConnections.count(), 0);

    dir.write("game/DEEL1/SPEECHES.DAT", "");
    EXPECT_NO_THROW(ReadSpeechLengths(path()));
    EXPECT_EQ(SpeechesConnections.count(), 0);

    // A negative count yields no entries rather than an error.
    dir.write("game/DEEL1/SPEECHES.DAT", RecordBytes(25).i32(0, -4).str());
    EXPECT_NO_THROW(ReadSpeechLengths(path()));
    EXPECT_EQ(SpeechesConnections.count(), 0);
}

}  // namespace
}  // namespace qf
