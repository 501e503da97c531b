/*
 * Builds the archive in a growable libzip memory source, then reads the finished bytes back out of
 * it. Libzip writes the archive when it is closed, so the order is add, close, read. A failure at
 * any of these steps ends in an empty result.
 */
#include "zip_en_memoria.h"

#include <zip.h>

namespace zarpel {
namespace {

// Adds the one entry; false leaves the archive without it.
bool addEntry(zip_t* za, const QByteArray& name, const QByteArray& content) {
    // The final 0 leaves the buffer with the caller. Libzip reads it at zip_close, so `content`
    // must stay alive and unchanged until then.
    zip_source_t* entry = zip_source_buffer(za, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
    if (!entry) return false;
    const zip_int64_t index = zip_file_add(za, name.constData(), entry, ZIP_FL_ENC_GUESS);
    // A successful add hands the source to the archive; after a failed one it is still ours to
    // free.
    if (index < 0) {
        zip_source_free(entry);
        return false;
    }
    return zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) == 0;
}

QByteArray readAll(zip_source_t* src) {
    QByteArray bytes;
    if (zip_source_open(src) < 0) return bytes;
    // The size is found by seeking to the end, then the position goes back to the start for the
    // read.
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    if (size > 0) {
        bytes.resize(static_cast<qsizetype>(size));
        // A short read gives no bytes rather than a truncated archive.
        if (zip_source_read(src, bytes.data(), static_cast<zip_uint64_t>(size)) != size) bytes.clear();
    }
    zip_source_close(src);
    return bytes;
}

}  // namespace

QByteArray zip_con_una_entrada(const QString& nombreEntrada, const QByteArray& contenido) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!archive) return {};
    zip_source_keep(archive);  // the archive's bytes outlive zip_close
    zip_t* za = zip_open_from_source(archive, ZIP_TRUNCATE, &error);
    QByteArray bytes;
    if (za) {
        const bool added = addEntry(za, nombreEntrada.toUtf8(), contenido);
        // A failed zip_close leaves the archive open, so it is discarded just as when the entry
        // could not be added.
        if (added && zip_close(za) == 0) bytes = readAll(archive);
        else zip_discard(za);
    }
    zip_error_fini(&error);
    zip_source_free(archive);
    return bytes;
}

}  // namespace zarpel
