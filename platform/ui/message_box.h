// The message box: a modal form with an icon, a text (line feeds break
// lines, tabs move to the next column of eight characters, long lines
// wrap) and a row of buttons, as the style asks.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/form.h"

namespace qf::ui {

// The answers of a style's buttons, in order, and the one the default
// button gives.
std::vector<int> messageBoxButtons(int style);
int defaultAnswer(int style);

// Tabs expanded to blanks at columns of eight characters.
std::string expandTabs(std::string_view text);

class MessageIcon;

class MessageBoxForm final : public Form {
public:
    MessageBoxForm(std::string title, std::string text, int style);
    ~MessageBoxForm() override;

    int answer() const { return answer_; }

    Label lblText{this, "lblText"};
    CommandButton cmdButton0{this, "cmdButton0"};
    CommandButton cmdButton1{this, "cmdButton1"};
    CommandButton cmdButton2{this, "cmdButton2"};

protected:
    void design() override;

private:
    std::array<CommandButton*, 3> buttons();
    void choose(std::size_t index);

    std::string title_;
    std::string text_;
    int style_;
    std::vector<int> answers_;
    int answer_ = 0;
    std::unique_ptr<MessageIcon> icon_;
};

}  // namespace qf::ui
