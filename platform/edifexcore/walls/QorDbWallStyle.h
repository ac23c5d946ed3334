// QorDbWallStyle.h - wall styles and their components, and opening endcap
// styles. A style owns its components: it takes what it is given and
// deletes what it removes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"
#include "QorInstanceBasedValue.h"

/// One band of a wall style: its 16-bit id, name and cleanup priority, its
/// width and its edge offset from the wall's baseline (each following the
/// wall's width or not), and its bottom and top.
class QOR_EDIFEX_API QorWallStyleComp {
public:
  /// The width of the wall, from the baseline up to the top of the wall.
  QorWallStyleComp();

  std::uint16_t id() const { return static_cast<std::uint16_t>(mId); }
  void setId(std::uint16_t id) { mId = id; }
  const std::string& name() const { return mName; }
  void setName(const std::string& name) { mName = name; }
  int priority() const { return mPriority; }
  void setPriority(int priority) { mPriority = priority; }
  const QorInstanceBasedValue& width() const { return mWidth; }
  QorInstanceBasedValue& width() { return mWidth; }
  Kymo::ErrorStatus setWidth(const QorInstanceBasedValue& width);
  const QorInstanceBasedValue& edgeOffset() const { return mEdgeOffset; }
  QorInstanceBasedValue& edgeOffset() { return mEdgeOffset; }
  Kymo::ErrorStatus setEdgeOffset(const QorInstanceBasedValue& offset);
  const QorWallModifierElevation& bottomElevation() const { return mBottom; }
  QorWallModifierElevation& bottomElevation() { return mBottom; }
  const QorWallModifierElevation& topElevation() const { return mTop; }
  QorWallModifierElevation& topElevation() { return mTop; }
  std::unique_ptr<QorWallStyleComp> clone() const
  {
    return std::make_unique<QorWallStyleComp>(*this);
  }

  bool isValid() const;
  bool operator==(const QorWallStyleComp&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, mId);
    f.text(1, mName);
    f.integer(91, mPriority);
    mWidth.fields(f, 40, 92);
    mEdgeOffset.fields(f, 42, 94);
    mBottom.fields(f, 44, 96);
    mTop.fields(f, 45, 97);
  }

private:
  int mId = 0;
  std::string mName;
  int mPriority = 0;
  QorInstanceBasedValue mWidth = QorInstanceBasedValue::wallWidth();
  QorInstanceBasedValue mEdgeOffset;
  QorWallModifierElevation mBottom;
  QorWallModifierElevation mTop;
};

/// What a wall style files: its components, its endcap style and the
/// default opening endcap styles of openings, doors, windows and window
/// assemblies.
struct QOR_EDIFEX_API QorWallStyleData {
  std::vector<std::unique_ptr<QorWallStyleComp>> components;
  KyDbObjectId endcapStyleId;
  std::array<KyDbObjectId, 4> defaultOes;

  bool isValid() const;
  template <class F> void fields(F& f);
};

template <class F> void QorWallStyleData::fields(F& f)
{
  f.id(340, endcapStyleId);
  for (std::size_t i = 0; i < defaultOes.size(); ++i)
    f.id(341 + int(i), defaultOes[i]);
  int count = static_cast<int>(components.size());
  f.integer(90, count);
  // A count no style has makes an empty slot, which isValid refuses.
  const bool damaged = count < 0 || count > 0xFFFF;
  components.resize(damaged ? 1 : std::size_t(count));
  if (damaged)
    components.front().reset();
  for (auto& component : components) {
    if (!component && !damaged)
      component = std::make_unique<QorWallStyleComp>();
    if (component)
      component->fields(f);
  }
}

class QOR_EDIFEX_API QorDbWallStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWallStyle, 41)

public:
  /// The slots of the default opening endcap styles.
  enum OpeningKind { kOpening = 0, kDoor = 1, kWindow = 2, kWindowAssembly = 3 };

  int componentCount() const { return static_cast<int>(mData.components.size()); }
  /// Owned by the style; null outside 0 to count - 1.
  const QorWallStyleComp* componentAt(int index) const;
  QorWallStyleComp* componentAt(int index);
  /// The style takes the component. Refused (and deleted): null or out of
  /// range (eInvalidInput), an id the style has (eDuplicateKey), a position
  /// past the end (eInvalidIndex).
  Kymo::ErrorStatus addComponent(std::unique_ptr<QorWallStyleComp> component);
  Kymo::ErrorStatus insertComponent(int index, std::unique_ptr<QorWallStyleComp> component);
  /// Deletes the component (eInvalidIndex outside the list).
  Kymo::ErrorStatus removeComponent(int index);
  Kymo::ErrorStatus swapComponents(int first, int second);
  /// eKeyNotFound without a component of the id.
  Kymo::ErrorStatus findComponentById(std::uint16_t id, int& index) const;

  KyDbObjectId endcapStyleId() const { return mData.endcapStyleId; }
  Kymo::ErrorStatus setEndcapStyleId(KyDbObjectId id);
  KyDbObjectId defaultOpeningOes() const { return mData.defaultOes[kOpening]; }
  KyDbObjectId defaultDoorOes() const { return mData.defaultOes[kDoor]; }
  KyDbObjectId defaultWindowOes() const { return mData.defaultOes[kWindow]; }
  KyDbObjectId defaultWindowAssemblyOes() const { return mData.defaultOes[kWindowAssembly]; }
  Kymo::ErrorStatus setDefaultOpeningOes(KyDbObjectId id) { return setDefaultOes(kOpening, id); }
  Kymo::ErrorStatus setDefaultDoorOes(KyDbObjectId id) { return setDefaultOes(kDoor, id); }
  Kymo::ErrorStatus setDefaultWindowOes(KyDbObjectId id) { return setDefaultOes(kWindow, id); }
  Kymo::ErrorStatus setDefaultWindowAssemblyOes(KyDbObjectId id)
  {
    return setDefaultOes(kWindowAssembly, id);
  }

  /// The overall width of a wall of base width `wallWidth`: from the
  /// outermost edge of the components to the other; a style without
  /// components gives the wall's width.
  double widthFor(double wallWidth) const;
  /// True when the wall's width changes the style's width.
  bool allowsWallWidth() const;
  /// The highest and the lowest edge offset of the components for a wall of
  /// width `wallWidth`: the style's left and right edge. Without components
  /// the style is one band of the wall's width from its zero line.
  double firstEdgeOffset(double wallWidth) const;
  double secondEdgeOffset(double wallWidth) const;

private:
  Kymo::ErrorStatus setDefaultOes(int kind, KyDbObjectId id);
  template <class Change> Kymo::ErrorStatus change(Change&& apply);

  QorWallStyleData mData;
};

/// The endcap styles an opening puts on the wall at its sides: ids 1 to 4.
struct QOR_EDIFEX_API QorOpeningEndcapStyleData {
  std::array<KyDbObjectId, 4> endcapStyleIds;

  bool isValid() const { return true; }
  template <class F> void fields(F& f)
  {
    for (std::size_t i = 0; i < endcapStyleIds.size(); ++i)
      f.id(340 + int(i), endcapStyleIds[i]);
  }
};

class QOR_EDIFEX_API QorDbOpeningEndcapStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbOpeningEndcapStyle, 41)

public:
  KyDbObjectId endcapStyleId1() const { return mData.endcapStyleIds[0]; }
  KyDbObjectId endcapStyleId2() const { return mData.endcapStyleIds[1]; }
  KyDbObjectId endcapStyleId3() const { return mData.endcapStyleIds[2]; }
  KyDbObjectId endcapStyleId4() const { return mData.endcapStyleIds[3]; }
  Kymo::ErrorStatus setEndcapStyleId1(KyDbObjectId id) { return setEndcapStyleId(0, id); }
  Kymo::ErrorStatus setEndcapStyleId2(KyDbObjectId id) { return setEndcapStyleId(1, id); }
  Kymo::ErrorStatus setEndcapStyleId3(KyDbObjectId id) { return setEndcapStyleId(2, id); }
  Kymo::ErrorStatus setEndcapStyleId4(KyDbObjectId id) { return setEndcapStyleId(3, id); }

private:
  /// An endcap style, or null for none (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setEndcapStyleId(int slot, KyDbObjectId id);

  QorOpeningEndcapStyleData mData;
};
