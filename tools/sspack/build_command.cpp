#include "build_command.h"

#include "file_io.h"
#include "item_checks.h"
#include "manifest.h"
#include "sspack_error.h"

#include <algorithm>
#include <limits>

namespace {

bool endsWithPackageMagic(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kPackageMagic.size() &&
         std::equal(kPackageMagic.begin(), kPackageMagic.end(), bytes.end() - kPackageMagic.size());
}

}  // namespace

void buildScreenSaver(const std::filesystem::path& manifest, const std::filesystem::path& output,
                      const BuildOptions& options, std::ostream& warnings) {
  BuildPlan plan = loadManifest(manifest);
  std::vector<uint8_t> player = readWholeFile(plan.templatePath);
  if (endsWithPackageMagic(player)) {
    throw SspackError(plan.templatePath.string() + " already carries a package; use the bare template");
  }
  checkItems(plan, options, warnings);
  std::vector<uint8_t> package;
  try {
    package = WritePackage(plan.content);
  } catch (const PackageWriteError& e) {
    throw SspackError(e.what());
  }
  // The player addresses its own file with 32-bit offsets.
  if (player.size() + package.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw SspackError("the screen saver would be larger than 2 GiB");
  }
  std::span<const uint8_t> parts[] = {player, package};
  writeFileAtomically(output, parts);
}
