/*
 * Builds a message box form from a style number. The low three bits pick the buttons, bits 8–9
 * pick the default button, and mask 0x70 picks the icon. The constructor wires the three fixed
 * buttons to choose(), which stores the answer and unloads the form. QueryUnload provides an
 * answer when the close box closes the box. design() measures the text, then places the icon, the
 * label and a centered row of buttons. answer() stays 0 until a button or the close box sets it.
 */
#include "platform/ui/message_box.h"

#include <algorithm>

#include "platform/gfx/draw.h"
#include "platform/gfx/font.h"
#include "platform/ui/application.h"
#include "platform/ui/display.h"
#include "platform/ui/widget_paint.h"

namespace qf::ui {

namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 520;

std::string buttonCaption(int answer) {
    switch (answer) {
        case kAnswerOk: return "OK";
        case kAnswerCancel: return "Cancel";
        case kAnswerAbort: return "&Abort";
        case kAnswerRetry: return "&Retry";
        case kAnswerIgnore: return "&Ignore";
        case kAnswerYes: return "&Yes";
        case kAnswerNo: return "&No";
        default: return "";
    }
}

// Which of a style's buttons is the default one.
std::size_t defaultButton(const std::vector<int>& answers, int style) {
    // The index is clamped to the last button. Example: style 0x200 with a single OK gives min(2,
    // 0) = 0. The button list is never empty, so size() - 1 does not wrap.
    return std::min<std::size_t>(static_cast<std::size_t>((style >> 8) & 3), answers.size() - 1);
}

bool hasCancel(const std::vector<int>& answers) {
    return std::find(answers.begin(), answers.end(), kAnswerCancel) != answers.end();
}

}  // namespace

std::vector<int> messageBoxButtons(int style) {
    // Values 0, 6 and 7 fall through to a single OK.
    switch (style & 7) {
        case 1: return {kAnswerOk, kAnswerCancel};
        case 2: return {kAnswerAbort, kAnswerRetry, kAnswerIgnore};
        case 3: return {kAnswerYes, kAnswerNo, kAnswerCancel};
        case 4: return {kAnswerYes, kAnswerNo};
        case 5: return {kAnswerRetry, kAnswerCancel};
        default: return {kAnswerOk};
    }
}

// Example: style 4 | 0x100 gives {Yes, No}[1], which is No.
int defaultAnswer(int style) {
    const std::vector<int> b = messageBoxButtons(style);
    return b[defaultButton(b, style)];
}

std::string expandTabs(std::string_view text) {
    std::string out;
    int column = 0;
    for (char c : text) {
        if (c == '\t') {
            do {
                out += ' ';
                ++column;
            } while (column % 8 != 0);
        } else {
            out += c;
            // A line break resets the column. Example: "ab\tc" becomes "ab", six blanks, then "c".
            column = (c == '\n' || c == '\r') ? 0 : column + 1;
        }
    }
    return out;
}

// The icon of the box, drawn by code.
class MessageIcon final : public Control {
public:
    MessageIcon(Control* parent, int kind) : Control(parent, "icon"), kind_(kind) {}
    bool isWindowed() const override { return false; }
    bool acceptsMouse() const override { return false; }
    void resetToDefaults() override {
        Control::resetToDefaults();
        setTabStop(false);
    }
    void paint(Surface& s, int x, int y, const Rect& clip) override {
        const Rect box{x, y, kIconSize, kIconSize};
        FontDesc desc;
        desc.name = "Times New Roman";
        desc.size = 18;
        desc.bold = true;
        std::string mark;
        Pixel ink = 0xFFFFFF;
        switch (kind_) {
            case 16:  // critical: a red disc with a white cross
                fillEllipse(s, box, 0xE00000, DrawMode::CopyPen, &clip);
                drawEllipse(s, box, Pen{0x800000}, &clip);
                // Three lines side by side make each stroke of the cross three pixels wide.
                for (int k = -1; k <= 1; ++k) {
                    drawLine(s, x + 10 + k, y + 10, x + 21 + k, y + 21, Pen{0xFFFFFF}, &clip);
                    drawLine(s, x + 10 + k, y + 21, x + 21 + k, y + 10, Pen{0xFFFFFF}, &clip);
                }
                // The critical icon has no character mark, so it skips the text drawing below.
                return;
            case 32:  // question: a white disc with a blue "?"
                fillEllipse(s, box, 0xFFFFFF, DrawMode::CopyPen, &clip);
                drawEllipse(s, box, Pen{0x000080}, &clip);
                mark = "?";
                ink = 0x0000C0;
                break;
            case 48: {  // exclamation: a yellow triangle with a black "!"
                const PointF tri[] = {{16.0 + x, 1.0 + y}, {31.0 + x, 30.0 + y}, {1.0 + x, 30.0 + y}};
                fillPolygon(s, tri, 0xFFE000, DrawMode::CopyPen, &clip);
                mark = "!";
                ink = 0x000000;
                break;
            }
            // This also covers an icon value of 0, but design() hides the icon in that case.
            default:  // information: a blue disc with a white "i"
                fillEllipse(s, box, 0x2050E0, DrawMode::CopyPen, &clip);
                mark = "i";
                break;
        }
        const TextBlock t(desc, mark, 0, false);
        // The mark is centered in the 32-pixel box, one pixel lower than exact center.
        t.draw(s, {x, y + (kIconSize - t.height()) / 2 + 1, kIconSize, t.height()}, Align::Center, ink, clip);
    }

private:
    int kind_;
};

MessageBoxForm::MessageBoxForm(std::string title, std::string text, int style)
    : Form("MessageBox"), title_(std::move(title)), text_(std::move(text)), style_(style) {
    answers_ = messageBoxButtons(style);
    icon_ = std::make_unique<MessageIcon>(this, style & 0x70);
    // All three buttons are wired; design() hides the ones the style doesn't use, so index i stays
    // below answers_.size().
    for (std::size_t i = 0; i < 3; ++i) buttons()[i]->Click = [this, i] { choose(i); };
    QueryUnload = [this](int&, int why) {
        // Applies only when no button was chosen: choose() sets answer_ before unloading. A box
        // without Cancel answers with its first button, for example OK for a single OK.
        if (why == kUnloadByCloseBox && answer_ == 0) answer_ = hasCancel(answers_) ? kAnswerCancel : answers_.front();
    };
    // On each load, the default button becomes the form's active control.
    Load = [this] { setActiveControl(buttons()[defaultButton(answers_, style_)]); };
}

MessageBoxForm::~MessageBoxForm() = default;

std::array<CommandButton*, 3> MessageBoxForm::buttons() { return {&cmdButton0, &cmdButton1, &cmdButton2}; }

void MessageBoxForm::choose(std::size_t index) {
    answer_ = answers_[index];
    unload();
}

void MessageBoxForm::design() {
    setCaption(title_);
    setBorderStyle(BorderStyle::FixedDialog);
    setStartUpPosition(StartUpPosition::CenterScreen);
    // The close box appears only when its fallback answer is Cancel or the only button.
    setControlBox(hasCancel(answers_) || answers_.size() == 1);

    const FontDesc font = defaultFont();
    const std::string shown = expandTabs(text_);
    // Lines wrap at 520 pixels.
    const TextBlock block(font, shown, kMaxTextWidth, true);
    const bool withIcon = (style_ & 0x70) != 0;
    const int textLeft = withIcon ? kMargin + kIconSize + kMargin : kMargin;
    const int textW = std::max(block.width(), 1);
    // An empty text still takes up one line height.
    const int textH = std::max(block.height(), block.lineHeight());
    const int topBlock = withIcon ? std::max(kIconSize, textH) : textH;
    // Beside the icon, the text is centered vertically in the taller of the two.
    const int textTop = kMargin + (topBlock - textH) / 2;

    const int n = static_cast<int>(answers_.size());
    const int rowW = n * kButtonWidth + (n - 1) * kButtonGap;
    // Example: no icon, text 100 pixels wide, one button gives max(124, 99, 160) = 160.
    const int clientW = std::max({textLeft + textW + kMargin, rowW + 2 * kMargin, 160});
    const int buttonsTop = kMargin + topBlock + kMargin + 4;
    setClientSize(clientW, buttonsTop + kButtonHeight + kMargin);
    setBackColor(0x8000000F);

    icon_->move(static_cast<float>(kMargin), static_cast<float>(kMargin + (topBlock - kIconSize) / 2),
                static_cast<float>(kIconSize), static_cast<float>(kIconSize));
    icon_->setVisible(withIcon);

    lblText.move(static_cast<float>(textLeft), static_cast<float>(textTop), static_cast<float>(textW + 2),
                 static_cast<float>(textH));
    lblText.setCaption(shown);
    lblText.setUseMnemonic(false);
    lblText.setBackStyle(BackStyle::Transparent);

    const auto b = buttons();
    const std::size_t d = defaultButton(answers_, style_);
    // The row is centered. Example: client width 160 with one 75-pixel button starts at x = 42.
    int x = (clientW - rowW) / 2;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool used = i < answers_.size();
        b[i]->setVisible(used);
        if (!used) continue;
        b[i]->move(static_cast<float>(x), static_cast<float>(buttonsTop), kButtonWidth, kButtonHeight);
        b[i]->setCaption(buttonCaption(answers_[i]));
        b[i]->setDefault(i == d);
        // A sole button also acts as the cancel button, matching the close-box fallback.
        b[i]->setCancel(answers_[i] == kAnswerCancel || (answers_.size() == 1));
        x += kButtonWidth + kButtonGap;
    }
}

}  // namespace qf::ui
