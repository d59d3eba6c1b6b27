/*
 * Tests that a control copy's file name carries a process id both ways, and that only copies of
 * ended processes, never the own one, are stale.
 */
#include "app/control_copies.h"

#include <gtest/gtest.h>

TEST(ControlCopies, TheNameCarriesTheProcessIdBothWays) {
  EXPECT_EQ(ControlCopyName(4242), L"SWFLASH-4242.OCX");
  struct Case { const wchar_t* name; std::optional<unsigned long> owner; };
  // Either letter case is accepted, up to the largest 32-bit value. One more, an empty or
  // non-numeric id, a trailing suffix, a missing dash, another prefix, a sign, or a long run of
  // leading zeros all give no owner.
  for (Case c : {Case{L"SWFLASH-4242.OCX", 4242ul}, {L"swflash-7.ocx", 7ul}, {L"SWFLASH-4294967295.OCX", 4294967295ul},
                 {L"SWFLASH-4294967296.OCX", std::nullopt}, {L"SWFLASH-.OCX", std::nullopt},
                 {L"SWFLASH-12a.OCX", std::nullopt}, {L"SWFLASH-12.OCX.bak", std::nullopt},
                 {L"SWFLASH.OCX", std::nullopt}, {L"notes-12.OCX", std::nullopt}, {L"SWFLASH--1.OCX", std::nullopt},
                 {L"SWFLASH-00000000000012.OCX", std::nullopt}}) {
    EXPECT_EQ(ControlCopyOwner(c.name), c.owner) << c.name;
  }
}

TEST(ControlCopies, OnlyCopiesOfEndedProcessesAreStale) {
  const std::vector<std::wstring> names{L"SWFLASH-10.OCX", L"SWFLASH-20.OCX", L"SWFLASH-30.OCX", L"readme.txt",
                                        L"SWFLASH-x.OCX"};
  std::vector<unsigned long> asked;
  // The callback answers whether a process still runs: 20 does and 10 does not, so only 10 is
  // stale. Names without an owner are never asked about.
  const auto stale = StaleControlCopies(names, 30, [&](unsigned long id) {
    asked.push_back(id);
    return id == 20;
  });
  EXPECT_EQ(stale, (std::vector<std::wstring>{L"SWFLASH-10.OCX"}));
  EXPECT_EQ(asked, (std::vector<unsigned long>{10, 20})) << "the own process is never asked about";
}
