#include "device_settings/value_format.h"

#include <cctype>
#include <cstdio>

#include "text/utf_conversion.h"

namespace qhn::device_settings {

namespace {

// Lower case, blanks at the ends dropped and runs of blanks inside made one.
std::string Folded(const std::string& text) {
    // "  SIM card   2 " becomes "sim card 2". The result serves only for comparison; Check returns
    // the item's own spelling.
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is only remembered here and written before the next visible character, so
            // blanks at the end are dropped. While out is still empty nothing is remembered, which
            // drops those at the start.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// A decimal number with an optional sign and nothing else; nothing when it is not one or does
// not fit.
std::optional<long long> NumberOf(const std::string& text) {
    // Reading text[0] of an empty const string gives the null character, so empty input reaches
    // the size test and is refused, as is a lone sign.
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // At most 12 characters, sign included, keeps the sum far inside long long, so the loop needs
    // no overflow test. Leading zeros pass: "+07" gives 7.
    if (at == text.size() || text.size() > 12) return std::nullopt;
    long long number = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -number : number;
}

std::string Decimal(long long value) { return std::to_string(value); }

// A refusal has no value and a reason; an accepted value comes with an empty reason.
CheckedValue Refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Reads four decimal fields separated by single dots. Each break ends in the one refusal at the
// bottom, and success is possible only inside the fourth round.
CheckedValue CheckAddress(const std::string& text) {
    unsigned field[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != '.')) break;
        const std::size_t first = at;
        // Takes up to four digits, one more than allowed, so that "1234" is seen as too long. The
        // limit also keeps a field at 9999 or less before the range test.
        while (at < text.size() && at - first < 4 && text[at] >= '0' && text[at] <= '9') {
            field[i] = field[i] * 10 + static_cast<unsigned>(text[at++] - '0');
        }
        if (at == first || at - first > 3 || field[i] > 255) break;
        if (i == 3 && at == text.size()) {
            char out[16];
            std::snprintf(out, sizeof out, "%u.%u.%u.%u", field[0], field[1], field[2], field[3]);
            return {std::string(out), ""};
        }
    }
    return Refused("'" + text + "' is not an IPv4 address such as 192.168.1.10");
}

// The canonical form is upper case without spaces: "01 a2" with a count of 2 becomes "01A2".
CheckedValue CheckHex(const std::string& text, std::size_t count) {
    std::string digits;
    for (char c : text) {
        if (c == ' ') continue;
        // The mark makes the search below refuse the text even when the number of characters
        // happens to fit.
        if (!std::isxdigit(static_cast<unsigned char>(c))) digits += '?';
        digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (digits.size() != 2 * count || digits.find('?') != std::string::npos) {
        return Refused("'" + text + "' is not " + Decimal(static_cast<long long>(count)) +
                       " bytes in hex (" + Decimal(static_cast<long long>(2 * count)) + " digits)");
    }
    return {digits, ""};
}

}  // namespace

// The position in the list becomes the device value, so reordering the list changes what is sent.
ValueFormat ValueFormat::Items(const std::vector<std::string>& items) {
    ValueFormat format(Kind::kItems);
    for (std::size_t i = 0; i < items.size(); ++i) {
        format.items_.push_back({items[i], static_cast<std::int32_t>(i)});
    }
    return format;
}

// Each item brings its own value, for settings whose numbers are not 0, 1, 2 and so on.
ValueFormat ValueFormat::Choices(const std::vector<Choice>& choices) {
    ValueFormat format(Kind::kItems);
    for (const Choice& choice : choices) format.items_.push_back({choice.item, choice.value});
    return format;
}

ValueFormat ValueFormat::Range(NumberRange range) {
    ValueFormat format(Kind::kRange);
    format.range_ = range;
    return format;
}

ValueFormat ValueFormat::Text(std::size_t longestBytes) {
    ValueFormat format(Kind::kText);
    format.length_ = longestBytes;
    return format;
}

ValueFormat ValueFormat::Address() { return ValueFormat(Kind::kAddress); }

ValueFormat ValueFormat::HexBytes(std::size_t count) {
    ValueFormat format(Kind::kHex);
    format.length_ = count;
    return format;
}

ValueFormat ValueFormat::Shown(Show show) {
    ValueFormat format(Kind::kShown);
    format.show_ = show;
    return format;
}

// Nothing is returned for a number the format has no text for, such as one outside the range or
// missing from the items. Where two items share a value, the first one wins.
std::optional<std::string> ValueFormat::TextOf(std::int32_t value) const {
    switch (kind_) {
        case Kind::kItems:
            for (const Item& item : items_) {
                if (item.value == value) return item.text;
            }
            return std::nullopt;
        case Kind::kRange:
            if (value < range_.lowest || value > range_.highest) return std::nullopt;
            return Decimal(value);
        case Kind::kShown:
            return show_(value);
        default:
            return Decimal(value);
    }
}

// Items are compared exactly, without folding, so the text has to come from Check or TextOf first.
// Text that is neither an item nor a number gives 0, which cannot be told apart from a real 0.
std::int32_t ValueFormat::ValueOf(const std::string& canonical) const {
    if (kind_ == Kind::kItems) {
        for (const Item& item : items_) {
            if (item.text == canonical) return item.value;
        }
    }
    return static_cast<std::int32_t>(NumberOf(canonical).value_or(0));
}

CheckedValue ValueFormat::Check(const std::string& text) const {
    switch (kind_) {
        case Kind::kItems:
            for (const Item& item : items_) {
                if (Folded(item.text) == Folded(text)) return {item.text, ""};
            }
            return Refused("'" + text + "' is not one of " + Accepted());
        case Kind::kRange: {
            const std::optional<long long> number = text.empty() ? std::nullopt : NumberOf(text);
            if (!number || *number < range_.lowest || *number > range_.highest) {
                return Refused("'" + text + "' is not a whole number from " + Accepted());
            }
            return {Decimal(*number), ""};
        }
        case Kind::kText:
            // Any bytes but a NUL: a device text that is not UTF-8 comes back as it went.
            if (text.find('\0') != std::string::npos) return Refused("the text holds a NUL byte");
            if (text.size() > length_) {
                return Refused("the text has " + Decimal(static_cast<long long>(text.size())) +
                               " bytes, more than the " + Decimal(static_cast<long long>(length_)) +
                               " the device holds");
            }
            return {text, ""};
        case Kind::kAddress:
            return CheckAddress(text);
        case Kind::kHex:
            return CheckHex(text, length_);
        case Kind::kShown:
            break;
    }
    return Refused("the value is read-only");
}

std::string ValueFormat::Accepted() const {
    switch (kind_) {
        case Kind::kItems: {
            std::string list;
            for (const Item& item : items_) list += (list.empty() ? "" : " | ") + item.text;
            return list;
        }
        case Kind::kRange:
            return Decimal(range_.lowest) + " to " + Decimal(range_.highest);
        case Kind::kText:
            return "text in double quotes, at most " + Decimal(static_cast<long long>(length_)) +
                   " bytes";
        case Kind::kAddress:
            return "IPv4 address";
        case Kind::kHex:
            return Decimal(static_cast<long long>(length_)) + " bytes in hex";
        case Kind::kShown:
            break;
    }
    return "read-only";
}

}  // namespace qhn::device_settings
