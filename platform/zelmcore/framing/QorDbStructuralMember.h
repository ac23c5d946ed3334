// QorDbStructuralMember.h - a structural member of QorFraming40 (beam,
// column, brace): a geo entity with a member type and the start and end of
// its axis, and the plan representation that draws the axis. Setters refuse
// what is invalid with a status and leave the member unchanged.
#pragma once
#include <cstdint>

#include "KyGePoint3d.h"
#include "KyRxHost.h"
#include "QorDbDispRep.h"
#include "QorDbGeo.h"

#define QOR_FRAMING_API __attribute__((visibility("default")))

struct QOR_FRAMING_API QorStructuralMemberData {
  /// 0 beam, 1 column, 2 brace.
  enum Type : int { kBeam = 0, kColumn = 1, kBrace = 2 };
  int memberType = kBeam;
  KyGePoint3d start;
  KyGePoint3d end{1000.0, 0.0, 0.0};
  bool isValid() const;
  bool operator==(const QorStructuralMemberData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, memberType);
    f.point(140, start);
    f.point(143, end);
  }
};

class QOR_FRAMING_API QorDbStructuralMember : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbStructuralMember)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  int memberType() const { return mData.memberType; }
  /// eInvalidInput outside 0 to 2.
  Kymo::ErrorStatus setMemberType(int type);
  const KyGePoint3d& startPoint() const { return mData.start; }
  const KyGePoint3d& endPoint() const { return mData.end; }
  /// eInvalidInput for points not finite or closer than the host's point tolerance.
  Kymo::ErrorStatus setAxis(const KyGePoint3d& start, const KyGePoint3d& end);
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  void describe(QorDesc& list) const override;

private:
  QorStructuralMemberData mData;
};

/// Draws a member's axis.
class QOR_FRAMING_API QorDbDispRepStructuralMemberPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepStructuralMemberPlan)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The framing library's module handle, filled by its start routine.
extern KyModuleHandle gQorFramingModule;
inline constexpr const char kQorFramingAppDescription[] =
    "QorFraming40|Product Desc: Qor structural members |Company: Marvolen |WEB Address: "
    "marvolen.example";
