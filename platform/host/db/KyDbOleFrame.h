// KyDbOleFrame.h - frames holding another program's object: the frame base and
// the OLE frame, whose object is kept as the bytes that program gave, shown by
// the rectangle from its upper-left to its lower-right corner. The host draws
// no OLE object.
#pragma once
#include <string>
#include <vector>

#include "KyDbEntity.h"

class KyDbFrame : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbFrame)
};

class KyDbOleFrame : public KyDbFrame {
public:
  KYRX_DECLARE_MEMBERS(KyDbOleFrame)
  enum Type : std::uint8_t { kLink = 1, kEmbedded = 2, kStatic = 3 };
  const KyGePoint3d& upperLeft() const { return mUpperLeft; }
  const KyGePoint3d& lowerRight() const { return mLowerRight; }
  Kymo::ErrorStatus setCorners(const KyGePoint3d& upperLeft, const KyGePoint3d& lowerRight);
  Type type() const { return mType; }
  Kymo::ErrorStatus setType(Type type);
  /// The object's kind as its program names it, such as "Paintbrush Picture".
  const std::string& userType() const { return mUserType; }
  Kymo::ErrorStatus setUserType(const std::string& name) { return setField(mUserType, name); }
  const std::vector<std::uint8_t>& data() const { return mData; }
  Kymo::ErrorStatus setData(const std::vector<std::uint8_t>& data) { return setField(mData, data); }

  /// Every non-degenerate transform moves the corners.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  bool isValid() const;
  KyGePoint3d mUpperLeft{0, 1, 0}, mLowerRight{1, 0, 0};
  Type mType = kEmbedded;
  std::string mUserType;
  std::vector<std::uint8_t> mData;
};
