#pragma once

#include <string>
#include <string_view>

// The address the panel's website button opens: the package's address with "http://" put in
// front unless it already begins with it or with "https://" (in any case).
std::string websiteAddress(std::string_view url);
