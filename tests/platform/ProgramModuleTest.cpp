#include "platform/CustomKeybindings.h"
#include "platform/ProgramModule.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The modules of this build sit in KESTOVA_BUILT_MODULES; a test binary's own folder holds none.
const QString kBuilt = QStringLiteral(KESTOVA_BUILT_MODULES);
constexpr char kChartsEntry[] = "kestova_stats_charts";

TEST(ProgramModule, ResolvesFromTheFirstFolderThatHoldsTheModuleAndSaysWhyWhenNoneDoes) {
    ScopedWorkDir dir;
    QFile broken(QDir::current().filePath(QStringLiteral("libkestova_charts.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const QString empty = QDir::current().filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    QString error;

    EXPECT_NE(
        ProgramModule::Resolve({empty, kBuilt}, QStringLiteral("charts"), kChartsEntry, &error),
        nullptr)
        << error.toStdString();

    struct Case {
        QStringList folders;
        const char* entry;
        QString said;  // a part of the error
    };
    const Case failures[] = {
        {{empty}, kChartsEntry, QStringLiteral("libkestova_charts.so is in none of")},
        {{QDir::currentPath()}, kChartsEntry, QStringLiteral("Cannot load library")},
        {{kBuilt}, "no_such_entry", QStringLiteral("no_such_entry")},
    };
    for (const Case& c : failures) {
        error.clear();
        EXPECT_EQ(ProgramModule::Resolve(c.folders, QStringLiteral("charts"), c.entry, &error),
                  nullptr)
            << c.said.toStdString();
        EXPECT_TRUE(error.contains(c.said)) << c.said.toStdString() << ": " << error.toStdString();
    }
    // A broken module stops nothing: the next folder's is taken.
    EXPECT_NE(ProgramModule::Resolve({QDir::currentPath(), kBuilt}, QStringLiteral("charts"),
                                     kChartsEntry, &error),
              nullptr);
}

// Without its module (none sits beside a test binary) GNOME's settings are simply absent.
TEST(ProgramModule, KeybindingsWithoutTheirModuleAreUnavailableAndWriteNothing) {
    const std::unique_ptr<CustomKeybindings> keybindings = CustomKeybindings::Create();
    EXPECT_FALSE(keybindings->Available());
    EXPECT_TRUE(keybindings->Paths().isEmpty());
    EXPECT_FALSE(keybindings->SetPaths({QStringLiteral("/x/")}));
    EXPECT_FALSE(keybindings->Write(QStringLiteral("/x/"), {}));
    EXPECT_FALSE(keybindings->Read(QStringLiteral("/x/")).has_value());
}

}  // namespace
