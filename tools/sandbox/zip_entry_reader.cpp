/*
 * Opens the archive straight from memory with libzip and copies out its single entry; any failure
 * on the way gives an empty result.
 */
#include "zip_entry_reader.h"

#include <zip.h>

namespace sandbox {
namespace {

std::optional<QByteArray> readEntry(zip_t* za, zip_uint64_t index) {
    zip_stat_t st;
    if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    zip_file_t* f = zip_fopen_index(za, index, 0);
    if (!f) return std::nullopt;
    QByteArray content(static_cast<qsizetype>(st.size), '\0');
    const zip_int64_t got = zip_fread(f, content.data(), st.size);
    zip_fclose(f);
    // An error (-1) or a short read drops the entry rather than passing on a truncated message.
    if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
    return content;
}

}  // namespace

std::optional<ZipEntry> only_zip_entry(const QByteArray& archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(archive.constData(), static_cast<zip_uint64_t>(archive.size()), 0, &error);
    // A successful open takes over the source, so zip_discard releases both; after a failed open
    // the source is still ours to free.
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    std::optional<ZipEntry> entry;
    if (za) {
        if (zip_get_num_entries(za, 0) == 1) {
            const char* name = zip_get_name(za, 0, ZIP_FL_ENC_GUESS);
            // Name and content are copied here, before zip_discard invalidates the name's pointer.
            if (auto content = readEntry(za, 0)) entry = ZipEntry{QString::fromUtf8(name), *content};
        }
        zip_discard(za);
    } else if (src) {
        zip_source_free(src);
    }
    zip_error_fini(&error);
    return entry;
}

}  // namespace sandbox
