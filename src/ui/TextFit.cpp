#include "ui/TextFit.h"

#include <algorithm>

#include "platform/Text.h"

namespace TextFit {

namespace {

// Shrinks text (already holding its content at designSize) until it is at most maxWidth wide.
void shrinkToFit(Text& text, double designSize, double maxWidth) {
    double size = designSize;
    // Text widths grow almost in proportion to the size; the pixel rounding of the font may need a
    // second, slightly smaller try.
    for (int attempt = 0; attempt < 8 && size > kSmallestSize; ++attempt) {
        const double width = text.width();
        if (width <= maxWidth || width <= 0)
            return;
        size = std::max(kSmallestSize, std::min(size * 0.97, size * maxWidth / width));
        text.setFont(text.font(), size);
    }
}

struct Suffix {
    int digits;  // the power of ten it stands for
    const char* name;
};
constexpr Suffix kSuffixes[] = {{18, "Qi"}, {15, "Qa"}, {12, "T"}, {9, "B"}, {6, "M"}, {3, "K"}};

}  // namespace

std::string abbreviated(const std::string& number) {
    // A prize's plus sign stays in front of the short form.
    if (number.size() > 1 && number[0] == '+' && number[1] != '+') {
        const std::string rest = number.substr(1);
        const std::string shorter = abbreviated(rest);
        return shorter == rest ? number : "+" + shorter;
    }
    std::string digits;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != ',' || i == 0 || i + 1 == number.size()) {
            return number;
        }
    }
    if (digits.size() < 5 || digits.front() == '0')
        return number;
    const int length = static_cast<int>(digits.size());
    for (const Suffix& suffix : kSuffixes) {
        const int whole = length - suffix.digits;
        if (whole < 1)
            continue;
        // Three significant digits, cut (never rounded up past what the player holds), trailing zeros
        // dropped.
        std::string out = digits.substr(0, static_cast<std::size_t>(whole));
        std::string fraction = whole < 3 ? digits.substr(static_cast<std::size_t>(whole), 3 - whole) : "";
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty())
            out += "." + fraction;
        return out + suffix.name;
    }
    return number;
}

void show(Text& text, const std::string& content, double designSize, double maxWidth) {
    text.room = maxWidth;
    if (text.fontSize() <= designSize && text.width() <= maxWidth &&
        (content == text.text() || (text.text() == abbreviated(content) && text.text() != content)))
        return;
    text.setText(content);
    text.setFont(text.font(), designSize);
    shrinkToFit(text, designSize, maxWidth);
    if (text.fontSize() >= designSize * kReadableShare)
        return;
    const std::string shorter = abbreviated(content);
    if (shorter == content)
        return;
    text.setText(shorter);
    text.setFont(text.font(), designSize);
    shrinkToFit(text, designSize, maxWidth);
}

double leftEdge(const DisplayObject& object) {
    return object.x - object.width() * object.xScale * object.anchorX;
}

double rightEdge(const DisplayObject& object) {
    return object.x + object.width() * object.xScale * (1 - object.anchorX);
}

}  // namespace TextFit
