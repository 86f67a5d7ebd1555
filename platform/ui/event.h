// An event slot of a form or control: holds at most one handler, which the
// form wires once (btnMenu.Click = [this] { btnMenu_Click(); }).
//
// Raising an event without a handler does nothing. A handler may replace
// or clear its own slot while it runs: the running handler stays alive
// until it returns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace qf::ui {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class F>
    Event& operator=(F&& handler) {
        fn_ = std::make_shared<Handler>(std::forward<F>(handler));
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        fn_.reset();
        return *this;
    }

    explicit operator bool() const { return fn_ != nullptr; }

    void operator()(Args... args) const {
        if (!fn_) return;
        const std::shared_ptr<Handler> keep = fn_;
        (*keep)(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<Handler> fn_;
};

}  // namespace qf::ui
