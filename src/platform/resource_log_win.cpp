/*
 * Appends one line per call to the file named by SSS_RESOURCE_LOG, opening and closing it each
 * time: the item number, then each resource kind's live count, space-separated.
 */
#include "platform/resource_log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/resource_counters.h"

namespace platform {

void AppendResourceCounts(int item) {
  const wchar_t* path = _wgetenv(L"SSS_RESOURCE_LOG");
  if (!path || !*path) return;
  std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"a"), &fclose);
  if (!file) return;
  std::fprintf(file.get(), "%d", item);
  for (int kind = 0; kind < static_cast<int>(ResourceKind::Count); ++kind)
    std::fprintf(file.get(), " %ld", ResourceCounters::alive(static_cast<ResourceKind>(kind)));
  std::fputc('\n', file.get());
}

}  // namespace platform
