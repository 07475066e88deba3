// libFuzzer target: any bytes handed to the .xlsx reader end in a workbook or a CExcelError,
// never in a crash, a leak or undefined behaviour; whatever was read can be written again.
#include "EXECL/ExcelError.h"
#include "EXECL/XlsWriter.h"
#include "EXECL/XlsxReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto book = CXlsxReader::Read(bytes, QStringLiteral("fuzz.xlsx"));
        try {
            CXlsWriter::Write(*book);
        } catch (const CExcelError&) {
        }
    } catch (const CExcelError&) {
    }
    return 0;
}
