/*
 * Builds small trees of drawings and other files in a scratch folder and checks what assemble()
 * returns and leaves in the output folder. Sources lie in app, shared shapes in art beside it, and
 * the results in out. Some tests build twice with the same record, so that the second run shows
 * what an edited or removed source changes.
 */
#include "Assembler.h"
#include "support/core/RuntimeTest.h"

#include <QDir>
#include <QImage>

namespace tidewheel::pictures {
namespace {

class Pictures : public RuntimeTest {
protected:
    QString path(const QString& name) const { return scratchFolder() + '/' + name; }

    void write(const QString& name, const QByteArray& content) const {
        QFileInfo(path(name)).dir().mkpath(".");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Wraps the shapes in a drawing of 20 by 10 units at density 2, which gives a picture of 40 by
    // 20 pixels.
    void draw(const QString& name, const QByteArray& shapes) const {
        write(name, R"(<svg width="20" height="10" viewBox="0 0 20 10" data-density="2">)" + shapes + "</svg>");
    }

    bool build() const { return assemble(path("app"), path("out"), path("record.json")); }
    // The place counts in pixels of the built picture, not in units of the drawing: 10 falls in
    // the left half and 30 in the right, on the middle row.
    QString colourAt(int x) const { return QImage(path("out/flag.png")).pixelColor(x, 10).name(); }
};

TEST_F(Pictures, BorrowedShapesBringTheirGradientsAndTakeVariables) {
    draw("art/kit.svg", R"svg(<defs>
        <linearGradient id="paint"><stop offset="0" stop-color="var(--colour, #ff0000)"/></linearGradient>
        <rect id="square" width="10" height="10" fill="url(#paint)"/>
        <g id="tile"><use href="#square"/></g></defs>)svg");
    // Both uses share one gradient, yet it must be resolved for each of them: the first falls back
    // to red, the second takes blue from its own style.
    draw("app/flag.png.svg", R"(<use href="../art/kit.svg#tile"/>
                                <use href="../art/kit.svg#tile" x="10" style="--colour: #0000ff"/>)");
    ASSERT_TRUE(build());
    EXPECT_EQ(QImage(path("out/flag.png")).size(), QSize(40, 20));
    EXPECT_EQ(colourAt(10), "#ff0000");
    EXPECT_EQ(colourAt(30), "#0000ff");
}

TEST_F(Pictures, FollowsChangesAndLeavesEverythingElseAlone) {
    draw("art/kit.svg", R"(<rect width="20" height="10" fill="#ff0000"/>)");
    draw("app/flag.png.svg", R"(<use href="../art/kit.svg"/>)");
    write("app/kept.txt", "source");
    write("app/dropped.txt", "source");
    ASSERT_TRUE(build());

    // The drawing in app stays untouched; only the file it borrows from changes, and that alone
    // must bring a new picture.
    draw("art/kit.svg", R"(<rect width="20" height="10" fill="#00ff00"/>)");
    QFile::remove(path("app/dropped.txt"));
    write("out/kept.txt", "");
    write("out/generated.txt", "from another step");
    ASSERT_TRUE(build());
    EXPECT_EQ(colourAt(10), "#00ff00");
    // The emptied copy stays empty, as its source has not changed. The copy of the removed source
    // goes, while a file that the build did not make stays.
    EXPECT_EQ(QFileInfo(path("out/kept.txt")).size(), 0);
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files).join(' '), "flag.png generated.txt kept.txt");
}

// A full-screen picture comes with a copy at plain size, scaled as the game would scale it, which goes with it.
TEST_F(Pictures, APictureAskedAtTwoDensitiesHasACopyAtTheSecond) {
    write("app/screen.png.svg", R"(<svg width="20" height="10" viewBox="0 0 20 10" data-density="2 1">
                                      <rect width="10" height="10" fill="#ff0000"/>
                                      <rect x="10" width="10" height="10" fill="#0000ff"/></svg>)");
    ASSERT_TRUE(build());
    const QImage picture(path("out/screen.png"));
    const QImage copy(path("out/screen@1x.png"));
    EXPECT_EQ(picture.size(), QSize(40, 20));
    EXPECT_EQ(picture.text("Density"), "2");
    EXPECT_FALSE(picture.hasAlphaChannel()) << "an opaque picture needs none";
    EXPECT_EQ(copy.text("Density"), "1");
    EXPECT_TRUE(copy.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(20, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    QFile::remove(path("app/screen.png.svg"));
    ASSERT_TRUE(build());
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList());
}

TEST_F(Pictures, AFaultyDrawingFailsTheBuild) {
    // Each of these must make the build fail: a missing file, a missing id, a shape that uses
    // itself, a variable with neither value nor fallback, and an unclosed tag.
    for (const char* shapes :
         {R"(<use href="missing.svg"/>)", R"(<use href="#missing"/>)", R"(<g id="loop"><use href="#loop"/></g>)",
          R"svg(<rect fill="var(--unset)"/>)svg", "<g>"}) {
        draw("app/faulty.svg", shapes);
        EXPECT_FALSE(build()) << shapes;
    }
}

}  // namespace
}  // namespace tidewheel::pictures
