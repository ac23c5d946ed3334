// QorFormix40.cpp - the modeller as a host module: it registers its service
// so that modules needing it can check it is there, and the reader that
// turns its text form into the images the host's 3d solids keep.
#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixStorage.h"
#include "KyDbSolidReader.h"
#include "KyRxEntryPoint.h"
#include "KyRxService.h"

namespace {

/// Hands out a text from its start, then saves into a byte vector.
class MemoryChannel : public Formix::SaveRestoreCallback {
public:
  explicit MemoryChannel(std::string_view text = {}) : mText(text) {}
  void saveBytes(const void* bytes, std::size_t count) override
  {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    mSaved.insert(mSaved.end(), b, b + count);
  }
  std::size_t restoreBytes(void* buffer, std::size_t count) override
  {
    const std::size_t n = std::min(count, mText.size() - mAt);
    std::memcpy(buffer, mText.data() + mAt, n);
    mAt += n;
    return n;
  }
  bool atEnd() const { return mText.find_first_not_of(" \t\r\n", mAt) == std::string_view::npos; }
  std::vector<std::uint8_t>& saved() { return mSaved; }

private:
  std::string_view mText;
  std::size_t mAt = 0;
  std::vector<std::uint8_t> mSaved;
};

/// Each body of the text, restored and saved again as its byte image.
bool solidImagesOfText(std::string_view text, std::vector<KyDbSolidImage>& images)
{
  MemoryChannel in(text);
  try {
    while (!in.atEnd()) {
      Formix::Body body;
      body.restore(in, true);
      MemoryChannel out;
      body.save(out);
      KyDbSolidImage image{std::move(out.saved()), {}};
      if (const Formix::Interval3d box = body.interval(); !box.isNull())
        image.box = KyDbExtents(KyGePoint3d(box.lower.x, box.lower.y, box.lower.z),
                                KyGePoint3d(box.upper.x, box.upper.y, box.upper.z));
      images.push_back(std::move(image));
    }
  } catch (Formix::ErrorCode) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

} // namespace

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void*)
{
  switch (message) {
  case KyRx::kInitAppMsg:
    kyrxRegisterService("QorFormix40");
    kydbSetSolidTextReader(solidImagesOfText);
    return KyRx::kRetOK;
  case KyRx::kUnloadAppMsg:
    kydbSetSolidTextReader(nullptr);
    delete kyrxUnregisterService("QorFormix40");
    return KyRx::kRetOK;
  default:
    return KyRx::kRetOK;
  }
}
