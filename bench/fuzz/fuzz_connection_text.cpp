// A stored connection text is read back from the server database, where anybody with the
// database at hand can change it.
#include "platform/Connection.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* key : {"Provider", "Data Source", "User ID", "Password", "Initial Catalog"}) {
        const QString value = Connection::segment(text, QString::fromLatin1(key));
        if (value.size() > text.size()) abort();
    }
    return 0;
}
