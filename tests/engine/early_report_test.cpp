// A fatal report early in start-up, before the title's media: its red lines
// stand on the backdrop while its message box is open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/settings.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/test_harness.h"
#include "tests/engine/engine_fixture.h"

namespace qf {
namespace {

class EarlyReportTest : public test::EngineTest {
protected:
    std::unique_ptr<ui::UiHarness> ui;

    ~EarlyReportTest() override { ui.reset(); }

    // Runs start-up under the harness and gives the screen as it stood while
    // the report's box was open.
    Surface screenDuringTheBox(const std::string& commandLine) {
        app.reset();
        ui.reset();
        ui = std::make_unique<ui::UiHarness>("QFEngine");
        ui->setAutoAnswer(false);
        Surface seen;
        std::function<void()> watch = [&] {
            if (dynamic_cast<ui::MessageBoxForm*>(ui->app().activeForm()) == nullptr) {
                ui->after(10, watch);
                return;
            }
            seen = ui->screen();
            ui->postKey(ui::key::kReturn);
        };
        ui->after(0, watch);
        EXPECT_EQ(runStartup(commandLine), 1);
        EXPECT_EQ(ui->messageBoxes().size(), 1U);
        return seen;
    }

    // The pixels above the box (the top 200 rows, where the report's lines
    // stand) drawn in the report's red: red without green or blue.
    static int redPixels(const Surface& screen) {
        int count = 0;
        for (int y = 0; y < 200 && y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const Pixel p = screen.row(y)[x];
                if ((p >> 16 & 0xFF) >= 0x80 && (p & 0xFFFF) == 0) ++count;
            }
        }
        return count;
    }
};

TEST_F(EarlyReportTest, TheRedLinesStandOnTheBackdropWhileTheBoxIsOpen) {
    const struct {
        const char* commandLine;
        const char* display;  // "" the first display
    } cases[] = {
        {"-QFLOADER", "No Such Display"},        // error 356 from the display mode
        {"-QFLOADER -REPORT", "No Such Display"},
        {"-REPORT", ""},                         // the loader check's refusal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        install();
        SaveSetting("Display", c.display);
        const Surface screen = screenDuringTheBox(c.commandLine);
        ASSERT_FALSE(screen.empty());
        EXPECT_GT(redPixels(screen), 50);
    }
}

}  // namespace
}  // namespace qf
