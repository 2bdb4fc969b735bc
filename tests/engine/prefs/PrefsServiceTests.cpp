/*
 * Checks that the static Prefs calls reach the store of the current World's PrefsService, and
 * where that store's folder lies. One test goes through three worlds in turn, pointing each at a
 * folder before using Prefs, so that values pass between them through the file alone. The other
 * swaps environment variables with EnvOverride and asks for the default folder.
 */
#include "engine/prefs/PrefsService.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(PrefsService, FacadeReachesTheCurrentWorldsStoreInItsDataFolder) {
    TempFolder temp;
    const fs::path data = temp.path() / "data";  // made on first use
    {
        // The scope ends this world before the next one opens the same folder.
        World world;
        world.Service<PrefsService>().SetDataFolder(data);
        Prefs::SetInt("coin", 5);
        Prefs::SetString("firstLaunchTicks", "638000000000000000");
        EXPECT_TRUE(Prefs::Save());
        EXPECT_TRUE(fs::exists(data / PrefsService::sFileName));
    }
    {
        World world;
        world.Service<PrefsService>().SetDataFolder(data);
        EXPECT_EQ(Prefs::GetInt("coin"), 5);
        EXPECT_EQ(Prefs::GetString("firstLaunchTicks"), "638000000000000000");
        EXPECT_TRUE(Prefs::HasKey("coin"));
        // Neither this delete nor the float set below gets a Save call. The last world sees both,
        // because changing the folder commits them.
        Prefs::DeleteKey("coin");
        EXPECT_FALSE(Prefs::HasKey("coin"));

        // Moving the data folder mid-run saves the old store and starts on the new one.
        Prefs::SetFloat("SensitivityFactor", 0.75f);
        world.Service<PrefsService>().SetDataFolder(temp.path() / "other");
        EXPECT_FALSE(Prefs::HasKey("SensitivityFactor"));
        Prefs::SetInt("elsewhere", 1);
        // Clears only the store in the new folder. The float read at the end shows that the old
        // one kept its data.
        Prefs::DeleteAll();
        EXPECT_FALSE(Prefs::HasKey("elsewhere"));
    }
    World world;
    world.Service<PrefsService>().SetDataFolder(data);
    EXPECT_FALSE(Prefs::HasKey("coin"));
    EXPECT_EQ(Prefs::GetFloat("SensitivityFactor"), 0.75f);
}

/// Sets or clears an environment variable for the life of the object.
class EnvOverride {
public:
    // The old value is copied, since setenv may overwrite the text getenv points to. The name is
    // kept as a bare pointer and must outlive the object. A null value clears the variable.
    EnvOverride(const char* name, const char* value) : mName(name) {
        if (const char* old = getenv(name)) mOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An unset variable differs from an empty one, so no saved value means unsetting it again.
    ~EnvOverride() { mOld ? setenv(mName, mOld->c_str(), 1) : unsetenv(mName); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(PrefsService, DefaultDataFolderIsTheUsersDataDirectory) {
    struct Case {
        const char* why;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/x/data", "/home/p", "/x/data/motobrawl"},
        {"no XDG_DATA_HOME: under home", nullptr, "/home/p", "/home/p/.local/share/motobrawl"},
        {"a relative XDG_DATA_HOME is ignored", "rel/data", "/home/p", "/home/p/.local/share/motobrawl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both overrides end with each pass, so every case starts from the real environment.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(PrefsService::DefaultDataFolder(), fs::path(c.expected));
    }
}

}  // namespace
