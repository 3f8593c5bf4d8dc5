/*
 * Runs pairs of a file dialog filter and a typed name through defaultExtension and then
 * withDefaultExtension, and compares the name that would be saved.
 */
#include "save_name.h"

#include <gtest/gtest.h>

namespace qhn::ui::detail {
namespace {

TEST(SaveName, TheFiltersFirstSingleExtensionIsAddedToANameWithoutOne) {
    struct Case {
        const char* filter;
        const char* typed;
        const char* saved;
    };
    // A dot in a folder name, as in t.d, is no extension, but the leading dot of .fleet counts as
    // one. Of several patterns the first decides; wildcards and the two-part .ini.bak add nothing.
    const Case cases[] = {
        {"Settings profiles (*.ini)|*.ini|All files (*.*)|*.*", "/home/t/fleet",
         "/home/t/fleet.ini"},
        {"Settings profiles (*.ini)|*.ini", "C:\\Users\\t\\fleet", "C:\\Users\\t\\fleet.ini"},
        {"Settings profiles (*.ini)|*.ini", "/home/t/fleet.cfg", "/home/t/fleet.cfg"},
        {"Settings profiles (*.ini)|*.ini", "/home/t.d/fleet", "/home/t.d/fleet.ini"},
        {"Settings profiles (*.ini)|*.ini", "/home/t/.fleet", "/home/t/.fleet"},
        {"Images (*.BIN;*.HEX)|*.BIN;*.HEX", "image", "image.BIN"},
        {"All files (*.*)|*.*", "/home/t/fleet", "/home/t/fleet"},
        {"Any (*)|*", "fleet", "fleet"},
        {"Backups (*.ini.bak)|*.ini.bak", "fleet", "fleet"},
        {"no pairs", "fleet", "fleet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withDefaultExtension(c.typed, defaultExtension(c.filter)), c.saved)
            << c.filter << " / " << c.typed;
    }
}

}  // namespace
}  // namespace qhn::ui::detail
