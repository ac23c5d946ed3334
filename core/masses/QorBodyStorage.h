// QorBodyStorage.h - a solid body filed as the modeller's own byte image:
// raw in the native format, in binary chunks of group 311 in DXF. An image
// read from a drawing is hostile: a damaged one is refused, never read past.
#pragma once
#include <cstdint>
#include <vector>

#include "FormixStorage.h"
#include "KyErrorStatus.h"

class KyDbDxfFiler;
class KyDbQdfFiler;
namespace Formix {
class Body;
}

/// Gathers the bytes of an image being saved.
class QdfOutFilerCallBackBody : public Formix::SaveRestoreCallback {
public:
  void saveBytes(const void* bytes, std::size_t count) override;
  std::size_t restoreBytes(void*, std::size_t) override { return 0; }
  const std::vector<std::uint8_t>& bytes() const { return mBytes; }

private:
  std::vector<std::uint8_t> mBytes;
};

/// The same bytes, to be cut into chunks of `chunkSize`.
class DxfOutFilerCallBackBody : public QdfOutFilerCallBackBody {
public:
  std::int16_t chunkSize = 127;
};

/// Hands the modeller the bytes of a native record as it asks for them, never
/// more than the record holds.
class QdfInFilerCallBackBody : public Formix::SaveRestoreCallback {
public:
  explicit QdfInFilerCallBackBody(KyDbQdfFiler& filer) : mFiler(filer) {}
  void saveBytes(const void*, std::size_t) override {}
  std::size_t restoreBytes(void* buffer, std::size_t count) override;

private:
  KyDbQdfFiler& mFiler;
};

/// The 311 chunks of a DXF record, gathered when constructed.
class DxfInFilerCallBackBody : public Formix::SaveRestoreCallback {
public:
  explicit DxfInFilerCallBackBody(KyDbDxfFiler& filer);
  void saveBytes(const void*, std::size_t) override {}
  std::size_t restoreBytes(void* buffer, std::size_t count) override;

private:
  std::vector<std::uint8_t> mBytes;
  std::size_t mRead = 0;
};

inline constexpr int kQorBodyChunkGroup = 311;

/// Whether every point of the body lies within the drawing's coordinate bound:
/// past it, sums of its points overflow.
bool qorIsBodyWithinBound(const Formix::Body& body);
/// The image as raw bytes; the filer's status of the write.
Kymo::ErrorStatus qorQdfOutBody(const Formix::Body& body, KyDbQdfFiler* filer);
/// A damaged image fails the filer (eInvalidInput) and leaves the body as it was.
Kymo::ErrorStatus qorQdfInBody(Formix::Body& body, KyDbQdfFiler* filer);
/// 311 chunks of 127 bytes, the remainder last; none for an empty image.
Kymo::ErrorStatus qorDxfOutBody(const Formix::Body& body, KyDbDxfFiler* filer);
/// The image's bytes as 311 chunks of at most `chunkSize` bytes.
Kymo::ErrorStatus qorDxfOutImage(const std::vector<std::uint8_t>& bytes, std::size_t chunkSize,
                                 KyDbDxfFiler* filer);
/// Reads the 311 chunks up to the first other group, which is left for the
/// next reader; a damaged image fails the filer and leaves the body.
Kymo::ErrorStatus qorDxfInBody(Formix::Body& body, KyDbDxfFiler* filer);
