// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's settings and data are kept, for each way the variables
// can be set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/UserFolders.h"

namespace {

// Sets a variable (or unsets it) for the test and puts it back after.
class CEnvironment {
public:
    // The old value is copied into a string before the change, because setenv and unsetenv may
    // invalidate the pointer from getenv. No old value leaves m_old empty, which is not the same
    // as a variable set to "".
    CEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~CEnvironment() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used below do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(UserFolders, ConfigAndDataFollowXdgOrFallBackUnderHome) {
    const struct {
        const char* what;
        // Goes into both XDG variables, which is why the absolute row expects the same path for
        // config and data.
        std::optional<std::string> xdg;
        // Without HOME the expected paths start at the root, as if the home folder were an empty
        // string.
        std::optional<std::string> home;
        std::string config;
        std::string data;
    } cases[] = {
        {"absolute", "/x", "/home/op", "/x/voxhive/a.conf", "/x/voxhive/a.conf"},
        {"relative is ignored", "rel", "/home/op", "/home/op/.config/voxhive/a.conf",
         "/home/op/.local/share/voxhive/a.conf"},
        {"empty", "", "/home/op", "/home/op/.config/voxhive/a.conf",
         "/home/op/.local/share/voxhive/a.conf"},
        {"unset", std::nullopt, "/home/op", "/home/op/.config/voxhive/a.conf",
         "/home/op/.local/share/voxhive/a.conf"},
        {"neither", std::nullopt, std::nullopt, "/.config/voxhive/a.conf",
         "/.local/share/voxhive/a.conf"},
    };
    for (const auto& c : cases) {
        // The three objects end with each pass of the loop and restore their variables in reverse
        // order, so every row starts from the environment the test was run with.
        const CEnvironment home("HOME", c.home);
        const CEnvironment config("XDG_CONFIG_HOME", c.xdg);
        const CEnvironment data("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(UserConfigPath("a.conf"), c.config) << c.what;
        EXPECT_EQ(UserDataPath("a.conf"), c.data) << c.what;
    }
}

}  // namespace
