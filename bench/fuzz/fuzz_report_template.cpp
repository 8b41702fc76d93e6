// Report templates are files a site edits with the designer or by hand. A text either fails
// with the platform's error or parses into a template that writes and reads back the same.
#include "platform/Errors.h"
#include "platform/report/ReportTemplate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const report::ReportTemplate parsed = report::ReportTemplate::parse(text);
        const QString written = parsed.toText();
        if (report::ReportTemplate::parse(written).toText() != written) abort();
    } catch (const PlatformError&) {
    }
    return 0;
}
