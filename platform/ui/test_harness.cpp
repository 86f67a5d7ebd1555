/*
 * Drives an Application built on a virtual clock and a headless backend by posting input events
 * and then pumping the pending queue, so each public input call is fully handled before it
 * returns. The post helpers only queue events, which lets a test prepare input for a modal loop
 * that runs later. Screen queries run a composition on each call.
 */
#include "platform/ui/test_harness.h"

#include "platform/gfx/png.h"
#include "platform/ui/controls/combo_box.h"

namespace qf::ui {

UiHarness::UiHarness(std::string title) {
    auto clock = std::make_unique<VirtualClock>();
    auto backend = std::make_unique<HeadlessBackend>();
    // The raw pointers are taken before ownership moves into the Application; they stay valid as
    // long as app_ lives.
    clock_ = clock.get();
    backend_ = backend.get();
    app_ = std::make_unique<Application>(std::move(clock), std::move(backend), std::move(title));
    app_->setAutoAnswerMessageBoxes(true);
}

UiHarness::~UiHarness() = default;

void UiHarness::post(const InputEvent& e) { app_->postInput(e); }

namespace {

InputEvent mouseEvent(InputEvent::Type type, int x, int y, int button = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

InputEvent keyEvent(InputEvent::Type type, int keyCode) {
    InputEvent e;
    e.type = type;
    e.keyCode = keyCode;
    return e;
}

}  // namespace

void UiHarness::postMove(int x, int y) { post(mouseEvent(InputEvent::Type::MouseMove, x, y)); }

// The move comes first so that hover follows the pointer before the press arrives.
void UiHarness::postClick(int x, int y, int button) {
    postMove(x, y);
    post(mouseEvent(InputEvent::Type::MouseDown, x, y, button));
    post(mouseEvent(InputEvent::Type::MouseUp, x, y, button));
}

void UiHarness::postKey(int keyCode) {
    post(keyEvent(InputEvent::Type::KeyDown, keyCode));
    post(keyEvent(InputEvent::Type::KeyUp, keyCode));
}

void UiHarness::moveMouse(int x, int y) {
    postMove(x, y);
    pump();
}

void UiHarness::mouseDown(int x, int y, int button) {
    post(mouseEvent(InputEvent::Type::MouseDown, x, y, button));
    pump();
}

void UiHarness::mouseUp(int x, int y, int button) {
    post(mouseEvent(InputEvent::Type::MouseUp, x, y, button));
    pump();
}

void UiHarness::click(int x, int y, int button) {
    postClick(x, y, button);
    pump();
}

// Both clicks are queued before one pump, so no virtual time passes between them and the second
// press falls inside the double-click window.
void UiHarness::doubleClick(int x, int y) {
    postClick(x, y);
    postClick(x, y);
    pump();
}

bool UiHarness::pickFromList(const ComboBox& list, int index) {
    const Rect field = list.screenRect();
    click(field.x + field.w / 2, field.y + field.h / 2);
    const Rect entry = list.entryRect(index);
    if (entry.empty()) return false;
    moveMouse(entry.x + entry.w / 2, entry.y + entry.h / 2);
    click(entry.x + entry.w / 2, entry.y + entry.h / 2);
    return true;
}

void UiHarness::keyDown(int keyCode) {
    post(keyEvent(InputEvent::Type::KeyDown, keyCode));
    pump();
}

void UiHarness::keyUp(int keyCode) {
    post(keyEvent(InputEvent::Type::KeyUp, keyCode));
    pump();
}

void UiHarness::pressKey(int keyCode) {
    postKey(keyCode);
    pump();
}

void UiHarness::type(std::string_view text) {
    for (char c : text) {
        const auto ch = static_cast<std::uint8_t>(c);
        int vk = 0;
        // A lower-case letter maps to its upper-case key, e.g. 'q' (113) gives 81; letters, digits
        // and blanks get key down and up around the Char event, any other byte a Char event alone.
        if (ch >= 'a' && ch <= 'z') vk = ch - 'a' + 'A';
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') vk = ch;
        if (vk) post(keyEvent(InputEvent::Type::KeyDown, vk));
        InputEvent t;
        t.type = InputEvent::Type::Char;
        t.ch = ch;
        post(t);
        if (vk) post(keyEvent(InputEvent::Type::KeyUp, vk));
    }
    pump();
}

void UiHarness::wheel(int x, int y, int delta) {
    InputEvent e;
    e.type = InputEvent::Type::MouseWheel;
    e.x = x;
    e.y = y;
    e.delta = delta;
    post(e);
    pump();
}

void UiHarness::pump() { app_->processPending(); }

void UiHarness::advance(std::int64_t ms) { app_->runFor(ms); }

void UiHarness::after(std::int64_t ms, std::function<void()> fn) { app_->schedule(ms, std::move(fn)); }

Surface UiHarness::screen() { return app_->composeScreen(); }

Surface UiHarness::screenWithCursor() { return app_->composeScreenWithCursor(); }

// Each call runs a composition just to read one pixel.
Pixel UiHarness::pixel(int x, int y) { return app_->composeScreen().pixel(x, y); }

void UiHarness::saveScreen(const std::filesystem::path& file) { savePng(app_->composeScreen(), file); }

}  // namespace qf::ui
