// libFuzzer target: XmlScanner reads a document only where QXmlStreamReader reads it without an
// error, and then sees the same tags, attributes and texts as the part readers ask for them; a
// difference aborts.
#include "support/XmlReaderWalk.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QStringList> scanned = XmlReaderWalk::ScannerWalk(bytes);
    if (!scanned)
        return 0;
    XmlReaderWalk::StreamReader reference(bytes);
    const QStringList expected = XmlReaderWalk::Walk(reference);
    if (reference.HasError() || expected != *scanned)
        std::abort();
    return 0;
}
