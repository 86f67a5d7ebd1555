// The window system under test: an application on the virtual clock with
// the headless backend, input posted at screen coordinates (the same path
// as a real pointer and keyboard), virtual time advanced on demand,
// message boxes answered from a queue, and the composed 800 x 600 screen.
//
//     qf::ui::UiHarness h;
//     frmTitle.show();
//     h.click(400, 300);                 // handled at once
//     h.advance(225);                    // timers run for 225 ms
//     h.answerMessageBox(qf::ui::kAnswerYes);
//     EXPECT_EQ(h.pixel(10, 10), 0x000000);
//     h.saveScreen("build/shot.png");
//
// Modal windows run their own loop inside the call that shows them; to act
// while one is open, schedule it: h.after(100, [&] { h.postClick(x, y); }).
// A modal loop with nothing left to happen throws UiStalled. Message boxes
// with no queued answer are answered with their default button unless
// setAutoAnswer(false).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/application.h"
#include "platform/ui/backend/headless_backend.h"
#include "platform/ui/clock.h"

namespace qf::ui {

class UiHarness {
public:
    explicit UiHarness(std::string title = "Test");
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    Application& app() { return *app_; }
    VirtualClock& clock() { return *clock_; }
    HeadlessBackend& backend() { return *backend_; }
    std::int64_t now() const { return clock_->nowMs(); }

    // Input, handled at once (no time passes).
    void moveMouse(int x, int y);
    void mouseDown(int x, int y, int button = kLeftButton);
    void mouseUp(int x, int y, int button = kLeftButton);
    void click(int x, int y, int button = kLeftButton);
    void doubleClick(int x, int y);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void pressKey(int keyCode);
    // Types characters (Windows-1252), each as key down, character, key up.
    void type(std::string_view text);
    void wheel(int x, int y, int delta);
    // Opens a drop-down list with a click on it and clicks its entry
    // `index`, as a user picks it; false (and the list left open) when the
    // entry does not show in the open list.
    bool pickFromList(const ComboBox& list, int index);

    // Input queued only, for the next event loop (a modal window's, say).
    void post(const InputEvent& e);
    void postMove(int x, int y);
    void postClick(int x, int y, int button = kLeftButton);
    void postKey(int keyCode);

    // Handles what is pending without moving time.
    void pump();
    // Runs the event loop for ms of virtual time.
    void advance(std::int64_t ms);
    // Calls fn from the event loop ms from now.
    void after(std::int64_t ms, std::function<void()> fn);

    void answerMessageBox(int answer) { app_->queueMessageBoxAnswer(answer); }
    void setAutoAnswer(bool on) { app_->setAutoAnswerMessageBoxes(on); }
    const std::vector<MessageBoxRecord>& messageBoxes() const { return app_->messageBoxes(); }

    // The screen as composed now (repaints that are due run first).
    Surface screen();
    Surface screenWithCursor();
    Pixel pixel(int x, int y);
    void saveScreen(const std::filesystem::path& file);

private:
    VirtualClock* clock_;
    HeadlessBackend* backend_;
    std::unique_ptr<Application> app_;
};

}  // namespace qf::ui
