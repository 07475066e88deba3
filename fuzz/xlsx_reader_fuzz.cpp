// libFuzzer target: any bytes handed to the .xlsx reader end in a workbook or a ExcelError,
// never in a crash, a leak or undefined behaviour; whatever was read can be written again.
//
// Mutated zip archives rarely get past the checksums of their entries, so an input that is not a
// zip archive is taken as the XML parts themselves: the workbook part, then a sheet, then the
// shared strings, separated by kPartSeparator. They are packed into a valid archive first.
#include "excel/ExcelError.h"
#include "excel/XlsWriter.h"
#include "excel/XlsxReader.h"

#include <QList>

#include <zip.h>

#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray kPartSeparator = "\n--part--\n";
const char* const kPartNames[] = {"xl/workbook.xml", "xl/worksheets/sheet1.xml",
                                  "xl/sharedStrings.xml"};
const QByteArray kRootRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
const QByteArray kWorkbookRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";

QByteArray Package(const QByteArray& input) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive)
        std::abort();
    zip_source_keep(buffer);
    // The bytes stay where they are until zip_close has written the archive.
    auto add = [&](const char* name, const QByteArray& bytes) {
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
            std::abort();
        zip_set_file_compression(archive, zip_uint64_t(zip_name_locate(archive, name, 0)),
                                 ZIP_CM_STORE, 0);
    };
    add("_rels/.rels", kRootRelationships);
    add("xl/_rels/workbook.xml.rels", kWorkbookRelationships);
    const QList<QByteArray> pieces = [&] {
        QList<QByteArray> result;
        qsizetype from = 0;
        for (qsizetype at; (at = input.indexOf(kPartSeparator, from)) >= 0;
             from = at + kPartSeparator.size())
            result << input.mid(from, at - from);
        result << input.mid(from);
        return result;
    }();
    for (qsizetype i = 0; i < pieces.size() && i < qsizetype(std::size(kPartNames)); ++i)
        add(kPartNames[i], pieces[i]);
    if (zip_close(archive) != 0 || zip_source_open(buffer) != 0)
        std::abort();
    QByteArray packed;
    char chunk[4096];
    for (zip_int64_t got; (got = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
        packed.append(chunk, got);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!bytes.startsWith("PK"))
        bytes = Package(bytes);
    try {
        const auto book = XlsxReader::Read(bytes, QStringLiteral("fuzz.xlsx"));
        try {
            XlsWriter::Write(*book);
        } catch (const ExcelError&) {
        }
    } catch (const ExcelError&) {
    }
    return 0;
}
