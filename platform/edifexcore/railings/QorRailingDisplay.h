// QorRailingDisplay.h - how railings draw: in the model each rail's section
// swept along its run and each post and baluster as its section extruded
// from its foot to its top; in plan the rails as bands at their offsets and
// the posts and balusters as their sections. The display properties hold
// custom blocks (model) and custom profiles (plan) that replace a
// component's drawing or section.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDbRailingStyle.h"
#include "QorDispRepTData.h"
#include "QorEdifexClass.h"
#include "QorEdifexCore.h"

class KyDbDatabase;
class QorDbRailing;
namespace Formix {
class Body;
}

/// The components a railing draws, in the order custom records name them:
/// the rails, then the posts.
enum QorRailingPart : int {
  kQorRailingGuardrail = 0,
  kQorRailingHandrail = 1,
  kQorRailingBottomRail = 2,
  kQorRailingMainPost = 3,
  kQorRailingSubPost = 4,
  kQorRailingBaluster = 5,
  kQorRailingPartCount = 6,
};

/// The selection markers with which a railing draws its parts.
enum QorRailingMarker : int {
  kQorRailingHandrailMarker = 201,
  kQorRailingGuardrailMarker = 202,
  kQorRailingBottomRailMarker = 203,
  kQorRailingPostMarker = 204,
  kQorRailingSubPostMarker = 205,
  kQorRailingBalusterMarker = 206,
};

/// QorDbRailing's component bit of a part; 0 for another.
QOR_EDIFEX_API int qorRailingPartBit(int part);

/// A component's cross-section as a closed outline (its first point not
/// repeated). A rail's lies across its run (x to the left, y up, its top at
/// 0, centred across); a post's lies in plan, centred on its axis.
struct QOR_EDIFEX_API QorRailingSection {
  std::vector<KyGePoint2d> outline;
  double area() const;
};

/// The section of a style component: a rectangle or an ellipse of its two
/// dimensions, or its profile definition's outer ring (scaled to them when
/// the component sizes to its dimensions); the rectangle when the definition
/// doesn't open or has no ring.
QOR_EDIFEX_API QorRailingSection qorRailingSection(const QorRailingPath& component, bool rail);
/// A profile definition's outer ring as a section; false, the section kept,
/// for none or no ring.
QOR_EDIFEX_API bool qorRailingProfileSection(KyDbObjectId profileDef, bool rail,
                                             QorRailingSection& section);

/// What one drawing of a railing takes from its style and display
/// properties: each component's section, a block that replaces it (null for
/// none), and how far posts reach past their height and below their foot.
struct QOR_EDIFEX_API QorRailingLook {
  std::array<QorRailingSection, kQorRailingPartCount> sections;
  std::array<KyDbObjectId, kQorRailingPartCount> blocks;
  std::array<double, kQorRailingPartCount> topExtensions{};
  std::array<double, kQorRailingPartCount> bottomExtensions{};
  std::array<double, kQorRailingPartCount> angles{};

  /// The style's components, or the defaults for no style.
  static QorRailingLook of(const QorDbRailingStyle* style);
  /// The railing's in its style: posts and balusters as it places them
  /// (QorDbRailing::placedDescription).
  static QorRailingLook of(const QorDbRailing& railing, const QorDbRailingStyle* style);
};

/// One piece of a railing's model: a solid made once for its component and
/// length and shared by every piece alike (read-only), or a block, placed
/// by the matrix.
struct QOR_EDIFEX_API QorRailingModelPiece {
  int part = 0;
  KyGeMatrix3d placement;
  std::shared_ptr<const Formix::Body> body;
  KyDbObjectId block;
};

struct QOR_EDIFEX_API QorRailingModel {
  std::vector<QorRailingModelPiece> pieces;
  /// How many different solids the pieces share.
  std::size_t solidCount = 0;
};

/// The rails swept along their runs (one piece a straight stretch, the
/// stretches lapping at the bends), and the posts and balusters standing
/// upright on the path, turned with it. O(rail segments + posts + balusters).
QOR_EDIFEX_API QorRailingModel qorRailingModel(const QorDbRailing& railing,
                                               const QorRailingLook& look);

/// The plan of a railing at height 0: one closed band a rail (its width
/// about its run), one closed section a post and a baluster.
struct QOR_EDIFEX_API QorRailingPlan {
  std::vector<std::vector<KyGePoint2d>> rails;
  /// The rail (QorRailingData's 0 to 2) each band of `rails` draws.
  std::vector<int> railParts;
  std::vector<std::vector<KyGePoint2d>> posts;
  std::vector<std::vector<KyGePoint2d>> balusters;
};
QOR_EDIFEX_API QorRailingPlan qorRailingPlan(const QorDbRailing& railing,
                                             const QorRailingLook& look);

/// Custom records of one kind (blocks or profiles) and the switch that
/// leaves them all unused. A component has at most one record.
struct QOR_EDIFEX_API QorRailingCustomData {
  /// The level whose record added each record's placement.
  static constexpr std::int16_t kGrownVersion = 42;
  std::vector<QorRailingCustomRecord> records;
  int disabled = 0;
  /// The model's second and third options, on unless cleared; what they
  /// change is the drawing's. Records from before they were kept have both on.
  int secondOption = 1;
  int thirdOption = 1;

  bool isValid() const;
  bool operator==(const QorRailingCustomData&) const = default;
  template <class F> void fields(F& f) { allFields(f, true); }
  /// Records from before the placement was kept: the component and the id.
  template <class F> void olderFields(F& f) { allFields(f, false); }

private:
  template <class F> void allFields(F& f, bool placements);
};

/// The model's custom blocks: a block drawn instead of a component's solid.
class QOR_EDIFEX_API QorDbDispPropsRailingModel : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsRailingModel, 42)

public:
  int customBlockCount() const { return int(mData.records.size()); }
  /// A default record outside 0 to count - 1.
  QorRailingCustomBlock customBlockAt(int index) const;
  /// For component 0 to 5 a block of the drawing; one already there for the
  /// component is replaced. Refused for anything else, nothing changed.
  Kymo::ErrorStatus addCustomBlock(int component, KyDbObjectId block);
  /// A whole record, its placement kept; one there for its component is
  /// replaced. Refused, nothing changed, for a record that isn't valid.
  Kymo::ErrorStatus addCustomBlock(const QorRailingCustomBlock& record);
  /// The record at the index replaced by a whole one.
  Kymo::ErrorStatus setCustomBlockAt(int index, const QorRailingCustomBlock& record);
  Kymo::ErrorStatus removeCustomBlock(int index);
  bool customBlocksDisabled() const { return mData.disabled != 0; }
  Kymo::ErrorStatus setCustomBlocksDisabled(bool disabled);
  bool secondOption() const { return mData.secondOption != 0; }
  Kymo::ErrorStatus setSecondOption(bool on);
  bool thirdOption() const { return mData.thirdOption != 0; }
  Kymo::ErrorStatus setThirdOption(bool on);
  /// The block that replaces the component; null for none or while disabled.
  KyDbObjectId blockFor(int component) const;
  const QorRailingCustomData& data() const { return mData; }

private:
  QorRailingCustomData mData;
};

/// The plan's custom profiles: a profile definition drawn instead of a
/// component's section.
class QOR_EDIFEX_API QorDbDispPropsRailingPlan : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsRailingPlan, 42)

public:
  int customProfileCount() const { return int(mData.records.size()); }
  QorRailingCustomProfile customProfileAt(int index) const;
  /// For component 0 to 5 a profile definition of the drawing; one already
  /// there for the component is replaced.
  Kymo::ErrorStatus addCustomProfile(int component, KyDbObjectId profileDef);
  Kymo::ErrorStatus addCustomProfile(const QorRailingCustomProfile& record);
  Kymo::ErrorStatus setCustomProfileAt(int index, const QorRailingCustomProfile& record);
  Kymo::ErrorStatus removeCustomProfile(int index);
  bool customProfilesDisabled() const { return mData.disabled != 0; }
  Kymo::ErrorStatus setCustomProfilesDisabled(bool disabled);
  KyDbObjectId profileFor(int component) const;
  const QorRailingCustomData& data() const { return mData; }

private:
  QorRailingCustomData mData;
};

/// What one draw of a railing gathers; style and properties are open for
/// read from `beginDraw` to `endDraw`.
class QOR_EDIFEX_API QorDispRepTDataRailing : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataRailing)
  const QorDbRailing* railing = nullptr;
  QorDbRailingStyle* style = nullptr;
  QorDbDispProps* props = nullptr;
};

/// What the railing's plan and model representations share: the railing,
/// its style and its display properties opened for one draw.
class QOR_EDIFEX_API QorDbDispRepRailing : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRailing)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  /// Status 3 (the placeholder) for no railing.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataRailing::desc(); }
};

class QOR_EDIFEX_API QorDbDispRepRailingPlan : public QorDbDispRepRailing {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRailingPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Bands and sections: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepRailingModel : public QorDbDispRepRailing {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRailingModel)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// The solids and blocks: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The representations join the standard display sets while the library is loaded.
void qorRegisterRailingDisplay();
void qorUnregisterRailingDisplay();

template <class F> void QorRailingCustomData::allFields(F& f, bool placements)
{
  f.integer(70, disabled);
  int count = static_cast<int>(records.size());
  f.integer(90, count);
  const bool fits = count >= 0 && count <= QorRailingStyleData::kMaximumCustom;
  if constexpr (!F::kWrites)
    records.resize(fits ? std::size_t(count) : 0);
  for (QorRailingCustomRecord& record : records) {
    f.integer(91, record.component);
    f.id(340, record.id);
    if (!placements)
      continue;
    f.integer(92, record.switchBits);
    f.integer(93, record.componentSet);
    f.integer(94, record.xCode);
    f.integer(95, record.yCode);
    f.integer(96, record.zCode);
    f.integer(97, record.occurrence);
    f.integer(98, record.firstIndex);
    f.integer(99, record.lastIndex);
    f.real(40, record.angle);
    f.real(41, record.offset.x);
    f.real(42, record.offset.y);
    f.real(43, record.offset.z);
  }
  if (placements) {
    f.integer(71, secondOption);
    f.integer(72, thirdOption);
  }
  if constexpr (!F::kWrites) {
    if (!fits)
      disabled = -1;
  }
}
