// KyQorBinRecord.h - a plain drawing object that keeps one block of raw bytes
// the host does not interpret: written uncompressed, read back plain or
// compressed.
#pragma once
#include <cstdint>
#include <vector>

#include "KyDbObject.h"

/// DXF name "BINRECORD". Native record after the host's fields: Int32 0,
/// Int32 length, Int16 compression, the bytes; an older layout has the
/// length in place of the 0 and no compression field.
class KyQorBinRecord : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyQorBinRecord)

  /// Bytes per DXF group 310.
  static constexpr int kDxfChunkSize = 127;

  KyQorBinRecord() = default;

  /// eOutOfMemory when the record is empty; else a copy of the bytes.
  Kymo::ErrorStatus getData(std::vector<std::uint8_t>& bytes) const;
  /// Drops the current bytes; a length of 0 ends there. A negative length or
  /// null bytes give eOutOfMemory (the record is then empty).
  Kymo::ErrorStatus setData(const void* bytes, int length);
  int length() const { return static_cast<int>(mData.size()); }
  /// 25 until a filer reads the record, then that filer's version.
  int drawingVersion() const { return mDrawingVersion; }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::vector<std::uint8_t> mData;
  int mDrawingVersion = 25;
};
