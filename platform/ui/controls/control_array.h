// A control array: controls of one kind sharing a name, told apart by
// index (imgMouse(0) to imgMouse(13)). The elements built with the array
// are its design elements; load(i) adds one at run time (hidden, with the
// default values of its kind), unload(i) removes a run-time element.
// Run-time elements go away when the form unloads. An index without an
// element raises 340.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/error.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace qf::ui {

template <class T>
class ControlArray {
public:
    // Design elements first..last (inclusive).
    ControlArray(Control* parent, std::string name, int first, int last) : parent_(parent), name_(std::move(name)) {
        for (int i = first; i <= last; ++i) add(i, true);
        hook_ = parent_->form()->addUnloadHook([this] { unloadRuntimeElements(); });
    }
    ~ControlArray() { parent_->form()->removeUnloadHook(hook_); }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    T& operator[](int index) { return at(index); }
    T& operator()(int index) { return at(index); }
    T& at(int index) {
        auto it = elements_.find(index);
        if (it == elements_.end())
            raiseError(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
        return *it->second.control;
    }
    bool exists(int index) const { return elements_.count(index) != 0; }
    int count() const { return static_cast<int>(elements_.size()); }
    int lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

    // Adds element `index` at run time (hidden); an existing one raises 360.
    T& load(int index) {
        if (exists(index)) raiseError(360, "Object already loaded");
        T& c = add(index, false);
        c.resetToDefaults();
        c.setVisible(false);
        return c;
    }
    // Removes a run-time element; a design element raises 362.
    void unload(int index) {
        auto it = elements_.find(index);
        if (it == elements_.end()) raiseError(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
        if (it->second.design) raiseError(362, "Can't unload controls created at design time");
        elements_.erase(it);
    }
    // Drops the run-time elements (the form unloads).
    void unloadRuntimeElements() {
        for (auto it = elements_.begin(); it != elements_.end();)
            it = it->second.design ? std::next(it) : elements_.erase(it);
    }

    template <class F>
    void forEach(F&& f) {
        for (auto& [i, e] : elements_) f(i, *e.control);
    }

private:
    struct Element {
        std::unique_ptr<T> control;
        bool design = false;
    };
    T& add(int index, bool design) {
        auto c = std::make_unique<T>(parent_, name_);
        c->setIndex(index);
        T& ref = *c;
        elements_[index] = Element{std::move(c), design};
        return ref;
    }

    Control* parent_;
    std::string name_;
    std::map<int, Element> elements_;
    int hook_ = 0;
};

}  // namespace qf::ui
