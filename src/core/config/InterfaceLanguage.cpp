/*
 * Chooses between Chinese and English: a configured choice wins, and only without one does the
 * desktop's first language decide.
 */
#include "config/InterfaceLanguage.h"

InterfaceLanguage ChooseInterfaceLanguage(const QString& configured,
                                          const QStringList& desktopLanguages) {
    const QString chosen = configured.trimmed().toLower();
    if (chosen == QStringLiteral("zh"))
        return InterfaceLanguage::Chinese;
    if (chosen == QStringLiteral("en"))
        return InterfaceLanguage::English;
    // "zh", "zh-CN", "zh-Hant-TW" and so on; "zhx" is no Chinese.
    const QString desktop = desktopLanguages.value(0).toLower();
    // Only the first desktop language counts, so "en-US, zh-CN" gives English. An empty list
    // yields an empty string, which matches nothing and gives English too.
    const bool chinese = desktop == QStringLiteral("zh") ||
                         desktop.startsWith(QStringLiteral("zh-")) ||
                         desktop.startsWith(QStringLiteral("zh_"));
    return chinese ? InterfaceLanguage::Chinese : InterfaceLanguage::English;
}
