/*
 * Checks how files, text bundles, XML and ZIP archives are read, including what they refuse. Tests
 * that need files write them to a scratch folder or take them from the fixtures, and the
 * application folder must be set before any path is resolved.
 */
#include "core/io/Files.h"
#include "core/core/Error.h"
#include "core/io/TextBundles.h"
#include "core/io/Xml.h"
#include "core/io/ZipArchive.h"
#include "support/core/Fixtures.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

using ApplicationFiles = RuntimeTest;

TEST_F(ApplicationFiles, PathsNeverLeaveTheirFolder) {
    Files::setApplicationFolder("/app");
    // Steps above the root are dropped here, while pathInside below refuses them.
    for (const char* path : {"/locale/a", "./locale//a", "/../locale/a", "../../x/../locale/a", "app:/locale/a"})
        EXPECT_EQ(Files::localPath(path), "/app/locale/a") << path;
    EXPECT_EQ(Files::pathInside("/in", "a/../b"), "/in/b");
    // "../inn" leads to /inn, which begins with the same characters as /in but lies outside it;
    // "." is refused because it is the folder itself.
    for (const char* path : {"../inn", "/etc/passwd", "a/../..", "."})
        EXPECT_EQ(Files::pathInside("/in", path), std::nullopt) << path;
}

TEST_F(ApplicationFiles, TextsFollowTheLocaleChain) {
    Files::setApplicationFolder(scratchFolder());
    ASSERT_TRUE(Files::write(Files::applicationPath("locale/en_US/b.properties"), "hi = Hi\nsum=a = b\\nc\n# no = x"));
    ASSERT_TRUE(Files::write(Files::applicationPath("locale/fr_FR/b.properties"), "hi = Salut {0}, né en {1}"));
    TextBundles::setLocaleChain({"fr_FR", "en_US"});
    EXPECT_EQ(TextBundles::text("b", "hi", {"Nell", 2020}), "Salut Nell, né en 2020");
    // Only the second locale has this text. The first "=" ends the key, and later ones belong to
    // the text.
    EXPECT_EQ(TextBundles::text("b", "sum"), "a = b\nc");
    EXPECT_EQ(TextBundles::find("b", "no"), std::nullopt);
}

TEST_F(ApplicationFiles, XmlKeepsBareAmpersandsAndNamesTheBadLine) {
    const XmlElement link = XmlElement::parse("<a><!-- c --> <link id='x'> ?a=1&b=2&amp;c </link></a>").child("link");
    EXPECT_EQ(link.text(), "?a=1&b=2&c");
    EXPECT_EQ(link.attribute("id"), "x");
    // A missing child is an empty element that can be asked for children in turn.
    EXPECT_FALSE(link.child("none").child("deeper"));
    EXPECT_THAT([] { XmlElement::parse("<a>\n<b></a>"); }, testing::ThrowsMessage<Error>(testing::HasSubstr("line 2")));
}

TEST_F(ApplicationFiles, ArchivesGiveStoredAndDeflatedEntriesOnly) {
    QByteArray bytes = *Files::read(fixturePath("io/sample.zip"));
    const auto archive = make<ZipArchive>(bytes);
    EXPECT_EQ(archive->read("stored.txt"), "as it is");
    EXPECT_EQ(archive->read("folder/deflated.txt"), QByteArray("again ").repeated(50));
    EXPECT_THROW(archive->read("other.txt"), Error);
    EXPECT_THROW(archive->read("missing.txt"), Error);
    // The replacement has the same length, so the sizes still agree and only the content gives it
    // away.
    EXPECT_THROW(make<ZipArchive>(bytes.replace("as it is", "as it IS"))->read("stored.txt"), Error);
    EXPECT_THROW(make<ZipArchive>(bytes.first(40)), Error);
}

}  // namespace
}  // namespace tidewheel
