// Runs the real qfpack program from the build folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/package/package_library.h"
#include "tests/support/temp_dir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

class QfpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("QF_BINARY_DIR");
        ASSERT_NE(binary, nullptr) << "run through CTest";
        tool_ = fs::path(binary) / "tools" / "qfpack";
        ASSERT_TRUE(fs::exists(tool_)) << tool_;
    }

    // Runs qfpack in the temporary folder with the given arguments.
    Result run(const std::string& args) const {
        const std::string command =
            "cd '" + dir_.path() + "' && '" + tool_.string() + "' " + args + " 2>&1";
        Result result;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            result.output += buffer;
        }
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path tool_;
    test::TempDir dir_;
};

TEST_F(QfpackTest, CreateListExtract) {
    dir_.write("b.wav", std::string("BB\0B", 4));
    dir_.write("sub/A.BMP", "AAAAA");

    // Members keep the order given and are named by their file name.
    ASSERT_EQ(run("create P.GRP P.DAT b.wav sub/A.BMP").status, 0);
    const Result list = run("list P.DAT");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.output, "0\t4\tb.wav\n1\t5\tA.BMP\n");

    ASSERT_EQ(run("extract P.GRP P.DAT B.WAV out.wav").status, 0);
    EXPECT_EQ(dir_.read("out.wav"), std::string("BB\0B", 4));

    PackageLibrary lib;
    EXPECT_EQ(lib.entryIndex(dir_.path("P.DAT"), "a.bmp"), 1);
}

TEST_F(QfpackTest, EmptyPackage) {
    ASSERT_EQ(run("create E.GRP E.DAT").status, 0);
    const Result list = run("list E.DAT");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.output, "");
}

TEST_F(QfpackTest, ErrorsAndUsage) {
    dir_.write("a..b", "x");
    const struct {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"", 2, "usage"},
        {"list", 2, "usage"},
        {"frobnicate X.DAT", 2, "usage"},
        {"extract P.GRP P.DAT", 2, "usage"},
        {"list NONE.DAT", 1, "error 53"},
        {"create P.GRP P.DAT missing.wav", 1, "error 53"},
        {"create P.GRP P.DAT a..b", 1, "error 52"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
    EXPECT_FALSE(dir_.exists("P.GRP"));
    ASSERT_EQ(run("create P.GRP P.DAT").status, 0);
    const Result r = run("extract P.GRP P.DAT NONE.WAV out");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("NONE.WAV"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace qf
