// Narrow file names are in the ANSI code page, as every narrow name the system takes: the same
// bytes name another file in another code page (scripts/windows.sh runs this in 1252 and 1251).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "files/append_file.h"
#include "files/regular_file.h"
#include "files/text_file.h"

namespace qhn::files {
namespace {

// One file name in two forms: narrow holds its bytes in codePage, wide the same characters in
// UTF-16.
struct NamedInCodePage {
    UINT codePage;
    std::string narrow;
    std::wstring wide;
};
// The byte 0xCC is U+041C in 1251 but U+00CC in 1252, so a row holds only under its own code page.
const NamedInCodePage kNames[] = {
    {1252, "Z\xFCrich 30\xB0.BIN", L"Z\u00FCrich 30\u00B0.BIN"},
    {1251, "\xCC\xE0\xF8\xE8\xED\xE0 30\xB0.BIN",
     L"\u041C\u0430\u0448\u0438\u043D\u0430 30\u00B0.BIN"},
};

std::wstring wideTempDir() {
    const std::string dir = testing::TempDir();
    return std::wstring(dir.begin(), dir.end());  // ASCII under Wine and on the build machines
}

// Opens the file by its wide name with the system's own call, so that the check does not lean on
// the conversion being tested. It reads at most 64 bytes, enough for the short texts here, and
// "(missing)" matches none of the expected contents.
std::string contentsOf(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    char bytes[64] = {};
    DWORD read = 0;
    ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    return std::string(bytes, read);
}

// Each change is made through the narrow name and checked through the wide one; a wrong conversion
// would put the text in another file and show up as a mismatch.
TEST(NarrowFileNames, NameTheFilesOfTheAnsiCodePagesCharacters) {
    const NamedInCodePage* named = nullptr;
    for (const NamedInCodePage& name : kNames) {
        if (name.codePage == GetACP()) named = &name;
    }
    if (named == nullptr) GTEST_SKIP() << "no name for code page " << GetACP();
    const std::string narrow = testing::TempDir() + named->narrow;
    const std::wstring wide = wideTempDir() + named->wide;
    // Removes what an interrupted run may have left, so the first write has to create the file.
    DeleteFileW(wide.c_str());

    ASSERT_EQ(writeTextFile(narrow, "first", FileAccess::kShared), "");
    EXPECT_EQ(contentsOf(wide), "first");
    EXPECT_EQ(replaceTextFile(narrow, "second", FileAccess::kShared), "");
    EXPECT_EQ(contentsOf(wide), "second");
    EXPECT_EQ(appendInOneWrite(narrow, "+"), "");
    EXPECT_EQ(contentsOf(wide), "second+");
    std::string contents;
    EXPECT_EQ(readTextFile(narrow, contents), "");
    EXPECT_EQ(contents, "second+");
    EXPECT_EQ(readRegularFile(narrow, 64).bytes,
              (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd', '+'}));
    // wchar_t has 16 bits on Windows, so the units carry over one for one.
    const std::u16string units(wide.begin(), wide.end());
    OpenedFile opened = openRegularFile(units);
    ASSERT_EQ(opened.outcome, OpenOutcome::kOpened) << "the wide name opens the same file";
    // Six bytes of "second" and the appended "+" make 7.
    EXPECT_EQ(opened.size, 7u);
    std::fclose(opened.file);
    EXPECT_TRUE(DeleteFileW(wide.c_str()));
}

}  // namespace
}  // namespace qhn::files
