// QorBodyStorage.cpp - the modeller's body image through the two filers.
#include "QorBodyStorage.h"

#include <algorithm>
#include <cstring>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbDxfFiler.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "QorFilingConvention.h"
#include "QorModelerDiagnostics.h"

namespace {
// Moves a body to and from the two filers through the modeller's save and restore callbacks. On
// output, save fills a byte vector, which is then written whole or cut into chunks. On input,
// restore asks a callback for bytes in sizes of its own choosing, served straight from the native
// filer or from DXF chunks gathered beforehand. Both readers go through restoreImage, and a
// refusal there fails the filer.
constexpr const char* kDamagedImage = "The stored solid body is damaged.";

/// Restores from the callback; a modeller error is reported and answered
/// false, as is a body past the coordinate bound, whose sums would overflow.
bool restoreImage(Formix::Body& body, Formix::SaveRestoreCallback& in)
{
  try {
    // A local takes the image first, so an error or a body out of bounds leaves the caller's body
    // untouched.
    Formix::Body restored;
    restored.restore(in);
    if (!qorIsBodyWithinBound(restored))
      return false;
    body = std::move(restored);
    return true;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return false;
  }
}
} // namespace

bool qorIsBodyWithinBound(const Formix::Body& body)
{
  // The two extreme corners stand for all the points; a null interval has none and passes.
  const Formix::Interval3d box = body.interval();
  return box.isNull() || (kydbIsWithinBound(KyGePoint3d(box.lower.x, box.lower.y, box.lower.z)) &&
                          kydbIsWithinBound(KyGePoint3d(box.upper.x, box.upper.y, box.upper.z)));
}

void QdfOutFilerCallBackBody::saveBytes(const void* bytes, std::size_t count)
{
  const auto* from = static_cast<const std::uint8_t*>(bytes);
  mBytes.insert(mBytes.end(), from, from + count);
}

std::size_t QdfInFilerCallBackBody::restoreBytes(void* buffer, std::size_t count)
{
  // A short answer, or 0 when the raw read fails, is the only sign to the modeller that the bytes
  // ran out.
  const std::size_t available = std::min(count, mFiler.bytesRemaining());
  if (available && mFiler.readRaw(buffer, available) != Kymo::eOk)
    return 0;
  return available;
}

DxfInFilerCallBackBody::DxfInFilerCallBackBody(KyDbDxfFiler& filer)
{
  KyDbDxfItem item;
  while (filer.readItem(&item) == Kymo::eOk) {
    if (item.code != kQorBodyChunkGroup) {
      // The read has already consumed this item, hence the push back.
      filer.pushBackItem();
      break;
    }
    if (const auto* chunk = std::get_if<std::vector<std::uint8_t>>(&item.value))
      mBytes.insert(mBytes.end(), chunk->begin(), chunk->end());
  }
}

std::size_t DxfInFilerCallBackBody::restoreBytes(void* buffer, std::size_t count)
{
  // mRead grows only by what was available, so it can't pass the end and the subtraction can't
  // wrap.
  const std::size_t available = std::min(count, mBytes.size() - mRead);
  if (available > 0) // an empty image has no storage to copy from
    std::memcpy(buffer, mBytes.data() + mRead, available);
  mRead += available;
  return available;
}

Kymo::ErrorStatus qorQdfOutBody(const Formix::Body& body, KyDbQdfFiler* filer)
{
  QdfOutFilerCallBackBody image;
  body.save(image);
  return filer->writeRaw(image.bytes().data(), image.bytes().size());
}

Kymo::ErrorStatus qorQdfInBody(Formix::Body& body, KyDbQdfFiler* filer)
{
  QdfInFilerCallBackBody image(*filer);
  if (!restoreImage(body, image))
    return qorQdfFail(filer, Kymo::eInvalidInput, kDamagedImage);
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfOutImage(const std::vector<std::uint8_t>& bytes, std::size_t chunkSize,
                                 KyDbDxfFiler* filer)
{
  // With 300 bytes and chunks of 127 the pieces are 127, 127 and 46 bytes. The size is also the
  // loop's step, so it must be above zero.
  for (std::size_t at = 0; at < bytes.size(); at += chunkSize) {
    const auto end = bytes.begin() + std::min(bytes.size(), at + chunkSize);
    filer->writeBytes(kQorBodyChunkGroup, std::vector<std::uint8_t>(bytes.begin() + at, end));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus qorDxfOutBody(const Formix::Body& body, KyDbDxfFiler* filer)
{
  DxfOutFilerCallBackBody image;
  body.save(image);
  return qorDxfOutImage(image.bytes(), image.chunkSize, filer);
}

Kymo::ErrorStatus qorDxfInBody(Formix::Body& body, KyDbDxfFiler* filer)
{
  DxfInFilerCallBackBody image(*filer);
  if (!restoreImage(body, image))
    return qorDxfFail(filer, Kymo::eInvalidInput, kDamagedImage);
  return filer->filerStatus();
}
