<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于 Kestova</source>
        <translation>About Kestova</translation>
    </message>
    <message>
        <source>Kestova %1 版</source>
        <translation>Kestova version %1</translation>
    </message>
    <message>
        <source>随机点名与课堂打分的小工具</source>
        <translation>Random roll calls and scores</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AbsentTodayWindow</name>
    <message>
        <source>今日缺席</source>
        <translation>Absent today</translation>
    </message>
    <message>
        <source>勾选今天缺席的学生（%1），点名时不会抽到他们：</source>
        <translation>Tick the students absent today (%1); roll calls skip them:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>记录缺席</source>
        <translation>record absences</translation>
    </message>
    <message>
        <source>已选 %1 人</source>
        <translation>Chosen: %1</translation>
    </message>
</context>
<context>
    <name>AppController</name>
    <message>
        <source>全局热键不能使用：<byte value="xd"/>
</source>
        <translation>The global hot key cannot be used:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
双击托盘图标或悬浮窗仍可开始点名；也可以在桌面的键盘设置中为命令 kestova --roll-call 设一个快捷键。</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
A double click on the tray icon or the floating window still starts a roll call; you can also give the command kestova --roll-call a shortcut in the desktop&apos;s keyboard settings.</translation>
    </message>
    <message>
        <source>查看排名</source>
        <translation>show the rankings</translation>
    </message>
    <message>
        <source>查看历史记录</source>
        <translation>show the history</translation>
    </message>
    <message>
        <source>查看统计</source>
        <translation>show the statistics</translation>
    </message>
    <message>
        <source>保存图表</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>统计窗口打不开：Kestova 的图表部分缺失或已损坏。请重新安装 Kestova。</source>
        <translation>The statistics window cannot open: the part of Kestova that draws its charts is missing or damaged. Please reinstall Kestova.</translation>
    </message>
</context>
<context>
    <name>BackupRestoreDialog</name>
    <message>
        <source>恢复备份</source>
        <translation>Restore a backup</translation>
    </message>
    <message>
        <source>每次导入或保存名单之前都会备份花名册，最多保留 %1 份。</source>
        <translation>Backups are made before each import or save; the newest %1 are kept.</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>备份时间</source>
        <translation>Backed up at</translation>
    </message>
    <message>
        <source>学生人数</source>
        <translation>Students</translation>
    </message>
    <message>
        <source>无法打开</source>
        <translation>cannot be opened</translation>
    </message>
    <message>
        <source>用 %1 的备份替换现在的花名册吗？<byte value="xd"/>
现在的花名册会先备份。</source>
        <translation>Replace the current roster with the backup of %1?<byte value="xd"/>
The current roster is backed up first.</translation>
    </message>
    <message>
        <source>已恢复 %1 的备份。</source>
        <translation>The backup of %1 has been restored.</translation>
    </message>
    <message>
        <source>恢复失败：%1</source>
        <translation>Restoring failed: %1</translation>
    </message>
</context>
<context>
    <name>BiffCursor</name>
    <message>
        <source>记录在数据中途结束</source>
        <translation>a record ends in the middle of its data</translation>
    </message>
    <message>
        <source>文字在数据中途结束</source>
        <translation>a text ends in the middle of its data</translation>
    </message>
    <message>
        <source>文字在字符中途断开</source>
        <translation>a text breaks off in the middle of a character</translation>
    </message>
</context>
<context>
    <name>CallChart</name>
    <message>
        <source>点名分布</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>被点名</source>
        <translation>Called</translation>
    </message>
    <message>
        <source>未被点到</source>
        <translation>Never called</translation>
    </message>
    <message>
        <source>平均 %1 次</source>
        <translation>Mean %1 calls</translation>
    </message>
</context>
<context>
    <name>CellNumberFormat</name>
    <message>
        <source>分母位数和固定数只能设置一个,默认返回分母位数的设置!</source>
        <translation>Give either the number of denominator digits or a fixed denominator, not both: the digits are used.</translation>
    </message>
</context>
<context>
    <name>CellRange</name>
    <message>
        <source>%1颜色值 %2 无效。</source>
        <translation>%1 colour value %2 is not valid.</translation>
    </message>
    <message>
        <source>单元格（第 %1 行，第 %2 列）超出了工作表的范围。</source>
        <translation>The cell at row %1, column %2 lies outside the worksheet.</translation>
    </message>
    <message>
        <source>单元格文字超过 %1 个字符，工作簿放不下。</source>
        <translation>A cell text is longer than %1 characters, more than a workbook can hold.</translation>
    </message>
    <message>
        <source>水平对齐方式代码 %1 无效。</source>
        <translation>Horizontal alignment code %1 is not valid.</translation>
    </message>
    <message>
        <source>垂直对齐方式代码 %1 无效。</source>
        <translation>Vertical alignment code %1 is not valid.</translation>
    </message>
    <message>
        <source>数字格式“%1”太长。</source>
        <translation>The number format “%1” is too long.</translation>
    </message>
    <message>
        <source>字体名称“%1”无效。</source>
        <translation>The font name “%1” is not valid.</translation>
    </message>
    <message>
        <source>字号 %1 无效，应在 1 到 %2 之间。</source>
        <translation>Font size %1 is not valid; it must be from 1 to %2.</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>下划线代码 %1 无效。</source>
        <translation>Underline code %1 is not valid.</translation>
    </message>
    <message>
        <source>边框线型 %1 与粗细 %2 无效。</source>
        <translation>Border line style %1 with weight %2 is not valid.</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>边框位置 %1 无效。</source>
        <translation>Border position %1 is not valid.</translation>
    </message>
    <message>
        <source>填充图案代码 %1 无效。</source>
        <translation>Fill pattern code %1 is not valid.</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>图案</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>列宽 %1 无效，应在 0 到 %2 之间。</source>
        <translation>Column width %1 is not valid; it must be from 0 to %2.</translation>
    </message>
    <message>
        <source>行高 %1 无效，应在 0 到 %2 之间。</source>
        <translation>Row height %1 is not valid; it must be from 0 to %2.</translation>
    </message>
</context>
<context>
    <name>ClassCommands</name>
    <message>
        <source>没有找到班级“%1”，现在使用%2。</source>
        <translation>The class “%1” was not found; now using: %2.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
点名和打分暂时不能使用，文件没有被改动。请解决上述问题后重新启动 Kestova。</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Roll calls and scoring are not available for now; the file has not been changed. Please solve the problem above and start Kestova again.</translation>
    </message>
    <message>
        <source>没有班级“%1”。</source>
        <translation>There is no class “%1”.</translation>
    </message>
    <message>
        <source>切换班级</source>
        <translation>Switch class</translation>
    </message>
    <message>
        <source>新建班级</source>
        <translation>New class</translation>
    </message>
    <message>
        <source>重命名班级</source>
        <translation>Rename class</translation>
    </message>
    <message>
        <source>删除班级</source>
        <translation>Delete class</translation>
    </message>
    <message>
        <source>删除班级“%1”吗？<byte value="xd"/>
它的名单会移到 backups/classes 文件夹，不会彻底删除。</source>
        <translation>Delete the class “%1”?<byte value="xd"/>
Its roster moves to the folder backups/classes; it is not deleted for good.</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ClassFolder</name>
    <message>
        <source>默认班级</source>
        <translation>Default class</translation>
    </message>
</context>
<context>
    <name>ClassNameDialog</name>
    <message>
        <source>班级名称（最多 20 个字）：</source>
        <translation>Class name (up to 20 characters):</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>右键</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>今日缺席…</source>
        <translation>Absent today…</translation>
    </message>
    <message>
        <source>班级</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>新建班级…</source>
        <translation>New class…</translation>
    </message>
    <message>
        <source>重命名班级…</source>
        <translation>Rename class…</translation>
    </message>
    <message>
        <source>删除班级…</source>
        <translation>Delete class…</translation>
    </message>
    <message>
        <source>成绩</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>总成绩排名</source>
        <translation>Overall ranking</translation>
    </message>
    <message>
        <source>今日成绩</source>
        <translation>Today&apos;s scores</translation>
    </message>
    <message>
        <source>导出到EXCEL</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>历史记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>撤销上次打分</source>
        <translation>Undo last score</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>统计…</source>
        <translation>Statistics…</translation>
    </message>
    <message>
        <source>显示悬浮窗</source>
        <translation>Show floating window</translation>
    </message>
    <message>
        <source>随机分组…</source>
        <translation>Random groups…</translation>
    </message>
    <message>
        <source>抽一组</source>
        <translation>Draw a group</translation>
    </message>
</context>
<context>
    <name>DataHome</name>
    <message>
        <source>无法创建数据文件夹 %1。</source>
        <translation>Cannot create the data folder %1.</translation>
    </message>
    <message>
        <source>无法进入数据文件夹 %1。</source>
        <translation>Cannot enter the data folder %1.</translation>
    </message>
</context>
<context>
    <name>DescriptionDialog</name>
    <message>
        <source>说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>    为网课总不知道叫哪个学生准备的小程序。<byte value="xd"/>
    CTRL+ALT+A调出随机抽取学生姓名的面板。<byte value="xd"/>
    在一个固定的时间后，会切换成打分版。<byte value="xd"/>
    程序会将打分存入数据库。<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>    A small program for online lessons, for when you never know which student to call on.<byte value="xd"/>
    CTRL+ALT+A opens the panel that draws a student&apos;s name at random.<byte value="xd"/>
    After a set time it switches to the scoring board.<byte value="xd"/>
    The program keeps the scores in a database.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Kestova 小组</source>
        <translation>The Kestova team</translation>
    </message>
    <message>
        <source>愿课堂常有回应</source>
        <translation>Always an answer</translation>
    </message>
</context>
<context>
    <name>DesktopHotKeyHelp</name>
    <message>
        <source>桌面没有为 Kestova 设置全局热键 Ctrl+Alt+%1：在其他程序的窗口中按它不会开始点名。<byte value="xd"/>
<byte value="xd"/>
要在任何窗口中都能点名，请在桌面的系统设置 → 快捷键中为 Kestova 设置快捷键，或者为命令 kestova --roll-call 添加一个自定义快捷键。<byte value="xd"/>
双击托盘图标或悬浮窗仍可开始点名。</source>
        <translation>The desktop did not set up the global hot key Ctrl+Alt+%1 for Kestova: pressing it in another program&apos;s window does not start a roll call.<byte value="xd"/>
<byte value="xd"/>
To call the roll from any window, give Kestova a shortcut in the desktop&apos;s System Settings → Shortcuts, or add a custom shortcut for the command kestova --roll-call.<byte value="xd"/>
A double click on the tray icon or the floating window still starts a roll call.</translation>
    </message>
    <message>
        <source>在这个桌面上，Kestova 的热键只在它自己的窗口处于活动状态时有效。<byte value="xd"/>
<byte value="xd"/>
要在桌面的键盘设置中添加快捷键 Ctrl+Alt+%1 吗？它在任何窗口中都能开始点名。<byte value="xd"/>
以后可以在 设置 → 常规 的“在桌面中注册热键”中更改。</source>
        <translation>On this desktop, Kestova&apos;s hot key works only while one of its own windows is active.<byte value="xd"/>
<byte value="xd"/>
Add the shortcut Ctrl+Alt+%1 to the desktop&apos;s keyboard settings? It starts a roll call from any window.<byte value="xd"/>
You can change this later under Settings → General, “Register the hot key with the desktop”.</translation>
    </message>
    <message>
        <source>添加快捷键</source>
        <translation>Add the shortcut</translation>
    </message>
    <message>
        <source>不添加，不再询问</source>
        <translation>Don&apos;t add, don&apos;t ask again</translation>
    </message>
    <message>
        <source>无法在桌面的键盘设置中添加快捷键。<byte value="xd"/>
可以稍后在 设置 → 常规 的“在桌面中注册热键”中再试一次，或者在桌面的键盘设置中为命令 kestova --roll-call 添加一个自定义快捷键。</source>
        <translation>The shortcut could not be added to the desktop&apos;s keyboard settings.<byte value="xd"/>
You can try again later under Settings → General, “Register the hot key with the desktop”, or add a custom shortcut for the command kestova --roll-call in the desktop&apos;s keyboard settings.</translation>
    </message>
</context>
<context>
    <name>ExcelError</name>
    <message>
        <source>无法读取“%1”：%2。</source>
        <translation>Cannot read “%1”: %2.</translation>
    </message>
    <message>
        <source>读取它需要的内存超过了限制，文件可能已损坏或太大</source>
        <translation>reading it would take more memory than allowed; the file may be damaged or too large</translation>
    </message>
    <message>
        <source>文件已损坏，或不是 Excel 工作簿</source>
        <translation>the file is damaged or not an Excel workbook</translation>
    </message>
</context>
<context>
    <name>FloatingWindow</name>
    <message>
        <source>Kestova 悬浮窗</source>
        <translation>Kestova floating window</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开机自动加载</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>自定义热键 : CTRL+ALT+</source>
        <translation>Hot key: CTRL+ALT+</translation>
    </message>
    <message>
        <source>随机点名后5秒切换为打分板</source>
        <translation>Switch to board after 5 s</translation>
    </message>
    <message>
        <source>自定义为:</source>
        <translation>Custom:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>打分板</source>
        <translation>Scoring board</translation>
    </message>
    <message>
        <source>以10分制打分</source>
        <translation>Points 0–10</translation>
    </message>
    <message>
        <source>以ABCD等级制打分</source>
        <translation>Grades A–D</translation>
    </message>
    <message>
        <source>不使用打分板</source>
        <translation>No board</translation>
    </message>
    <message>
        <source>点名方式</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>完全随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>每轮不重复</source>
        <translation>In rounds</translation>
    </message>
    <message>
        <source>打开注册表出错！</source>
        <translation>Could not change starting at login!</translation>
    </message>
    <message>
        <source>请键入一个整数。</source>
        <translation>Please type a whole number.</translation>
    </message>
    <message>
        <source>“请填入一个在%1和%2之间的整数。”</source>
        <translation>Please enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>无法写入配置文件 Config.ini，设置未保存！</source>
        <translation>Cannot write the file Config.ini: the settings were not saved!</translation>
    </message>
    <message>
        <source>定义热键错误！</source>
        <translation>Could not set the hot key!</translation>
    </message>
    <message>
        <source>设置成功！<byte value="xd"/>
<byte value="xd"/>
如果修改了全局热键，<byte value="xd"/>
        请重启程序！</source>
        <translation>Settings saved!<byte value="xd"/>
<byte value="xd"/>
If you changed the global hot key,<byte value="xd"/>
please restart the program!</translation>
    </message>
    <message>
        <source>点名后朗读姓名</source>
        <translation>Read the name aloud</translation>
    </message>
    <message>
        <source>没有可用的语音合成引擎。
请安装 qt6-speech-speechd-plugin、speech-dispatcher
和 speech-dispatcher-espeak-ng，然后重新启动 Kestova。</source>
        <translation>No speech engine is available.
Install qt6-speech-speechd-plugin, speech-dispatcher
and speech-dispatcher-espeak-ng, then restart Kestova.</translation>
    </message>
    <message>
        <source>语音服务 speech-dispatcher 不能使用：
%1
请确认已安装 speech-dispatcher 和 speech-dispatcher-espeak-ng，
然后重新启动 Kestova。</source>
        <translation>The speech service speech-dispatcher cannot be used:
%1
Make sure speech-dispatcher and speech-dispatcher-espeak-ng are installed,
then restart Kestova.</translation>
    </message>
    <message>
        <source>在桌面中注册热键</source>
        <translation>Register the hot key with the desktop</translation>
    </message>
    <message>
        <source>在桌面的键盘设置中添加快捷键 Ctrl+Alt+热键字母，在任何窗口中都能开始点名。</source>
        <translation>Adds Ctrl+Alt+ the hot-key letter to the desktop&apos;s keyboard settings: it starts a roll call from any window.</translation>
    </message>
    <message>
        <source>这个桌面没有 Kestova 可以写入的键盘快捷键设置
（GNOME 的 org.gnome.settings-daemon.plugins.media-keys）。</source>
        <translation>This desktop has no keyboard shortcut settings that Kestova can write
(GNOME&apos;s org.gnome.settings-daemon.plugins.media-keys).</translation>
    </message>
    <message>
        <source>无法更改桌面的键盘快捷键设置。<byte value="xd"/>
请在桌面的键盘设置中查看 Kestova 的自定义快捷键，然后再试一次。</source>
        <translation>The desktop&apos;s keyboard shortcuts could not be changed.<byte value="xd"/>
Look at Kestova&apos;s custom shortcut in the desktop&apos;s keyboard settings, then try again.</translation>
    </message>
    <message>
        <source>少点优先</source>
        <translation>Least called</translation>
    </message>
    <message>
        <source>每次点名人数</source>
        <translation>Per call</translation>
    </message>
</context>
<context>
    <name>GroupExport</name>
    <message>
        <source>导出失败，没有生成分组文件。请检查分组文件所在的文件夹能否写入、磁盘是否已满，然后再试；详细信息里有具体的原因。</source>
        <translation>Exporting failed; no group file was made. Please check that the file’s folder can be written and the disk is not full, then try again; the details say what exactly went wrong.</translation>
    </message>
    <message>
        <source>导出完成！<byte value="xd"/>
%1</source>
        <translation>Export done!<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>GroupWindow</name>
    <message>
        <source>随机分组</source>
        <translation>Random groups</translation>
    </message>
    <message>
        <source>分组</source>
        <translation>make groups</translation>
    </message>
    <message>
        <source>分成</source>
        <translation>Split into</translation>
    </message>
    <message>
        <source>每组</source>
        <translation>Groups of</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>At random</translation>
    </message>
    <message>
        <source>按成绩均衡</source>
        <translation>Balanced by scores</translation>
    </message>
    <message>
        <source>组</source>
        <translation>groups</translation>
    </message>
    <message>
        <source>人</source>
        <translation>students</translation>
    </message>
    <message>
        <source>重新分组</source>
        <translation>Regroup</translation>
    </message>
    <message>
        <source>抽一组</source>
        <translation>Draw a group</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>今天没有可以分组的学生</source>
        <translation>No student is present today to put into groups.</translation>
    </message>
    <message>
        <source>分组时间：%1&#x3000;%2 人，%3 组</source>
        <translation>Grouped at %1   %2 students, %3 groups</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>导出完成！<byte value="xd"/>
%1</source>
        <translation>Export done!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
记录超过 %1 条，一张 Excel 工作表放不下；只导出了最新的 %1 条。</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
There are more than %1 records, more than one Excel worksheet holds; only the newest %1 were exported.</translation>
    </message>
    <message>
        <source>导出失败，没有生成记录文件。请检查记录文件所在的文件夹能否写入、磁盘是否已满，然后再试；详细信息里有具体的原因。</source>
        <translation>Exporting failed; no history file was made. Please check that the file’s folder can be written and the disk is not full, then try again; the details say what exactly went wrong.</translation>
    </message>
    <message>
        <source>导出失败：%1<byte value="xd"/>
<byte value="xd"/>
没有生成记录文件。</source>
        <translation>Export failed: %1<byte value="xd"/>
<byte value="xd"/>
No history file was made.</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>历史记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>历史记录没有读出来，窗口里的记录可能不全。请稍后再试；如果仍然不行，请重新启动 Kestova。</source>
        <translation>The history could not be read; the window may be missing records. Please try again later; if it still fails, start Kestova again.</translation>
    </message>
</context>
<context>
    <name>ImportPage</name>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择要导入的EXECL文件...</source>
        <translation>Choose an Excel file...</translation>
    </message>
    <message>
        <source>选择SHEET:</source>
        <translation>Sheet:</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>从字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>导入姓名</source>
        <translation>has the names</translation>
    </message>
    <message>
        <source>打开Excel文件...</source>
        <translation>Open an Excel file...</translation>
    </message>
    <message>
        <source>不能读取工作簿“%1”：<byte value="xd"/>
%2</source>
        <translation>Cannot read the workbook “%1”:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>不能读取工作表“%1”：<byte value="xd"/>
%2</source>
        <translation>Cannot read the worksheet “%1”:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>导入名单</source>
        <translation>import a class list</translation>
    </message>
    <message>
        <source>工作表第%1行的名字超过%2个字：<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
名单没有导入，两张成绩表保持原样。请改短后再导入。</source>
        <translation>The name in row %1 of the worksheet is longer than %2 characters:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
The list was not imported and both score tables are unchanged. Please shorten it and import again.</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import failed</translation>
    </message>
    <message>
        <source>两张成绩表保持原样。</source>
        <translation>Both score tables are unchanged.</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.xls *.xlsx)</source>
        <translation>Excel workbooks (*.xls *.xlsx)</translation>
    </message>
    <message>
        <source>导入完成！共导入 %1 名学生。<byte value="xd"/>
<byte value="xd"/>
原来的名单已备份，可在“编辑名单”中用“恢复备份…”找回。</source>
        <translation>Import done! %1 students imported.<byte value="xd"/>
<byte value="xd"/>
The previous list was backed up: “Restore…” under “Edit list” brings it back.</translation>
    </message>
    <message>
        <source>现在的名单里有 %1 名学生已有成绩。导入新名单后，所有总分、等级次数和今日成绩都会清零。<byte value="xd"/>
<byte value="xd"/>
导入前会先备份现在的花名册，需要时可以在 编辑名单 → 恢复备份… 中找回。<byte value="xd"/>
<byte value="xd"/>
仍要导入吗？</source>
        <translation>%1 students of the current list have scores. Importing a new list sets every total, grade count and today’s mark to zero.<byte value="xd"/>
<byte value="xd"/>
The current roster is backed up first; you can get it back under Edit list → Restore a backup… when needed.<byte value="xd"/>
<byte value="xd"/>
Import anyway?</translation>
    </message>
    <message>
        <source>名单没有导入：%1</source>
        <translation>The class list was not imported: %1</translation>
    </message>
</context>
<context>
    <name>PortalHotKeys</name>
    <message>
        <source>Kestova 点名</source>
        <translation>Kestova roll call</translation>
    </message>
</context>
<context>
    <name>RollCallController</name>
    <message>
        <source>点名</source>
        <translation>call the roll</translation>
    </message>
    <message>
        <source>名单里还没有学生，无法点名。<byte value="xd"/>
<byte value="xd"/>
可以导入班级名单（设置 → 导入名单），也可以先载入示例班级：40 个虚构的学生，载入后马上开始点名。</source>
        <translation>The list has no students yet, so there is no one to call on.<byte value="xd"/>
<byte value="xd"/>
You can import your class list (Settings → Import list), or load the sample class first: 40 made-up students, and the roll call starts right away.</translation>
    </message>
    <message>
        <source>导入班级名单…</source>
        <translation>Import class list…</translation>
    </message>
    <message>
        <source>载入示例班级</source>
        <translation>Load sample class</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>抽一组</source>
        <translation>draw a group</translation>
    </message>
    <message>
        <source>正在点名，现在不能%1。<byte value="xd"/>
请等这次点名和打分结束（面板和打分窗口都关闭）后再试。</source>
        <translation>A roll call is on: “%1” cannot be done now.<byte value="xd"/>
Please try again when this roll call and its scoring are over (the panel and the scoring window have closed).</translation>
    </message>
</context>
<context>
    <name>RollCallPanel</name>
    <message>
        <source>大小多少</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>使君胸怀凌云志，跬步也作登天梯。</source>
        <translation>Aim for the clouds: small steps build a ladder to the sky.</translation>
    </message>
    <message>
        <source>今天没有可以点名的学生</source>
        <translation>No student can be called on today</translation>
    </message>
    <message>
        <source>本轮剩余 %1 人</source>
        <translation>%1 left this round</translation>
    </message>
    <message>
        <source>还没有分组。请先用“随机分组…”分组，再抽一组。</source>
        <translation>There are no groups yet. Make them with “Random groups…” first, then draw a group.</translation>
    </message>
    <message>
        <source>近30天被点 %1 次</source>
        <translation>Called %1 times in the last 30 days</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>本轮剩余 %1 组</source>
        <translation>%1 groups left in this round</translation>
    </message>
    <message>
        <source>点名</source>
        <translation>Roll call</translation>
    </message>
</context>
<context>
    <name>RollCallShortcut</name>
    <message>
        <source>Kestova 点名</source>
        <translation>Kestova roll call</translation>
    </message>
</context>
<context>
    <name>RosterEditorPage</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>恢复备份…</source>
        <translation>Restore…</translation>
    </message>
    <message>
        <source>花名册数据库 student.mdb 没有打开，现在不能编辑名单。</source>
        <translation>The roster database student.mdb is not open, so the list cannot be edited now.</translation>
    </message>
    <message>
        <source>第%1行的“%2”超过%3个字：<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
名单未保存，请改短后再保存。</source>
        <translation>“%2” in row %1 is longer than %3 characters:<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
The list was not saved. Please shorten it and save again.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>名单保持原样。</source>
        <translation>The list is unchanged.</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>保存名单</source>
        <translation>Save the list</translation>
    </message>
</context>
<context>
    <name>RosterField</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>总分</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Today</translation>
    </message>
</context>
<context>
    <name>RosterMessages</name>
    <message>
        <source>这是一个文件夹，不是数据库文件</source>
        <translation>it is a folder, not a database file</translation>
    </message>
    <message>
        <source>这是一个未加密的数据库，不是 Kestova 花名册</source>
        <translation>it is an unencrypted database, not a Kestova roster</translation>
    </message>
    <message>
        <source>密码不正确，或者该文件不是 Kestova 花名册数据库，或者已经损坏</source>
        <translation>the password is wrong, or the file is not a Kestova roster database, or it is damaged</translation>
    </message>
    <message>
        <source>另一个程序正在使用该文件</source>
        <translation>another program is using the file</translation>
    </message>
    <message>
        <source>没有读写该文件的权限，或者无法打开它</source>
        <translation>there is no permission to read and write the file, or it cannot be opened</translation>
    </message>
    <message>
        <source>无法打开该文件</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>无法创建该文件，所在文件夹不存在或不可写</source>
        <translation>the file cannot be created: its folder does not exist or cannot be written</translation>
    </message>
    <message>
        <source>该文件或所在文件夹是只读的，无法写入</source>
        <translation>the file or its folder is read-only and cannot be written</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>无法创建花名册的数据表</source>
        <translation>the roster&apos;s tables cannot be created</translation>
    </message>
    <message>
        <source>无法清除今日成绩</source>
        <translation>today&apos;s scores cannot be cleared</translation>
    </message>
    <message>
        <source>无法使用花名册数据库“%1”：%2。</source>
        <translation>The roster database “%1” cannot be used: %2.</translation>
    </message>
    <message>
        <source>花名册没有打开，这次没有读写任何内容。请重新选择班级，或重新启动 Kestova。</source>
        <translation>The roster is not open, so nothing was read or written. Please choose the class again, or start Kestova again.</translation>
    </message>
    <message>
        <source>花名册数据库出错，已做的修改也无法撤销。请重新启动 Kestova 后检查名单。</source>
        <translation>The roster database failed, and the changes made could not be undone. Please start Kestova again and check the list.</translation>
    </message>
    <message>
        <source>名单中已没有序号为 %1 的学生“%2”，没有为%2记下或撤销任何成绩。名单可能在点名之后被导入或修改了。</source>
        <translation>The list no longer holds “%2” as No. %1, so no score was given to or taken back from %2. The list may have been imported or edited since the roll call.</translation>
    </message>
    <message>
        <source>%1的“%2”已经是 %3，再加 %4 就超过了名单能记下的最大数 %5，这次的成绩没有记下。</source>
        <translation>%1&apos;s “%2” is already %3; adding %4 would pass %5, the largest number the list can hold, so this score was not recorded.</translation>
    </message>
    <message>
        <source>历史记录中的成绩“%1”不是分数或等级，无法撤销。</source>
        <translation>The score “%1” in the history is neither points nor a grade, so it cannot be undone.</translation>
    </message>
    <message>
        <source>第%1个名字“%2”超过了 %3 个字，名单没有改动。</source>
        <translation>Name %1, “%2”, is longer than %3 characters; the list is unchanged.</translation>
    </message>
    <message>
        <source>第%1行的“%2”不是 0 到 %3 之间的整数：<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
名单未保存，请改正后再保存。</source>
        <translation>“%2” in row %1 is not a whole number from 0 to %3:<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
The list was not saved. Please correct it and save again.</translation>
    </message>
    <message>
        <source>无法用现在的密码打开备份“%1”，花名册还是原来的。</source>
        <translation>The backup “%1” does not open with the current password; the roster is as it was.</translation>
    </message>
    <message>
        <source>班级名称要有 1 到 %1 个字。</source>
        <translation>A class name has 1 to %1 characters.</translation>
    </message>
    <message>
        <source>“%1”是默认班级的名称，请换一个。</source>
        <translation>“%1” is the name of the default class; please choose another.</translation>
    </message>
    <message>
        <source>班级名称不能以“.”开头。</source>
        <translation>A class name cannot start with “.”.</translation>
    </message>
    <message>
        <source>班级名称不能含有 / \ : * ? &quot; &lt; &gt; | 或控制字符。</source>
        <translation>A class name cannot contain / \ : * ? &quot; &lt; &gt; | or control characters.</translation>
    </message>
    <message>
        <source>班级“%1”已经有了。</source>
        <translation>The class “%1” already exists.</translation>
    </message>
    <message>
        <source>没有班级“%1”。</source>
        <translation>There is no class “%1”.</translation>
    </message>
    <message>
        <source>默认班级不能改名，也不能删除。</source>
        <translation>The default class can be neither renamed nor deleted.</translation>
    </message>
    <message>
        <source>花名册数据库出错，这次没有做任何修改。请稍后再试；如果仍然不行，请重新启动 Kestova。</source>
        <translation>The roster database failed; nothing was changed. Please try again later; if it still fails, start Kestova again.</translation>
    </message>
    <message>
        <source>无法备份花名册，为了不丢失成绩，这次没有做任何修改。请检查 backups 文件夹能否写入、磁盘是否已满，然后再试。</source>
        <translation>The roster could not be backed up, so nothing was changed, to lose no scores. Please check that the backups folder can be written and the disk is not full, then try again.</translation>
    </message>
    <message>
        <source>无法恢复备份“%1”，花名册还是原来的。请换一份备份再试，或者重新启动 Kestova 后再试。</source>
        <translation>The backup “%1” could not be restored; the roster is as it was. Please try another backup, or start Kestova again and try again.</translation>
    </message>
    <message>
        <source>无法创建班级文件夹，没有新建班级“%1”。请检查 classes 文件夹能否写入后再试。</source>
        <translation>The folder of classes cannot be created, so the class “%1” was not made. Please check that the classes folder can be written, then try again.</translation>
    </message>
    <message>
        <source>无法给班级“%1”改名，班级和它的备份都还是原来的名字。请检查 classes 和 backups 文件夹能否写入后再试。</source>
        <translation>The class “%1” could not be renamed; it and its backups keep their old name. Please check that the classes and backups folders can be written, then try again.</translation>
    </message>
    <message>
        <source>无法删除班级“%1”，它的名单保持原样。请检查 classes 和 backups 文件夹能否写入后再试。</source>
        <translation>The class “%1” could not be deleted; its list is as it was. Please check that the classes and backups folders can be written, then try again.</translation>
    </message>
</context>
<context>
    <name>SampleClass</name>
    <message>
        <source>不能读取示例班级：<byte value="xd"/>
%1</source>
        <translation>Cannot read the sample class:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>示例班级里没有学生姓名。</source>
        <translation>The sample class holds no student names.</translation>
    </message>
</context>
<context>
    <name>ScoreChart</name>
    <message>
        <source>成绩分布</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>等级</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>分数</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>ScoreReport</name>
    <message>
        <source>当前无打分模式，<byte value="xd"/>
不能生成报表。</source>
        <translation>No scoring board is in use,<byte value="xd"/>
so there is no report to make.</translation>
    </message>
    <message>
        <source>导出成绩</source>
        <translation>export the scores</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>打开所在文件夹</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>导出完成！<byte value="xd"/>
%1</source>
        <translation>Export done!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>导出失败，没有生成成绩报表。请检查报表所在的文件夹能否写入、磁盘是否已满，然后再试；详细信息里有具体的原因。</source>
        <translation>Exporting failed; no score report was made. Please check that the report’s folder can be written and the disk is not full, then try again; the details say what exactly went wrong.</translation>
    </message>
    <message>
        <source>导出失败：%1<byte value="xd"/>
<byte value="xd"/>
没有生成成绩报表。</source>
        <translation>Export failed: %1<byte value="xd"/>
<byte value="xd"/>
No score report was made.</translation>
    </message>
</context>
<context>
    <name>ScoringBoard</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>打分板 — %1</source>
        <translation>Scoring board — %1</translation>
    </message>
    <message>
        <source>没有给%1（序号 %2）记下成绩：%3</source>
        <translation>No score was given to %1 (No. %2): %3</translation>
    </message>
    <message>
        <source>打分板</source>
        <translation>Scoring board</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>%1：%2<byte value="xd"/>
<byte value="xd"/>
%3</source>
        <translation>%1: %2<byte value="xd"/>
<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>如果名单不对，请在 设置 → 编辑名单 → 恢复备份… 中恢复最新的备份。</source>
        <translation>If the list is wrong, restore the newest backup under Settings → Edit list → Restore….</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>导入名单</source>
        <translation>Import list</translation>
    </message>
    <message>
        <source>编辑名单</source>
        <translation>Edit list</translation>
    </message>
    <message>
        <source>常规设置</source>
        <translation>General</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Kestova 已在这个文件夹中运行，但没有回应：<byte value="xd"/>
%1</source>
        <translation>Kestova is already running in this folder but does not answer:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>StatsColumn</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>被点名</source>
        <translation>Called</translation>
    </message>
    <message>
        <source>打分</source>
        <translation>Scored</translation>
    </message>
    <message>
        <source>总分</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>平均分</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>缺席</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>最近点名</source>
        <translation>Last called</translation>
    </message>
</context>
<context>
    <name>StatsExport</name>
    <message>
        <source>导出完成！<byte value="xd"/>
%1</source>
        <translation>Export done!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>导出失败，没有生成统计文件。请检查统计文件所在的文件夹能否写入、磁盘是否已满，然后再试；详细信息里有具体的原因。</source>
        <translation>Exporting failed; no statistics file was made. Please check that the file’s folder can be written and the disk is not full, then try again; the details say what exactly went wrong.</translation>
    </message>
</context>
<context>
    <name>StatsTableModel</name>
    <message>
        <source>以下姓名已不在名单中</source>
        <translation>These names are no longer in the class list</translation>
    </message>
</context>
<context>
    <name>StatsWindow</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>点名分布</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>成绩分布</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>学生成绩</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>本周</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>本月</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>本学期</source>
        <translation>This term</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>保存图表…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>时段：</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>学期开始：</source>
        <translation>Term starts:</translation>
    </message>
    <message>
        <source>最多 %1 次，最少 %2 次，%3 人未被点到</source>
        <translation>At most %1 calls, at least %2, %3 never called</translation>
    </message>
    <message>
        <source>本学期的开始日期没有读出来，先用今天。请稍后再试；如果仍然不行，请重新启动 Kestova。</source>
        <translation>The start of the term could not be read; today is used for now. Please try again later; if it still fails, start Kestova again.</translation>
    </message>
    <message>
        <source>统计没有读出来，窗口里的数字还是上一次的。请稍后再试；如果仍然不行，请重新启动 Kestova。</source>
        <translation>The statistics could not be read; the window still shows the previous figures. Please try again later; if it still fails, start Kestova again.</translation>
    </message>
    <message>
        <source>%1的成绩没有读出来。请稍后再试；如果仍然不行，请重新启动 Kestova。</source>
        <translation>The scores of %1 could not be read. Please try again later; if it still fails, start Kestova again.</translation>
    </message>
    <message>
        <source>本学期的开始日期没有保存，下次打开统计时还是原来的日期：%1</source>
        <translation>The start of the term was not saved; the statistics will open with the earlier date: %1</translation>
    </message>
    <message>
        <source>图表没有保存到 %1。请检查文件夹能否写入、磁盘是否已满，然后再试。</source>
        <translation>The chart was not saved to %1. Please check that the folder can be written and the disk is not full, then try again.</translation>
    </message>
</context>
<context>
    <name>StudentGroups</name>
    <message>
        <source>第 %1 组</source>
        <translation>Group %1</translation>
    </message>
</context>
<context>
    <name>TimelineChart</name>
    <message>
        <source>选择表格中的一名学生，查看其成绩变化</source>
        <translation>Choose a student in the table to see their scores</translation>
    </message>
    <message>
        <source>%1：这段时间没有成绩</source>
        <translation>%1: no scores in this period</translation>
    </message>
    <message>
        <source>%1的成绩</source>
        <translation>%1&apos;s scores</translation>
    </message>
</context>
<context>
    <name>TodayRankingWindow</name>
    <message>
        <source>今日成绩排名</source>
        <translation>Today&apos;s ranking</translation>
    </message>
    <message>
        <source>====今日成绩排名====|||</source>
        <translation>====Today&apos;s ranking====|||</translation>
    </message>
    <message>
        <source>%1 : %2分 ||</source>
        <translation>%1 : %2 pts ||</translation>
    </message>
</context>
<context>
    <name>TotalRankingWindow</name>
    <message>
        <source>总成绩排名</source>
        <translation>Overall ranking</translation>
    </message>
    <message>
        <source>====总成绩排名====|||</source>
        <translation>====Overall ranking====|||</translation>
    </message>
    <message>
        <source>%1 : %2分 ||</source>
        <translation>%1 : %2 pts ||</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Kestova<byte value="xd"/>
窗口右键设置<byte value="xd"/>
双击点名面板</source>
        <translation>Kestova<byte value="xd"/>
Right-click for settings<byte value="xd"/>
Double-click for a roll call</translation>
    </message>
    <message>
        <source>Kestova<byte value="xd"/>
窗口右键设置<byte value="xd"/>
单击点名面板</source>
        <translation>Kestova<byte value="xd"/>
Right-click for settings<byte value="xd"/>
Click for a roll call</translation>
    </message>
</context>
<context>
    <name>UndoLastScore</name>
    <message>
        <source>撤销打分</source>
        <translation>take back a score</translation>
    </message>
    <message>
        <source>没有可以撤销的打分</source>
        <translation>There is no score to take back</translation>
    </message>
    <message>
        <source>撤销 %1 的成绩 %2？</source>
        <translation>Take back %1&apos;s score %2?</translation>
    </message>
</context>
<context>
    <name>UserMessage</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kestova - 出错了</source>
        <translation>Kestova - Error</translation>
    </message>
    <message>
        <source>花名册数据库 %1 没有打开，现在不能%2。<byte value="xd"/>
请按打开它时的提示检查该文件，然后重新启动 Kestova。</source>
        <translation>The roster database %1 is not open, so you cannot %2 now.<byte value="xd"/>
Please check the file as the message said when it was opened, then start Kestova again.</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>工作表名称不能为空。</source>
        <translation>A worksheet name cannot be empty.</translation>
    </message>
    <message>
        <source>工作表名称“%1”超过 %2 个字符。</source>
        <translation>The worksheet name “%1” is longer than %2 characters.</translation>
    </message>
    <message>
        <source>工作表名称“%1”含有不允许的字符 : \ / ? * [ ]。</source>
        <translation>The worksheet name “%1” contains one of the characters : \ / ? * [ ], which are not allowed.</translation>
    </message>
    <message>
        <source>工作表名称“%1”不能以单引号开头或结尾。</source>
        <translation>The worksheet name “%1” cannot start or end with a single quote.</translation>
    </message>
    <message>
        <source>工作簿中已有名为“%1”的工作表。</source>
        <translation>The workbook already has a worksheet named “%1”.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file “%1”: %2</translation>
    </message>
    <message>
        <source>工作簿还没有保存过，请先另存为文件。</source>
        <translation>The workbook has not been saved yet; please save it as a file first.</translation>
    </message>
    <message>
        <source>“%1”不是 Excel 97-2003 工作簿，不能原样保存，请另存为 .xls 文件。</source>
        <translation>“%1” is not an Excel 97-2003 workbook and cannot be saved as it is; please save it as an .xls file.</translation>
    </message>
</context>
<context>
    <name>WorkbookEditor</name>
    <message>
        <source>“%1”不是有效的单元格地址。</source>
        <translation>“%1” is not a valid cell address.</translation>
    </message>
    <message>
        <source>没有选定的单元格区域。</source>
        <translation>No cell range is selected.</translation>
    </message>
    <message>
        <source>没有打开的工作簿。</source>
        <translation>No workbook is open.</translation>
    </message>
    <message>
        <source>没有选定的工作表。</source>
        <translation>No worksheet is selected.</translation>
    </message>
    <message>
        <source>请先存文件后,方可打开!</source>
        <translation>Please save the file before opening it!</translation>
    </message>
    <message>
        <source>路径%1错误,不能打开显示!</source>
        <translation>The path %1 is wrong and cannot be opened!</translation>
    </message>
</context>
<context>
    <name>WorkbookFile</name>
    <message>
        <source>无法打开文件“%1”：%2</source>
        <translation>Cannot open the file “%1”: %2</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>文件“%1”太大，不是可以读取的名单工作簿。</source>
        <translation>The file “%1” is too large to be a class list workbook.</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>文件“%1”不是 Excel 工作簿（.xls 或 .xlsx）。</source>
        <translation>The file “%1” is not an Excel workbook (.xls or .xlsx).</translation>
    </message>
</context>
<context>
    <name>XcbHotKeys</name>
    <message>
        <source>全局热键只能在 X11 桌面会话中使用。</source>
        <translation>Global hot keys work only in an X11 desktop session.</translation>
    </message>
    <message>
        <source>热键设置的最后一个字符不对应键盘上的按键（%1）。</source>
        <translation>The last character of the hot key setting is no key on the keyboard (%1).</translation>
    </message>
    <message>
        <source>这个键盘上没有热键 %1 的按键。</source>
        <translation>This keyboard has no key for the hot key %1.</translation>
    </message>
    <message>
        <source>热键 %1 已被其他程序占用。</source>
        <translation>The hot key %1 is already taken by another program.</translation>
    </message>
    <message>
        <source>无法注册热键 %1（X11 错误 %2）。</source>
        <translation>Cannot register the hot key %1 (X11 error %2).</translation>
    </message>
</context>
<context>
    <name>XlsReader</name>
    <message>
        <source>记录超出了工作簿数据的末尾</source>
        <translation>a record runs past the end of the workbook&apos;s data</translation>
    </message>
    <message>
        <source>缺少工作簿的开头</source>
        <translation>the start of the workbook is missing</translation>
    </message>
    <message>
        <source>这是 Excel 95 或更早的格式，请在 Excel 中另存为 Excel 97-2003 工作簿或 .xlsx 后再打开</source>
        <translation>this is the format of Excel 95 or earlier; please save it in Excel as an Excel 97-2003 workbook or as .xlsx, then open it again</translation>
    </message>
    <message>
        <source>缺少工作簿的全局数据</source>
        <translation>the workbook&apos;s global data is missing</translation>
    </message>
    <message>
        <source>工作簿受密码保护，请先在 Excel 中取消密码后再打开</source>
        <translation>the workbook is password protected; please remove the password in Excel first, then open it again</translation>
    </message>
    <message>
        <source>单元格超出了工作表的范围</source>
        <translation>a cell lies outside the worksheet</translation>
    </message>
    <message>
        <source>工作簿的单元格太多</source>
        <translation>the workbook has too many cells</translation>
    </message>
    <message>
        <source>工作表“%1”的位置不对</source>
        <translation>the worksheet “%1” is in the wrong place</translation>
    </message>
    <message>
        <source>共享字符串编号 %1 无效</source>
        <translation>shared string number %1 is not valid</translation>
    </message>
    <message>
        <source>工作表“%1”没有结尾</source>
        <translation>the worksheet “%1” has no end</translation>
    </message>
    <message>
        <source>文件已损坏，或不是 Excel 工作簿</source>
        <translation>the file is damaged or not an Excel workbook</translation>
    </message>
</context>
<context>
    <name>XlsStyles</name>
    <message>
        <source>工作簿中不同的单元格格式太多，无法保存为 .xls 文件。</source>
        <translation>The workbook has too many different cell formats to be saved as an .xls file.</translation>
    </message>
</context>
<context>
    <name>XlsWriter</name>
    <message>
        <source>工作表“%1”的第 %2 行超出了 .xls 文件的 %3 行，无法保存。</source>
        <translation>Row %2 of the worksheet “%1” is beyond the %3 rows of an .xls file and cannot be saved.</translation>
    </message>
    <message>
        <source>工作表“%1”的第 %2 列超出了 .xls 文件的 %3 列，无法保存。</source>
        <translation>Column %2 of the worksheet “%1” is beyond the %3 columns of an .xls file and cannot be saved.</translation>
    </message>
    <message>
        <source>工作表“%1”中有超过 %2 个字符的文字，无法保存。</source>
        <translation>The worksheet “%1” holds a text longer than %2 characters and cannot be saved.</translation>
    </message>
    <message>
        <source>工作簿中有两个名为“%1”的工作表。</source>
        <translation>The workbook has two worksheets named “%1”.</translation>
    </message>
</context>
<context>
    <name>XlsxReader</name>
    <message>
        <source>部件“%1”已损坏（%2）</source>
        <translation>the part “%1” is damaged (%2)</translation>
    </message>
    <message>
        <source>缺少部件“%1”</source>
        <translation>the part “%1” is missing</translation>
    </message>
    <message>
        <source>行号 %1 超出范围</source>
        <translation>row number %1 is out of range</translation>
    </message>
    <message>
        <source>单元格地址“%1”无效</source>
        <translation>the cell address “%1” is not valid</translation>
    </message>
    <message>
        <source>单元格超出工作表范围</source>
        <translation>a cell lies outside the worksheet</translation>
    </message>
    <message>
        <source>共享字符串编号“%1”无效</source>
        <translation>shared string number “%1” is not valid</translation>
    </message>
    <message>
        <source>工作簿的单元格太多</source>
        <translation>the workbook has too many cells</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>不是完好的 .xlsx 文件（%1）</source>
        <translation>not an intact .xlsx file (%1)</translation>
    </message>
    <message>
        <source>部件“%1”无法打开（%2）</source>
        <translation>the part “%1” cannot be opened (%2)</translation>
    </message>
    <message>
        <source>部件“%1”已损坏（%2）</source>
        <translation>the part “%1” is damaged (%2)</translation>
    </message>
    <message>
        <source>部件“%1”解压后过大，不像是名单文件</source>
        <translation>the part “%1” is too large when unpacked to be a class list</translation>
    </message>
</context>
</TS>
