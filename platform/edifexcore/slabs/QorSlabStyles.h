// QorSlabStyles.h - slab and roof-slab styles with their components, and
// the edge styles their edges take. Setters refuse what is invalid with a
// status and leave the style unchanged.
#pragma once
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorEdifexClass.h"

/// One layer of a slab style: its 16-bit id, name, thickness and offset
/// from the slab's top.
struct QOR_EDIFEX_API QorSlabStyleComp {
  int id = 0;
  std::string name;
  double thickness = 200.0;
  double offset = 0.0;

  bool isValid() const;
  bool operator==(const QorSlabStyleComp&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, id);
    f.text(1, name);
    f.real(40, thickness);
    f.real(41, offset);
  }
};

struct QOR_EDIFEX_API QorSlabStyleData {
  /// The level whose roof-slab styles began to file `assignsEdgeStyles`;
  /// slab styles stay at the level before it and never file it.
  static constexpr std::int16_t kGrownVersion = 42;
  std::vector<QorSlabStyleComp> components;
  double defaultThickness = 200.0;
  /// Radians.
  double defaultSlope = 0.0;
  /// Not 0: every slab of the style is `fixedThickness` thick.
  int fixesThickness = 0;
  double fixedThickness = 200.0;
  KyDbObjectId firstEdgeStyleId;
  KyDbObjectId edgeStyleId;
  /// Not 0: the edges of an outline a roof slab of the style is given anew
  /// take the style's edge styles. Off for styles filed before the switch.
  int assignsEdgeStyles = 0;
  bool damaged = false;

  bool isValid() const;
  bool operator==(const QorSlabStyleData&) const = default;
  template <class F> void fields(F& f);
  template <class F> void olderFields(F& f);
};

/// What slab and roof-slab styles share; each is a record class of its own
/// on QorDbDictRecord, as drawings have always filed them.
class QOR_EDIFEX_API QorSlabStyleBase : public QorDbDictRecord {
public:
  /// Opens a slab or roof-slab style: eNotThatKindOfClass, closed again, for another object.
  static Kymo::ErrorStatus openStyle(QorSlabStyleBase*& style, KyDbObjectId id, KyDbOpenMode mode);

  int componentCount() const { return static_cast<int>(mData.components.size()); }
  /// Null outside 0 to count - 1.
  const QorSlabStyleComp* componentAt(int index) const;
  /// Refuses an invalid component (eInvalidInput) or an id the style has
  /// (eDuplicateKey).
  Kymo::ErrorStatus addComponent(const QorSlabStyleComp& component);
  Kymo::ErrorStatus removeComponent(int index);
  /// Replaces the component in its place; refused like addComponent, and
  /// eInvalidIndex outside the components.
  Kymo::ErrorStatus setComponentAt(int index, const QorSlabStyleComp& component);

  double defaultThickness() const { return mData.defaultThickness; }
  Kymo::ErrorStatus setDefaultThickness(double thickness);
  double defaultSlope() const { return mData.defaultSlope; }
  /// Refuses a slope outside the open range of minus to plus a right angle.
  Kymo::ErrorStatus setDefaultSlope(double slope);
  bool fixesThickness() const { return mData.fixesThickness != 0; }
  double fixedThickness() const { return mData.fixedThickness; }
  /// The style makes every slab of it `thickness` thick; refuses a thickness not above 0.
  Kymo::ErrorStatus setFixedThickness(bool fixes, double thickness);
  /// The thickness a slab of the style has when it asked for `wanted`.
  double thicknessFor(double wanted) const
  {
    return fixesThickness() ? mData.fixedThickness : wanted;
  }
  KyDbObjectId firstEdgeStyleId() const { return mData.firstEdgeStyleId; }
  KyDbObjectId edgeStyleId() const { return mData.edgeStyleId; }
  /// An edge style of the style's own kind, or null (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setFirstEdgeStyleId(KyDbObjectId id);
  Kymo::ErrorStatus setEdgeStyleId(KyDbObjectId id);

  const QorSlabStyleData& data() const { return mData; }

protected:
  /// The edge styles this kind of style takes.
  virtual KyRxClass* edgeStyleClass() const = 0;
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  QorSlabStyleData mData;

private:
  Kymo::ErrorStatus checkEdgeStyle(KyDbObjectId id) const;
};

class QOR_EDIFEX_API QorDbSlabStyle : public QorSlabStyleBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSlabStyle, 41)

protected:
  KyRxClass* edgeStyleClass() const override;
};

class QOR_EDIFEX_API QorDbRoofSlabStyle : public QorSlabStyleBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRoofSlabStyle, 42)

public:
  /// Whether a roof slab's outline drawn anew takes the style's edge styles:
  /// its first edge the first-edge style (or the general one without it),
  /// every other edge the general one.
  bool assignsEdgeStyles() const { return mData.assignsEdgeStyles != 0; }
  Kymo::ErrorStatus setAssignsEdgeStyles(bool assigns);

protected:
  KyRxClass* edgeStyleClass() const override;
};

/// A profile an edge may carry (fascia or soffit) and how it is used.
struct QOR_EDIFEX_API QorSlabEdgeProfile {
  KyDbObjectId profileId;
  int use = 0;
  /// Not 0: the profile is mirrored on the edge.
  int option = 0;

  bool operator==(const QorSlabEdgeProfile&) const = default;
  template <class F> void fields(F& f, int first)
  {
    f.id(340 + first, profileId);
    f.integer(90 + 2 * first, use);
    f.integer(91 + 2 * first, option);
  }
};

struct QOR_EDIFEX_API QorSlabEdgeStyleData {
  double overhang = 0.0;
  double angle = std::numbers::pi / 2.0;
  int orientation = 0;
  int useDefaultOverhang = 1;
  int useDefaultAngle = 1;
  int useDefaultOrientation = 1;
  QorSlabEdgeProfile fascia;
  QorSlabEdgeProfile soffit;
  double d1 = 0.0, d2 = 0.0, d3 = 0.0;

  bool isValid() const;
  bool operator==(const QorSlabEdgeStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, overhang);
    f.real(41, angle);
    f.integer(70, orientation);
    f.integer(71, useDefaultOverhang);
    f.integer(72, useDefaultAngle);
    f.integer(73, useDefaultOrientation);
    fascia.fields(f, 0);
    soffit.fields(f, 1);
    f.real(42, d1);
    f.real(43, d2);
    f.real(44, d3);
  }
};

/// What slab and roof-slab edge styles share; each is a record class of its
/// own on QorDbDictRecord.
class QOR_EDIFEX_API QorSlabEdgeStyleBase : public QorDbDictRecord {
public:
  /// The defaults an edge of the style takes; refused when the values are
  /// out of range (overhang below 0, angle outside 0 to pi, orientation not 0 or 1).
  Kymo::ErrorStatus setDefaults(double overhang, double angle, int orientation);
  Kymo::ErrorStatus setUseDefaults(bool overhang, bool angle, bool orientation);
  /// Profile 0 the fascia, 1 the soffit; eInvalidIndex for another.
  Kymo::ErrorStatus setProfile(int which, const QorSlabEdgeProfile& profile);
  /// Refuses a dimension that is not finite.
  Kymo::ErrorStatus setDimensions(double d1, double d2, double d3);

  const QorSlabEdgeStyleData& data() const { return mData; }

protected:
  QorSlabEdgeStyleData mData;

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
};

class QOR_EDIFEX_API QorDbSlabEdgeStyle : public QorSlabEdgeStyleBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSlabEdgeStyle, 41)
};

class QOR_EDIFEX_API QorDbRoofSlabEdgeStyle : public QorSlabEdgeStyleBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbRoofSlabEdgeStyle, 41)
};

/// The rise over `run` of a slope of `angle` radians.
QOR_EDIFEX_API double qorSlabRiseFromSlope(double angle, double run);
/// The angle of a rise over a run; 0 for a run of 0.
QOR_EDIFEX_API double qorSlabSlopeFromRise(double rise, double run);
/// The run slopes are given over: 12 in inch and foot drawings, else 100.
QOR_EDIFEX_API double qorSlabReferenceRun(const KyDbDatabase* database);
