/*
 * Keeps a workbook's sheets, vets the names of new ones and writes the book to disk. AddSheet runs
 * NameProblem first, which checks the text alone through NameFormProblem and then compares it with
 * the sheets present. Both saving methods end in SaveAs, which updates m_path and m_origin, the
 * members Save consults before it writes.
 */
#include "excel/Workbook.h"

#include "excel/ExcelError.h"
#include "excel/XlsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Characters a sheet name may not hold.
constexpr QStringView kForbiddenNameCharacters = u":\\/?*[]";
}  // namespace

Workbook::Workbook(Origin origin, QString path) : m_origin(origin), m_path(std::move(path)) {}

QStringList Workbook::SheetNames() const {
    QStringList names;
    for (const auto& sheet : m_sheets)
        names << sheet->Name();
    return names;
}

// An index outside 0 to Count() - 1 is ignored and the active sheet stays as it was.
void Workbook::SetActiveIndex(int index) {
    if (index >= 0 && index < Count())
        m_active = index;
}

std::optional<QString> Workbook::NameFormProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("Workbook", "工作表名称不能为空。");
    if (name.size() > kMaxSheetNameLength)
        return QCoreApplication::translate("Workbook", "工作表名称“%1”超过 %2 个字符。")
            .arg(name)
            .arg(kMaxSheetNameLength);
    for (QChar c : name)
        if (kForbiddenNameCharacters.contains(c))
            return QCoreApplication::translate("Workbook",
                                               "工作表名称“%1”含有不允许的字符 : \\ / ? * [ ]。")
                .arg(name);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QCoreApplication::translate("Workbook", "工作表名称“%1”不能以单引号开头或结尾。")
            .arg(name);
    return std::nullopt;
}

std::optional<QString> Workbook::NameProblem(const QString& name) const {
    if (auto problem = NameFormProblem(name))
        return problem;
    // Names that differ only in case clash: "DATA" is refused beside "Data", and the message
    // quotes the spelling already there.
    for (const auto& sheet : m_sheets)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("Workbook", "工作簿中已有名为“%1”的工作表。")
                .arg(sheet->Name());
    return std::nullopt;
}

std::shared_ptr<Worksheet> Workbook::AddSheet(const QString& name) {
    if (const auto problem = NameProblem(name))
        throw ExcelError(*problem);
    auto sheet = std::make_shared<Worksheet>(name);
    // With sheets A, B, C and B active (1), the new sheet goes in at 1, giving A, new, B, C; index
    // 1 now means the new sheet.
    const int position = m_sheets.empty() ? 0 : m_active;
    m_sheets.insert(m_sheets.begin() + position, sheet);
    m_active = position;
    return sheet;
}

void Workbook::AppendSheet(std::shared_ptr<Worksheet> sheet) {
    m_sheets.push_back(std::move(sheet));
}

void Workbook::SaveAs(const QString& path) {
    // The bytes are built before the file is opened, so a failure in the writer leaves the disk
    // untouched.
    const QByteArray bytes = XlsWriter::Write(*this);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExcelError(QCoreApplication::translate("Workbook", "无法写入文件“%1”：%2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Until commit succeeds the data sits apart from the target, and QSaveFile discards it when
    // the exception leaves this function.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ExcelError(QCoreApplication::translate("Workbook", "无法写入文件“%1”：%2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reached only after a successful commit. With the origin now Xls, a book read from .xlsx can
    // use Save from here on.
    m_path = QFileInfo(path).absoluteFilePath();
    m_origin = Origin::Xls;
}

void Workbook::Save() {
    if (m_path.isEmpty())
        throw ExcelError(
            QCoreApplication::translate("Workbook", "工作簿还没有保存过，请先另存为文件。"));
    if (m_origin != Origin::Xls)
        throw ExcelError(
            QCoreApplication::translate(
                "Workbook", "“%1”不是 Excel 97-2003 工作簿，不能原样保存，请另存为 .xls 文件。")
                .arg(QDir::toNativeSeparators(m_path)));
    SaveAs(m_path);
}
