// Bytes of any kind as valid UTF-8: well-formed sequences kept, every other byte as Latin-1.
#include <gtest/gtest.h>

#include "authoring/TextEscape.h"

namespace vm {
namespace {

// Bytes of a refused sequence convert singly, not as one replacement. A byte from 0x80 up becomes
// two: 0xE9 gives C3 A9, and the overlong C0 AF gives C3 80 followed by C2 AF. No overlong form
// may turn into the character it imitates, so no plain slash appears in that output.
TEST(ValidUtf8, KeepsWellFormedSequencesAndReadsEveryOtherByteAsLatin1) {
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"ASCII and controls", "a\nb\x01", "a\nb\x01"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a lone high byte", "caf\xE9", "caf\xC3\xA9"},
        {"0xFF", "\xFF", "\xC3\xBF"},
        {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"a sequence cut short", "\xE2\x82", "\xC3\xA2\xC2\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace vm
