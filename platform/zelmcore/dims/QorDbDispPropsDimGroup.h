// QorDbDispPropsDimGroup.h - the display properties of dimension groups:
// per chain the contents keys it measures and its offset, the host dimension
// style and layer the dimensions draw with, the distance of the first chain
// from the objects, fixed-length extension lines and the opening-height
// switch; and the plan representation in which dimension groups draw.
// Setters refuse what is invalid with a status and leave them unchanged.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorEdifexClass.h"
#include "QorZelmCore.h"
#include "QorZelmFields.h"

struct QOR_ZELM_API QorDimChainProps {
  static constexpr int kMaxKeys = 64;
  std::vector<std::string> keys;
  double offset = 500.0;
  bool operator==(const QorDimChainProps&) const = default;
  template <class F> void fields(F& f, bool& damaged)
  {
    qorZelmTextListFields(f, 91, 1, keys, kMaxKeys, damaged);
    f.real(41, offset);
  }
};

struct QOR_ZELM_API QorDimGroupDispData {
  static constexpr int kMaxChains = 10;
  /// The level whose record added the dimension scale.
  static constexpr std::int16_t kGrownVersion = 42;
  std::vector<QorDimChainProps> chains{1};
  KyDbObjectId hostDimStyle;
  std::string layer;
  double distance = 1000.0;
  int hasDistance = 0;
  /// 1: extension lines of `extensionLength`; 0: they reach the objects.
  int extensionLineMode = 0;
  double extensionLength = 300.0;
  int openingHeight = 0;
  /// The scale host dimensions matched to the groups take.
  double dimensionScale = 1.0;
  bool damaged = false;

  bool isValid() const;
  bool operator==(const QorDimGroupDispData&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    f.real(43, dimensionScale);
  }
  /// Records of level 41 kept no dimension scale.
  template <class F> void olderFields(F& f)
  {
    qorZelmCountedFields(f, 90, chains, kMaxChains, damaged);
    f.id(340, hostDimStyle);
    f.text(8, layer);
    f.real(40, distance);
    f.integer(92, hasDistance);
    f.integer(93, extensionLineMode);
    f.real(42, extensionLength);
    f.integer(94, openingHeight);
  }
};

class QOR_ZELM_API QorDbDispPropsDimGroup : public QorDbDispProps {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbDispPropsDimGroup, 42)

public:
  /// Besides what all display properties copy, the chains with their
  /// contents and every setting: a new style override starts as the
  /// display properties it takes over from.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  int chainCount() const { return int(mData.chains.size()); }
  /// eInvalidInput outside 1 to 10; new chains measure nothing.
  Kymo::ErrorStatus setChainCount(int count);
  /// The keys of a chain in the order added; empty for no such chain.
  std::vector<std::string> contentsKeys(int chain) const;
  /// eDuplicateKey when the chain has the key, eInvalidInput for a text that
  /// is no contents key ("QOR_" and upper case), eInvalidIndex for no such chain.
  Kymo::ErrorStatus addContentsKey(int chain, const std::string& key);
  /// eKeyNotFound when the chain lacks the key.
  Kymo::ErrorStatus removeContentsKey(int chain, const std::string& key);
  bool hasContentsKey(int chain, const std::string& key) const;

  KyDbObjectId hostDimStyleId() const { return mData.hostDimStyle; }
  /// A record of the drawing's dimension style table, or null for its current one;
  /// eWrongObjectType for another object, eWrongDatabase for another drawing's record.
  Kymo::ErrorStatus setHostDimStyleId(KyDbObjectId id);
  const std::string& layer() const { return mData.layer; }
  /// Empty for the group's own layer.
  Kymo::ErrorStatus setLayer(const std::string& name);
  double distance() const { return mData.distance; }
  /// eInvalidInput for a distance below 0 or not finite.
  Kymo::ErrorStatus setDistance(double distance);
  bool hasDistance() const { return mData.hasDistance != 0; }
  Kymo::ErrorStatus setHasDistance(bool on);
  /// 1 = fixed length; eInvalidInput for a mode other than 0 or 1.
  int extensionLineMode() const { return mData.extensionLineMode; }
  Kymo::ErrorStatus setExtensionLineMode(int mode);
  double extensionLineLength() const { return mData.extensionLength; }
  /// eInvalidInput for a length not above 0.
  Kymo::ErrorStatus setExtensionLineLength(double length);
  double dimensionScale() const { return mData.dimensionScale; }
  /// eInvalidInput for a scale not above 0 or not finite.
  Kymo::ErrorStatus setDimensionScale(double scale);
  bool openingHeight() const { return mData.openingHeight != 0; }
  Kymo::ErrorStatus setOpeningHeight(bool on);
  /// Every chain's offset from the one before it, in chain order.
  std::vector<double> chainOffsets() const;
  /// eInvalidIndex for no such chain, eInvalidInput for an offset not finite.
  Kymo::ErrorStatus setChainOffset(int chain, double offset);
  /// Ready for the grips of a group drawn with them: nothing to gather while
  /// the chains' geometry is made when the group draws.
  Kymo::ErrorStatus prepareGrips() const { return Kymo::eOk; }

  const QorDimGroupDispData& data() const { return mData; }

private:
  QorDimGroupDispData mData;
};

/// The plan representation of dimension groups, in which their grips show.
class QOR_ZELM_API QorDbDispRepDimGroupPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepDimGroupPlan)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  /// A group, as every object; a dimension style too, whose display
  /// properties its groups draw with, so that its sheet offers it a level.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Every chain with its extension lines, ticks and texts.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

QOR_ZELM_API const KyRxClass* qorDimGroupDispRepClass();
