// KyDbDrawingPreview.cpp - previews drawn through the picture renderer.
#include "KyDbDrawingPreview.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "KyDbDatabase.h"
#include "KyGiRenderer.h"

namespace {

/// A file of its own in the temporary folder, removed when it goes.
class PreviewTempFile {
public:
  PreviewTempFile()
  {
    // The error_code form of the call doesn't throw; when it reports an error the folder falls
    // back to /tmp.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    std::string name =
        ((error ? std::filesystem::path("/tmp") : folder) / "kydb-preview-XXXXXX.png").string();
    // The 4 is the length of ".png": mkstemps replaces the six X before that suffix in place and
    // creates the file, so the name is taken at once. Only the name is needed, so the descriptor
    // is closed.
    if (const int fd = ::mkstemps(name.data(), 4); fd >= 0) {
      ::close(fd);
      // Set only on success; an empty path tells the destructor and the caller that there is no
      // file.
      mPath = name;
    }
  }
  ~PreviewTempFile()
  {
    if (!mPath.empty())
      ::unlink(mPath.c_str());
  }
  // A copy would remove the same file a second time, or while the other still uses it.
  PreviewTempFile(const PreviewTempFile&) = delete;
  PreviewTempFile& operator=(const PreviewTempFile&) = delete;
  const std::string& path() const { return mPath; }

private:
  std::string mPath;
};

} // namespace

Kymo::ErrorStatus kydbMakeXrefDrawingPreview(KyDbDatabase* database)
{
  if (!database)
    return Kymo::eNoDatabase;
  // Lives to the end of the function, so the file is removed on every return.
  const PreviewTempFile picture;
  if (picture.path().empty())
    return Kymo::eCantOpenFile;
  KyGiRenderOptions options;
  options.width = kKyDbPreviewWidth;
  options.height = kKyDbPreviewHeight;
  if (const Kymo::ErrorStatus es = kygiRenderDatabase(database, picture.path(), options);
      es != Kymo::eOk)
    return es;
  std::ifstream in(picture.path(), std::ios::binary);
  std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The iterators read the stream's buffer and leave its state alone, so this catches a file that
  // could not be opened.
  if (!in.good() && !in.eof())
    return Kymo::eCantOpenFile;
  database->setThumbnail(std::move(png));
  return Kymo::eOk;
}
