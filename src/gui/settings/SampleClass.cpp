/*
 * Reads the first sheet of the built-in workbook into a class list, finds the name column and
 * hands it to the import page's own routine, whose result is returned. A read error or a list
 * without names shows an error box and returns false before the store is touched.
 */
#include "settings/SampleClass.h"

#include "app/UserMessage.h"
#include "excel/ExcelError.h"
#include "excel/WorkbookEditor.h"
#include "settings/ClassList.h"
#include "settings/ImportPage.h"

#include <QCoreApplication>

namespace {

const QString kNameField = QStringLiteral("姓名");

}  // namespace

namespace SampleClass {

bool Load(RosterStore& store) {
    ClassList list;
    try {
        WorkbookEditor book;
        book.OpenBook(QString::fromLatin1(kWorkbook));
        // A book without sheets, or one whose sheet cannot be selected, leaves the list empty, and
        // the check after the try block reports it.
        const QStringList sheets = book.Book()->SheetNames();
        if (!sheets.isEmpty() && book.SelectSheet(sheets.first()))
            list = ClassList::Read(book);
    } catch (const ExcelError& error) {
        ShowErrorBox(QCoreApplication::translate("SampleClass", "不能读取示例班级：\r\n%1")
                         .arg(error.Description()),
                     QString());
        return false;
    }
    // indexOf gives -1 when no field has this title.
    const int field = int(list.fields.indexOf(kNameField));
    if (field < 0 || list.rows.empty()) {
        ShowErrorBox(QCoreApplication::translate("SampleClass", "示例班级里没有学生姓名。"),
                     QString());
        return false;
    }
    return ImportPage::ImportNames(store, list.Column(field));
}

}  // namespace SampleClass
