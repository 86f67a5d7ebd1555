// Message boxes: buttons and answers by style, the record, keyboard.
#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "platform/ui/test_harness.h"

namespace qf::ui {
namespace {

// The style value picks the buttons and the default answer. Adding 256 moves the default to the
// second button (4 + 256 gives No), and adding 512 moves it to the third (3 + 512 gives Cancel).
TEST(MessageBoxTest, ButtonsAndDefaultAnswerByStyle) {
    struct Case {
        int style;
        std::vector<int> buttons;
        int byDefault;
    };
    const Case cases[] = {
        {16, {kAnswerOk}, kAnswerOk},
        {20, {kAnswerYes, kAnswerNo}, kAnswerYes},
        {48, {kAnswerOk}, kAnswerOk},
        {64, {kAnswerOk}, kAnswerOk},
        {4 + 256, {kAnswerYes, kAnswerNo}, kAnswerNo},
        {3 + 512, {kAnswerYes, kAnswerNo, kAnswerCancel}, kAnswerCancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageBoxButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(defaultAnswer(c.style), c.byDefault) << c.style;
    }
}

TEST(MessageBoxTest, QueuedAnswersAndTheRecord) {
    // The harness's title is the title a box gets when msgBox is called without one.
    UiHarness h("Quillory Fable");
    // The queued answer goes to the next box only; the second box is auto-answered with its
    // default, OK.
    h.answerMessageBox(kAnswerNo);
    EXPECT_EQ(msgBox("Retry?", 20, "Error"), kAnswerNo);
    EXPECT_EQ(msgBox("Info", 64), kAnswerOk);  // auto-answered, untitled: the program's title
    ASSERT_EQ(h.messageBoxes().size(), 2u);
    EXPECT_EQ(h.messageBoxes()[1].title, "Quillory Fable");
    EXPECT_EQ(h.messageBoxes()[0].answer, kAnswerNo);
}

TEST(MessageBoxTest, TheListenerHearsOfEveryBoxBeforeItIsAnswered) {
    UiHarness h("Quillory Fable");
    std::vector<MessageBoxRecord> heard;
    std::vector<bool> boxUp;
    // The listener runs before the box is answered or shown: each record still has answer 0, and
    // the active form is not a MessageBoxForm.
    h.app().setMessageBoxListener([&](const MessageBoxRecord& box) {
        heard.push_back(box);
        boxUp.push_back(dynamic_cast<MessageBoxForm*>(h.app().activeForm()) != nullptr);
    });
    h.answerMessageBox(kAnswerNo);
    EXPECT_EQ(msgBox("Retry?", 20, "Error"), kAnswerNo);  // answered from the queue
    EXPECT_EQ(msgBox("Info", 64), kAnswerOk);             // answered at once
    h.setAutoAnswer(false);
    h.after(10, [&] { h.postKey(key::kReturn); });
    EXPECT_EQ(msgBox("Shown", 48, "Let op"), kAnswerOk);  // shown and answered by a key
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].title, "Error");
    EXPECT_EQ(heard[0].text, "Retry?");
    EXPECT_EQ(heard[0].style, 20);
    EXPECT_EQ(heard[1].title, "Quillory Fable");
    EXPECT_EQ(heard[2].title, "Let op");
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].answer, 0) << i;
        EXPECT_FALSE(boxUp[i]) << i;
    }
}

// A line break breaks a box's line; any other control byte but tab shows as
// "\xNN", as shown and as recorded.
TEST(MessageBoxTest, ControlBytesButLineBreaksAndTabShowEscaped) {
    UiHarness h;
    // The explicit length of 28 keeps the embedded NUL and the "." after it; built from a plain
    // char pointer, the text would stop at the NUL.
    msgBox(std::string("Line one\nLine\ttwo\r\nthree\x1B\x01\0.", 28), 16, "Error");
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    EXPECT_EQ(h.messageBoxes()[0].text, "Line one\nLine\ttwo\r\nthree\\x1B\\x01\\x00.");
}

TEST(MessageBoxTest, ShownBoxAnswersByClickAndKeysWhileTimersRun) {
    UiHarness h;
    h.setAutoAnswer(false);
    int ticks = 0;
    // This callback runs at 500, inside the modal loop of the msgBox call below.
    h.after(500, [&] {
        // The box is the active form; click its second button (No).
        Form* box = h.app().activeForm();
        ASSERT_NE(box, nullptr);
        auto* mb = dynamic_cast<MessageBoxForm*>(box);
        ASSERT_NE(mb, nullptr);
        const ScreenPoint o = mb->cmdButton1.screenOrigin();
        h.postClick(o.x + 5, o.y + 5);
    });
    // Timers at 100, 200, 300 and 400 all fire before the click at 500 closes the box, so ticks
    // reaches 4.
    for (int t = 100; t < 500; t += 100) h.after(t, [&] { ++ticks; });
    EXPECT_EQ(msgBox("Do you want to try saving again?", 20, "Error"), kAnswerNo);
    EXPECT_EQ(ticks, 4);
    // A Yes/No box has no cancel button: Esc does nothing, Enter takes Yes.
    h.after(10, [&] { h.postKey(key::kEscape); });
    h.after(20, [&] { h.postKey(key::kReturn); });
    EXPECT_EQ(msgBox("Sure?", 4), kAnswerYes);
}

TEST(MessageBoxTest, AShownBoxHasTheArrowOverAHiddenPointer) {
    UiHarness h;
    h.setAutoAnswer(false);
    // A 32x32 icon filled only with the transparent key hides the pointer.
    h.app().setMouseIcon(makePicture(Surface(32, 32, kTransparentKey)));
    h.app().setMousePointer(kPointerCustom);
    ASSERT_TRUE(h.app().pointerHidden());
    bool hiddenDuringBox = true;
    const Surface* shapeDuringBox = nullptr;
    // Samples the pointer while the box is up, then closes the box with Return.
    h.after(50, [&] {
        hiddenDuringBox = h.app().pointerHidden();
        shapeDuringBox = h.backend().cursor().image;
        h.postKey(key::kReturn);
    });
    EXPECT_EQ(msgBox("Cannot render", 16, "Error"), kAnswerOk);
    EXPECT_FALSE(hiddenDuringBox);
    EXPECT_NE(shapeDuringBox, nullptr);
    // The program's own pointer comes back.
    EXPECT_EQ(h.app().mousePointer(), kPointerCustom);
    EXPECT_TRUE(h.app().pointerHidden());
    EXPECT_EQ(h.backend().cursor().image, nullptr);
}

TEST(MessageBoxTest, TabsExpandToColumnsOfEight) {
    // Tabs go to the next multiple of 8. "Error:" ends at column 6, so the first tab pads 2 spaces
    // to column 8 and the second pads 8 more to column 16. After "\n" the column starts again at
    // 0, so "b" gets 7 spaces.
    EXPECT_EQ(expandTabs("Error:\t\t61"), "Error:          61");
    EXPECT_EQ(expandTabs("a\nb\tc"), "a\nb       c");
}

}  // namespace
}  // namespace qf::ui
