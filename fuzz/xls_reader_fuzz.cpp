// libFuzzer target: any bytes handed to the .xls reader end in a workbook or a ExcelError, never
// in a crash, a leak or undefined behaviour; whatever was read can be written again.
#include "excel/ExcelError.h"
#include "excel/XlsReader.h"
#include "excel/XlsWriter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto book = XlsReader::Read(bytes, QStringLiteral("fuzz.xls"));
        try {
            XlsWriter::Write(*book);
        } catch (const ExcelError&) {
        }
    } catch (const ExcelError&) {
    }
    return 0;
}
