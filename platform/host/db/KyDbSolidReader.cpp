// KyDbSolidReader.cpp - reading a solid file through the modeller's reader.
#include "KyDbSolidReader.h"

#include <fstream>
#include <iterator>

#include "KyDb3dSolid.h"

namespace {

KyDbSolidTextReader gReader = nullptr;

// No solid file of ours comes near this; a larger one is not read into memory.
constexpr std::uintmax_t kMaxSolidFileSize = std::uintmax_t(1) << 30;

} // namespace

void kydbSetSolidTextReader(KyDbSolidTextReader reader)
{
  gReader = reader;
}

Kymo::ErrorStatus kydbReadSolids(const std::string& path,
                                 std::vector<std::unique_ptr<KyDbEntity>>& solids)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return Kymo::eCantOpenFile;
  if (!gReader)
    return Kymo::eNotAvailable;
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSolidFileSize)
      return Kymo::eInvalidInput;
  }
  std::vector<KyDbSolidImage> images;
  if (!gReader(text, images) || images.empty())
    return Kymo::eInvalidInput;
  for (KyDbSolidImage& image : images) {
    auto solid = std::make_unique<KyDb3dSolid>();
    solid->setBody(std::move(image.bytes), image.box);
    solids.push_back(std::move(solid));
  }
  return Kymo::eOk;
}
