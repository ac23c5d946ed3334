// QorTestFile.h - where a test keeps the files it writes.
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

/// A path under a folder of the running test's own: the cases run side by
/// side, each in a program of its own, so two that wrote one name would
/// read and delete each other's file.
inline std::string qorTestFilePath(const std::string& name)
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / info->test_suite_name() / info->name();
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}
