// Every test runs in an empty home folder of its own, with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/files.h"

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        const test::TempDir& home = m_home.emplace();
        setenv("HOME", home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override { m_home.reset(); }

    std::optional<test::TempDir> m_home;
};

}  // namespace

int main(int argc, char** argv) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // The files that people read follow the locale; tests see the code pages of those files unless they ask for UTF-8.
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C", 1);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}
