/*
 * Checks how the default opener decides whether an app can open a URL: by the entries for its
 * scheme in the desktop's MIME lists. The fixture points the XDG variables at scratch folders, so
 * that the machine's own associations have no say, and puts the old values back at the end. One
 * opener answers for all the cases while the files change under it, so it must not hold on to an
 * earlier answer.
 */
#include "core/system/UrlOpener.h"
#include "core/io/Files.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

// The desktop's lists, in a user's and a system's folders of the test's own.
class DesktopHandlers : public RuntimeTest {
protected:
    DesktopHandlers() {
        for (const auto& [variable, folder] : FOLDERS) {
            _saved.emplace_back(variable, qgetenv(variable));
            qputenv(variable, (scratchFolder() + folder).toUtf8());
        }
    }

    // A variable that was not set comes back empty, which the XDG rules treat alike.
    ~DesktopHandlers() override {
        for (const auto& [variable, value] : _saved)
            qputenv(variable, value);
    }

    void write(const QString& file, const QByteArray& text) { ASSERT_TRUE(Files::write(scratchFolder() + file, text)); }

    static constexpr std::array<std::pair<const char*, const char*>, 4> FOLDERS{{{"XDG_CONFIG_HOME", "/config"},
                                                                                 {"XDG_CONFIG_DIRS", "/etc"},
                                                                                 {"XDG_DATA_HOME", "/data"},
                                                                                 {"XDG_DATA_DIRS", "/share"}}};

private:
    std::vector<std::pair<const char*, QByteArray>> _saved;
};

TEST_F(DesktopHandlers, NameAnAppOnlyUnderTheSectionsThatAssociateIt) {
    // A removal in the user's list outweighs the system's cache. Neither a longer scheme that
    // begins with the one asked for nor an entry without an app counts.
    const struct {
        const char* userList;
        const char* systemCache;
        bool canOpen;
    } cases[] = {
        {"", "", false},
        {"", "[MIME Cache]\nx-scheme-handler/ollomother=hub.desktop;\n", true},
        {"[Default Applications]\nx-scheme-handler/ollomother=hub.desktop\n", "", true},
        {"[Added Associations]\nx-scheme-handler/ollomother = hub.desktop;other.desktop;\n", "", true},
        {"[Removed Associations]\nx-scheme-handler/ollomother=hub.desktop;\n", "", false},
        {"[Removed Associations]\nx-scheme-handler/ollomother=hub.desktop;\n",
         "[MIME Cache]\nx-scheme-handler/ollomother=hub.desktop;\n", false},
        {"[Added Associations]\nx-scheme-handler/ollomotherus=hub.desktop;\nx-scheme-handler/ollomother=\n", "", false},
    };
    const auto opener = UrlOpener::makeDefault();
    for (const auto& each : cases) {
        write("/config/mimeapps.list", each.userList);
        write("/share/applications/mimeinfo.cache", each.systemCache);
        // Capitals in the scheme must not matter: the lists hold it in lower case.
        EXPECT_EQ(opener->canOpen("OlloMother://fromApp=1&profileId=2"), each.canOpen)
            << each.userList << each.systemCache;
    }
}

}  // namespace
}  // namespace tidewheel
