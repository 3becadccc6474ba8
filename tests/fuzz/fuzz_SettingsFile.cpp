// Feeds arbitrary bytes to the settings-file parser. Whatever it accepts must write back into a
// file that parses again to the same keys and values, those of kinds it does not read included,
// or a later start would lose settings.
#include "CRegistryFile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameValues(const CRegistryFile& a, const CRegistryFile& b) {
    if (a.keys.keys() != b.keys.keys())
        return false;
    for (auto k = a.keys.cbegin(); k != a.keys.cend(); ++k) {
        const CRegistryFile::Key& other = b.keys.value(k.key());
        if (k->path != other.path || k->order != other.order)
            return false;
        for (auto v = k->values.cbegin(); v != k->values.cend(); ++v) {
            const CRegistryFile::Value& w = other.values.value(v.key());
            if (v->name != w.name || v->type != w.type || v->data != w.data || v->other != w.other)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<CRegistryFile> parsed = CRegistryFile::Parse(bytes);
    if (!parsed)
        return 0;
    const std::optional<CRegistryFile> again = CRegistryFile::Parse(parsed->Serialize());
    if (!again || !SameValues(*parsed, *again))
        std::abort();
    return 0;
}
