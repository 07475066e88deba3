/*
 * Checks the texts, order and wiring of the context menu, the tray icon and two dialogs, with
 * actions triggered and buttons clicked in code. A ContextMenu is built from a set of handlers,
 * and those filled in decide which items are enabled or can be offered; the tests find its items
 * by position or by command. The tray tests cover the choice of a door for an activation and the
 * tip text, and the dialog tests read labels, colours and geometry.
 */
#include "app/AboutDialog.h"
#include "app/ContextMenu.h"
#include "app/DescriptionDialog.h"
#include "app/TrayIcon.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(ContextMenuItems, ItemsInOrderWithTheScoresSubMenu) {
    ContextMenu menu(ContextMenu::Handlers{});
    EXPECT_EQ(menu.title(), QStringLiteral("右键"));
    QList<QAction*> top;
    // The item for the floating window exists but stays hidden until it is offered, so hidden
    // actions are left out before positions are counted.
    for (QAction* action : menu.actions()) {
        if (action->isVisible())
            top << action;
    }
    ASSERT_EQ(top.size(), 8);
    EXPECT_EQ(top[0]->text(), QStringLiteral("设置"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("今日缺席…"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("随机分组…"));
    EXPECT_EQ(top[3]->text(), QStringLiteral("抽一组"));
    EXPECT_EQ(top[4]->text(), QStringLiteral("班级"));
    EXPECT_EQ(top[5]->text(), QStringLiteral("成绩"));
    EXPECT_EQ(top[6]->text(), QStringLiteral("关于"));
    EXPECT_EQ(top[7]->text(), QStringLiteral("关闭"));
    EXPECT_EQ(menu.Item(ContextMenu::kGroups), top[2]);
    EXPECT_EQ(menu.Item(ContextMenu::kDrawGroup), top[3]);
    ASSERT_NE(top[5]->menu(), nullptr);
    const QList<QAction*> scores = top[5]->menu()->actions();
    // Seven entries are six items and the separator at index 3, which counts as an action too.
    ASSERT_EQ(scores.size(), 7);
    EXPECT_EQ(scores[0]->text(), QStringLiteral("总成绩排名"));
    EXPECT_EQ(scores[1]->text(), QStringLiteral("今日成绩"));
    EXPECT_EQ(scores[2]->text(), QStringLiteral("导出到EXCEL"));
    EXPECT_TRUE(scores[3]->isSeparator());
    EXPECT_EQ(scores[4]->text(), QStringLiteral("历史记录"));
    EXPECT_EQ(scores[5]->text(), QStringLiteral("统计…"));
    EXPECT_EQ(scores[6]->text(), QStringLiteral("撤销上次打分"));
    EXPECT_EQ(menu.Item(ContextMenu::kTodayRanking), scores[1]);
    EXPECT_EQ(menu.Item(ContextMenu::kCloseApp), top[7]);
}

TEST(ContextMenuItems, ShowFloatingWindowHeadsTheMenuOnlyWhileOffered) {
    int shown = 0;
    ContextMenu::Handlers handlers;
    handlers.showFloating = [&shown] { ++shown; };
    ContextMenu menu(handlers);
    // Offering the item only switches its visibility; the action itself stays in the menu, so this
    // pointer serves for the whole test.
    QAction* item = menu.Item(ContextMenu::kShowFloating);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu.actions().first(), item);
    EXPECT_EQ(item->text(), QStringLiteral("显示悬浮窗"));
    EXPECT_FALSE(item->isVisible());
    menu.OfferFloatingWindow(true);
    EXPECT_TRUE(item->isVisible());
    item->trigger();
    EXPECT_EQ(shown, 1);
    menu.OfferFloatingWindow(false);
    EXPECT_FALSE(item->isVisible());
    // Without a handler it is never offered.
    ContextMenu bare(ContextMenu::Handlers{});
    bare.OfferFloatingWindow(true);
    EXPECT_FALSE(bare.Item(ContextMenu::kShowFloating)->isVisible());
}

TEST(ContextMenuItems, TheClassesSubmenuChecksTheCurrentClassAndSwitchesOnAChoice) {
    QStringList chosen;
    ContextMenu::Handlers handlers;
    handlers.chooseClass = [&](const QString& name) { chosen << name; };
    // These handlers do nothing but are present, so a missing handler cannot be why an entry below
    // reads (off).
    handlers.newClass = [] {};
    handlers.renameClass = [] {};
    handlers.deleteClass = [] {};
    ContextMenu menu(handlers);
    // Turns each entry of the submenu into one text: - for a separator, * after the checked class,
    // (off) after a disabled entry. It reads the menu afresh at each call, since ShowClasses
    // changes the entries.
    const auto texts = [&] {
        QStringList result;
        for (const QAction* action : menu.Classes()->actions())
            result << (action->isSeparator() ? QStringLiteral("-")
                                             : action->text() + (action->isChecked() ? "*" : "") +
                                                   (action->isEnabled() ? "" : " (off)"));
        return result;
    };
    menu.ShowClasses({QStringLiteral("默认班级"), QStringLiteral("A&B"), QStringLiteral("二班")},
                     QStringLiteral("二班"), false);
    // Qt takes a single & in a menu text as a mnemonic mark, so A&B has to appear as A&&B.
    // Choosing it must still hand over the plain name, not the menu text.
    EXPECT_EQ(texts(), (QStringList{"默认班级", "A&&B", "二班*", "-", "新建班级…", "重命名班级…",
                                    "删除班级…"}));
    menu.Classes()->actions()[1]->trigger();
    EXPECT_EQ(chosen, QStringList{"A&B"});

    // A second call replaces the earlier entries instead of adding to them. With true as the last
    // argument, renaming and deleting are off while creating a class stays possible.
    menu.ShowClasses({QStringLiteral("默认班级")}, QStringLiteral("默认班级"), true);
    EXPECT_EQ(texts(),
              (QStringList{"默认班级*", "-", "新建班级…", "重命名班级… (off)", "删除班级… (off)"}));
}

TEST(ContextMenuItems, ItemsWithoutHandlerAreDisabledOthersRunTheirHandler) {
    std::vector<int> ran;
    ContextMenu::Handlers handlers;
    handlers.about = [&] { ran.push_back(ContextMenu::kAbout); };
    handlers.todayRanking = [&] { ran.push_back(ContextMenu::kTodayRanking); };
    handlers.closeApp = [&] { ran.push_back(ContextMenu::kCloseApp); };
    ContextMenu menu(handlers);

    const struct {
        ContextMenu::Command command;
        bool enabled;
    } cases[] = {
        {ContextMenu::kSetting, false},     {ContextMenu::kTotalRanking, false},
        {ContextMenu::kTodayRanking, true}, {ContextMenu::kExportExcel, false},
        {ContextMenu::kAbout, true},        {ContextMenu::kCloseApp, true},
        {ContextMenu::kAbsentToday, false}, {ContextMenu::kHistory, false},
        {ContextMenu::kUndoScore, false},   {ContextMenu::kStats, false},
    };
    for (const auto& c : cases) {
        QAction* item = menu.Item(c.command);
        ASSERT_NE(item, nullptr) << c.command;
        EXPECT_EQ(item->isEnabled(), c.enabled) << c.command;
        // Items are triggered in table order, so the handlers run as today's ranking, about,
        // close, although they were set in another order.
        item->trigger();
    }
    // A disabled item does not run even when triggered.
    EXPECT_EQ(ran, (std::vector<int>{ContextMenu::kTodayRanking, ContextMenu::kAbout,
                                     ContextMenu::kCloseApp}));
}

TEST(TrayIconDoors, ActivationsOpenTheirDoors) {
    using Door = TrayIcon::Door;
    // A double click opens the roll call with or without a status notifier host. With one, a
    // single click, Qt's Trigger, does so as well; without one it opens nothing. Context and
    // middle clicks open no door in either case.
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool statusNotifierHost;
        Door door;
    } cases[] = {
        {QSystemTrayIcon::DoubleClick, false, Door::RollCall},
        {QSystemTrayIcon::Trigger, false, Door::None},
        {QSystemTrayIcon::Context, false, Door::None},
        {QSystemTrayIcon::MiddleClick, false, Door::None},
        {QSystemTrayIcon::Trigger, true, Door::RollCall},
        {QSystemTrayIcon::DoubleClick, true, Door::RollCall},
        {QSystemTrayIcon::Context, true, Door::None},
        {QSystemTrayIcon::MiddleClick, true, Door::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayIcon::DoorFor(c.reason, c.statusNotifierHost), c.door)
            << c.reason << " " << c.statusNotifierHost;
    }
}

TEST(TrayIconDoors, TipIsThreeLines) {
    TrayIcon icon;
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Kestova\n窗口右键设置\n双击点名面板"));
    // Tip(true) names the single click where the icon's own tip above names the double click, the
    // same two gestures that DoorFor tells apart.
    EXPECT_EQ(TrayIcon::Tip(true), QStringLiteral("Kestova\n窗口右键设置\n单击点名面板"));
    icon.ShowClassLine(QStringLiteral(" - 三班"));
    // The class text is joined to the third line as given, so it brings its own separator and the
    // tip stays at three lines.
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Kestova\n窗口右键设置\n双击点名面板 - 三班"));
    EXPECT_FALSE(icon.icon().isNull());
}

TEST(AbortDialog, TitleAndTextInBlueWithIndentedSignature) {
    DescriptionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(dialog.TitleLabel()->text(), QStringLiteral("说明"));
    EXPECT_EQ(dialog.TitleLabel()->font().pointSizeF(), 12.0);
    const QColor blue(55, 55, 200);
    EXPECT_EQ(dialog.TitleLabel()->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(dialog.DescriptionLabel()->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(dialog.DescriptionLabel()->font(), dialog.font());

    // All of the text fits into the label, and the label into the dialog.
    const QLabel* description = dialog.DescriptionLabel();
    // The dialog has not been shown, so the label must already have its final size once built.
    // heightForWidth gives the height the text needs when wrapped at that width; a lower label
    // would cut it off.
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    EXPECT_TRUE(dialog.rect().contains(description->geometry()));
    QDir().mkpath(TestPaths::Output());
    dialog.grab().save(TestPaths::Output() + QStringLiteral("/abort-dialog.png"));

    const QStringList lines = description->text().split(QChar(u'\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("    为网课总不知道叫哪个学生准备的小程序。"));
    EXPECT_EQ(lines[1], QStringLiteral("    CTRL+ALT+A调出随机抽取学生姓名的面板。"));
    EXPECT_EQ(lines[4], QString());
    // The two signature lines are indented by exactly 28 spaces: the first 28 characters are blank
    // and the one at index 28 is not.
    for (int i : {5, 6}) {
        EXPECT_TRUE(lines[i].startsWith(QString(28, QChar(u' ')))) << i;
        EXPECT_NE(lines[i].at(28), QChar(u' ')) << i;
    }
}

TEST(AboutDialog, NameVersionAndOkButton) {
    AboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("关于 Kestova"));
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Kestova 1.0 版")));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("确定"));
    // Shown first, since a dialog that was never visible would pass the isVisible check without
    // the button closing it.
    dialog.show();
    buttons[0]->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
