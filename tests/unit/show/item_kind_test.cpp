/*
 * Checks that KindOfExtension maps a file extension, in any case, to Flash, Video, AnimatedGif or
 * Picture, with Picture for anything it does not know, the empty string included. At most five
 * characters are compared and a NUL ends the text, so ".gif\0zz" counts as .gif while ".gifx" does
 * not.
 */
#include "show/item_kind.h"

#include <gtest/gtest.h>

using show::ItemKind;
using show::KindOfExtension;

TEST(ItemKind, ByUpperCasedExtension) {
  struct Case { std::string ext; ItemKind kind; };
  const Case cases[] = {
      {".swf", ItemKind::Flash},     {".FLA", ItemKind::Flash},    {".wmv", ItemKind::Video},
      {".MPEG", ItemKind::Video},    {".mpg", ItemKind::Video},    {".GIF", ItemKind::AnimatedGif},
      {".gif", ItemKind::AnimatedGif}, {".jpeg", ItemKind::Picture}, {".png", ItemKind::Picture},
      {".gifx", ItemKind::Picture},  {std::string(".gif\0zz", 7), ItemKind::AnimatedGif},
      {"", ItemKind::Picture},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfExtension(c.ext), c.kind) << c.ext;
  EXPECT_EQ(KindOfExtension(".MPEG2"), ItemKind::Video);  // only five characters are read
}
