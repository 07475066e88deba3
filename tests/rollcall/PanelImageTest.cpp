/*
 * Grabs the roll-call panel and the two scoring boards as real windows, saves each as an image in
 * the test output directory and checks colours, sizes and text fit. Save returns the image it
 * wrote, so the checks see the same pixels that end up in the picture. Tests that depend on the
 * program's look create a ScopedSkin before their windows, so the skin outlives them. Text is
 * checked by counting coloured pixels rather than by exact comparison, because anti-aliasing
 * blends its edges.
 */
#include "RollCallFixture.h"

#include "app/KestovaApp.h"
#include "draw/RollCallRandom.h"
#include "rollcall/GradeBoard.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/TenPointBoard.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

const QString kDefaultVerse = QStringLiteral("使君胸怀凌云志，跬步也作登天梯。");

// The skinned program's look, for the length of a test.
class ScopedSkin {
public:
    // The style sheet belongs to the whole application, so the old one is saved before ApplySkin
    // runs; without the restore, later tests in the process would inherit the skin.
    ScopedSkin() : m_previous(qApp->styleSheet()) {
        m_applied = KestovaApp::ApplySkin(*qApp, KestovaApp::kSkinFile);
    }
    ~ScopedSkin() { qApp->setStyleSheet(m_previous); }
    bool Applied() const { return m_applied; }

private:
    QString m_previous;
    bool m_applied = false;
};

QImage Save(QWidget& window, const QString& name) {
    const QImage image = window.grab().toImage();
    QDir().mkpath(TestPaths::Output());
    image.save(TestPaths::Output() + QStringLiteral("/") + name);
    return image;
}

// How many pixels of image are within a small distance of colour.
int PixelsNear(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added: against (55, 55, 200), a pixel of (60, 60,
            // 210) is 5 + 5 + 10 = 20 away and counts, while (65, 65, 210) is 30 away and does
            // not.
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green()) +
                    qAbs(pixel.blue() - colour.blue()) <
                24)
                ++count;
        }
    }
    return count;
}

// How many pixels are clearly tinted by text of the red verse colour (anti-aliased on grey).
int ReddishPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Grey has equal channels and never counts, while a blended edge such as (200, 120,
            // 120) leads by 80 and does.
            if (pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60)
                ++count;
        }
    }
    return count;
}

QImage RenderName(const QString& name) {
    QLabel label(name);
    label.setFont(QFont(QStringLiteral("WenQuanYi Zen Hei"), 24));
    label.adjustSize();
    return label.grab().toImage();
}

}  // namespace

TEST_F(RollCallTest, PanelShowsTheFaceTheNameAndTheVerse) {
    ScopedSkin skin;
    EXPECT_TRUE(skin.Applied());
    FillRoster({QStringLiteral("王芳芳")});
    AddVerses({QStringLiteral("王孙自可留，芳草年年绿。")});
    WriteGeometry(10, 10, 320, 199);
    m_app.config.SetSwitchDelay(30);
    RollCallPanel panel(m_app.rollCall);
    ASSERT_TRUE(panel.OnInitDialog());
    panel.show();
    // The stored verse replaces the default line only after the rolling, so waiting for it makes
    // the grab show the final name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.VerseText() != kDefaultVerse; }, 5000));
    const QImage image = Save(panel, QStringLiteral("rollcall-panel.png"));
    panel.reject();

    EXPECT_EQ(image.size(), QSize(320, 199));
    EXPECT_GT(PixelsNear(image, QColor(240, 240, 240)), 320 * 199 / 3);  // the field
    EXPECT_GT(PixelsNear(image, QColor(55, 55, 200)), 500);              // the name
    EXPECT_GT(ReddishPixels(image), 100);                                // the verse
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));                  // the outer line
    // The Chinese face renders real glyphs: two names do not come out as the same boxes.
    EXPECT_NE(RenderName(QStringLiteral("王芳芳")), RenderName(QStringLiteral("李明亮")));
}

TEST_F(RollCallTest, LongNameShrinksToFitThePanel) {
    FillRoster({QStringLiteral("阿卜杜勒·拉赫曼·买买提江")});
    m_app.config.SetSwitchDelay(30);
    RollCallPanel panel(m_app.rollCall);
    ASSERT_TRUE(panel.OnInitDialog());
    panel.show();
    // No verse was added here, so the default line stays and the end of rolling is recognised by
    // the name instead.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return panel.VerseText() != QString() && panel.NameText() == panel.Names().last(); },
        5000));
    // The first label found must be the name; a label placed ahead of it in the panel would be
    // measured instead.
    QLabel* name = panel.findChildren<QLabel*>().first();
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width());
    Save(panel, QStringLiteral("rollcall-panel-long-name.png"));
    panel.reject();
}

TEST_F(RollCallTest, BoardsAsTheTeacherSeesThem) {
    ScopedSkin skin;
    TenPointBoard ten(m_app.rollCall, {}, QPoint());
    ten.OnInitDialog();
    ten.show();
    const QImage tenImage = Save(ten, QStringLiteral("scoring-ten-point.png"));
    GradeBoard grade(m_app.rollCall, {}, QPoint());
    grade.OnInitDialog();
    grade.show();
    const QImage gradeImage = Save(grade, QStringLiteral("scoring-grades.png"));
    EXPECT_EQ(tenImage.size(), QSize(359, 95));
    EXPECT_EQ(gradeImage.size(), QSize(359, 95));
    // Both boards have the same size, so this comparison can only fail to differ if their contents
    // match.
    EXPECT_NE(tenImage, gradeImage);
    ten.reject();
    grade.reject();
}
