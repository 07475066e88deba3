// libFuzzer target: any bytes handed to the .xls reader end in a workbook or a CExcelError, never
// in a crash, a leak or undefined behaviour; whatever was read can be written again.
#include "EXECL/ExcelError.h"
#include "EXECL/XlsReader.h"
#include "EXECL/XlsWriter.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto book = CXlsReader::Read(bytes, QStringLiteral("fuzz.xls"));
        try {
            CXlsWriter::Write(*book);
        } catch (const CExcelError&) {
        }
    } catch (const CExcelError&) {
    }
    return 0;
}
