/*
 * Builds a zip archive in memory with libzip and returns its bytes.
 */
#include "support/zip_writer.h"

#include <zip.h>

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  constexpr size_t kLongestStored = 1000;
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  // zip_close gives up one reference to the buffer; this second one keeps it readable until
  // zip_source_free.
  zip_source_keep(memory);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  for (const auto& [name, content] : entries) {
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
    // 1000 bytes are stored as they are, 1001 are deflated, so one archive can hold both kinds.
    zip_set_file_compression(archive, index, content.size() > kLongestStored ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             1);
  }
  zip_close(archive);

  zip_stat_t status;
  zip_source_stat(memory, &status);
  std::string bytes(status.size, '\0');
  zip_source_open(memory);
  zip_source_read(memory, bytes.data(), bytes.size());
  zip_source_close(memory);
  zip_source_free(memory);
  return bytes;
}
