/*
 * Tables of UTF-8 and UTF-16 inputs, each with the results expected under the conversion rules.
 * Tests loop over the rows and compare each rule with its column. For a well-formed text the
 * result columns agree; for an ill-formed one refusing is nullopt, and the other columns show what
 * takes the place of the bad part.
 */
#pragma once

#include <optional>
#include <string>

namespace qhn::text {

// Each text with what each rule makes of it.
struct Utf8Case {
    // Names the row in a failure message.
    const char* what;
    std::string utf8;
    // Its presence also serves as the expected answer of isUtf8.
    std::optional<std::u16string> refusing;
    // Ill-formed bytes appear as units of their own value, 0xE9 as U+00E9, but an encoded
    // surrogate is read as one unit: ED A0 80 is D800.
    std::u16string keeping;
};

struct Utf16Case {
    const char* what;
    std::u16string utf16;
    // Each lone surrogate appears as EF BF BD, the UTF-8 form of U+FFFD.
    std::string replacing;
    std::optional<std::string> refusing;
    // A lone surrogate takes three bytes: D83D is ED A0 BD.
    std::string keeping;
};

// Some rows sit on either side of a boundary: F4 8F BF BF is the last code point, F4 90 80 80 the
// first value past it.
inline const Utf8Case kUtf8Cases[] = {
    {"ASCII", "QH695", u"QH695", u"QH695"},
    {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
     std::u16string(u"a\0b", 3)},
    {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600",
     u"\u00E9\u20AC\U0001F600"},
    {"a code page's e acute", "caf\xE9", std::nullopt, u"caf\u00E9"},
    {"a sequence cut short", "\xE2\x82x", std::nullopt, u"\u00E2\u0082x"},
    {"a sequence cut at the end", "x\xF0\x9F\x98", std::nullopt, u"x\u00F0\u009F\u0098"},
    {"a continuation byte alone", "\x80", std::nullopt, u"\u0080"},
    {"a byte that never leads", "\xFF", std::nullopt, u"\u00FF"},
    {"an overlong form, two bytes", "\xC0\xAF", std::nullopt, u"\u00C0\u00AF"},
    {"an overlong form, three bytes", "\xE0\x80\x80", std::nullopt, u"\u00E0\u0080\u0080"},
    {"an overlong form, four bytes", "\xF0\x80\x80\x80", std::nullopt, u"\u00F0\u0080\u0080\u0080"},
    {"a value past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, u"\u00F4\u0090\u0080\u0080"},
    {"the highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", u"\U0010FFFF"},
    {"a surrogate", "\xED\xA0\x80", std::nullopt, u"\xD800"},
    {"broken sequences among letters", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     std::nullopt, u"a\u00F1\u0080\u0080\u00E1\u0080\u00C2b\u0080c\u0080\u00BFd"},
};

// A low surrogate before a high one must not be joined: each counts as lone, so the replacing
// column has two U+FFFD.
inline const Utf16Case kUtf16Cases[] = {
    {"ASCII", u"QH695", "QH695", "QH695", "QH695"},
    {"one, two and three bytes", u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9\xE2\x82\xAC",
     "a\xC3\xA9\xE2\x82\xAC"},
    {"a surrogate pair", u"\U0001F697", "\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},
    {"a high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD", std::nullopt, "a\xED\xA0\xBD"},
    {"a low surrogate alone", u"b\xDE00", "b\xEF\xBF\xBD", std::nullopt, "b\xED\xB8\x80"},
    {"a pair in the wrong order", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD", std::nullopt,
     "\xED\xB8\x80\xED\xA0\xBD"},
};

}  // namespace qhn::text
