// QorBenchPicture.h - where a benchmark writes its picture: the folder
// QOR_BENCH_PICTURE_DIR names, kept there for comparing pictures before and
// after a change, else the temporary folder, removed at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

class QorBenchPicture {
public:
  /// `name`.png in the kept folder or the temporary one.
  explicit QorBenchPicture(const std::string& name)
  {
    const char* kept = std::getenv("QOR_BENCH_PICTURE_DIR");
    mKept = kept != nullptr;
    mPath = std::filesystem::path(kept ? kept : std::filesystem::temp_directory_path().string()) /
            (name + ".png");
  }
  ~QorBenchPicture()
  {
    if (!mKept)
      std::filesystem::remove(mPath);
  }
  QorBenchPicture(const QorBenchPicture&) = delete;
  QorBenchPicture& operator=(const QorBenchPicture&) = delete;
  std::string path() const { return mPath.string(); }

private:
  bool mKept = false;
  std::filesystem::path mPath;
};
