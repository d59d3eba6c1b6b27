#pragma once

#include <nlohmann/json.hpp>

#include "package/package_format.h"

// A package's values in the manifest's own form and names, for `info` and for the manifest
// that `extract` writes.
nlohmann::ordered_json headerJson(const TPackageHeader& h);
nlohmann::ordered_json itemFieldsJson(const TItemRecord& r);
nlohmann::ordered_json stringsJson(const PackageStrings& strings);
