// QorWallPartStyles.h - the styles of wall parts: endcap styles (an outline
// per wall component and an offset), wall modifier styles (a profile) and
// cleanup group definitions (two design rules). Styles own the curves they
// are given and delete what they refuse or replace.
#pragma once
#include <memory>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"
#include "QorGePolyline2d.h"

/// How one wall component ends: its outline in the endcap's own frame,
/// running from (0, 0) to a point on the Y axis.
struct QOR_EDIFEX_API QorEndcapComponent {
  int componentIndex = 0;
  std::unique_ptr<QorGePolyline2d> outline;

  bool isValid() const;
  template <class F> void fields(F& f)
  {
    f.integer(90, componentIndex);
    f.object(outline);
  }
};

/// What an endcap style files: its components, at most one per wall
/// component index, and its offset.
struct QOR_EDIFEX_API QorEndcapStyleData {
  static constexpr int kMaxComponentIndex = 0xFFFF;
  std::vector<QorEndcapComponent> components;
  double offset = 0.0;

  bool isValid() const;
  template <class F> void fields(F& f);
};

template <class F> void QorEndcapStyleData::fields(F& f)
{
  f.real(40, offset);
  int count = static_cast<int>(components.size());
  f.integer(90, count);
  if (count < 0 || count > kMaxComponentIndex + 1) {
    // A count no style has: one empty component, which isValid refuses.
    components.clear();
    components.emplace_back();
    return;
  }
  components.resize(std::size_t(count));
  for (auto& component : components)
    component.fields(f);
}

class QOR_EDIFEX_API QorDbEndcapStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbEndcapStyle, 41)

public:
  int componentCount() const { return static_cast<int>(mData.components.size()); }
  /// The outline at a position of the list, owned by the style; null outside it.
  const QorGePolyline2d* componentAt(int index) const;
  /// The wall component the outline at a position ends; -1 outside the list.
  int componentIndexAt(int index) const;
  /// The style takes the outline. Refused (and deleted): no outline, one
  /// without segments or closed, or an index outside 0 to 0xFFFF
  /// (eInvalidInput); an index the style has (eDuplicateKey).
  Kymo::ErrorStatus addComponent(std::unique_ptr<QorGePolyline2d> outline, int componentIndex);
  /// Deletes the outline (eInvalidIndex outside the list).
  Kymo::ErrorStatus removeComponent(int index);
  /// The outline at the position becomes the given one, for the same wall
  /// component: eInvalidIndex outside the list, eInvalidInput (and deleted)
  /// for an outline `addComponent` refuses.
  Kymo::ErrorStatus setComponentAt(int index, std::unique_ptr<QorGePolyline2d> outline);
  /// The position of the wall component's outline; -1 without one.
  int findComponent(int componentIndex) const;
  double offset() const { return mData.offset; }
  /// eInvalidInput for a value that is not finite.
  Kymo::ErrorStatus setOffset(double offset);

private:
  QorEndcapStyleData mData;
};

/// What a wall modifier style files: its open profile, none for a new style.
struct QOR_EDIFEX_API QorWallModStyleData {
  std::unique_ptr<QorGeCompCurve2d> profile;

  bool isValid() const;
  template <class F> void fields(F& f) { f.object(profile); }
};

class QOR_EDIFEX_API QorDbWallModStyle : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWallModStyle, 41)

public:
  /// Owned by the style; null before one is set.
  const QorGeCompCurve2d* profile() const { return mData.profile.get(); }
  /// The style takes the profile and deletes the one it had. Refused (and
  /// deleted, eInvalidInput): no profile, one without segments, or a closed one.
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeCompCurve2d> profile);

private:
  QorWallModStyleData mData;
};

/// What a cleanup group definition files: its two design rules.
struct QOR_EDIFEX_API QorCleanupGroupDefData {
  int firstDesignRule = 0;
  int secondDesignRule = 1;

  bool isValid() const { return true; }
  template <class F> void fields(F& f)
  {
    f.integer(290, firstDesignRule);
    f.integer(291, secondDesignRule);
  }
};

class QOR_EDIFEX_API QorDbCleanupGroupDef : public QorDbDictRecord {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbCleanupGroupDef, 41)

public:
  bool firstDesignRule() const { return mData.firstDesignRule != 0; }
  Kymo::ErrorStatus setFirstDesignRule(bool on) { return setRule(mData.firstDesignRule, on); }
  bool secondDesignRule() const { return mData.secondDesignRule != 0; }
  Kymo::ErrorStatus setSecondDesignRule(bool on) { return setRule(mData.secondDesignRule, on); }

private:
  Kymo::ErrorStatus setRule(int& rule, bool on);

  QorCleanupGroupDefData mData;
};
