// The update library's descriptor and preference reading (INI values,
// leading numbers) and its version comparison.
#include "FuzzInput.h"
#include "update/IniText.h"
#include "update/VersionTexts.h"

// The library is never stopping here; its own definition lives with its
// thread bookkeeping, which this target does not link.
namespace LibraryLifetime {
bool stopping()
{
    return false;
}
} // namespace LibraryLifetime

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const FuzzFile file(bytes, ".txt");
    for (const char* key : {"url", "ver", "type", "sha256"}) {
        const QString value =
            readIniValue(file.path(), QStringLiteral("update"), QLatin1String(key));
        leadingNumber(value);
        VersionTexts::versionNumber(value.toLatin1());
    }
    readIniValue(file.path(), QStringLiteral("document"), QStringLiteral("version"));
    VersionTexts::versionNumber(bytes);
    return 0;
}
