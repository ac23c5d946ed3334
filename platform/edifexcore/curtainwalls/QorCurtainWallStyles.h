// QorCurtainWallStyles.h - the styles of curtain walls, curtain-wall units
// and window assemblies: grid assembly styles that also keep the defaults
// tools and sheets read, and, for window assemblies, the shape, its custom
// profile, the design rules and the prescribed sizes. A new style starts with
// the default grid of its kind (docs/curtain-walls.md).
#pragma once
#include <memory>

#include "QorDbGridAssemblyStyle.h"
#include "QorEdifexClass.h"
#include "QorOpeningShape.h"

/// What the three styles file of their own; each reads the values of its kind.
struct QOR_EDIFEX_API QorGridElementStyleData {
  /// Of new elements: a curtain wall's base height, a unit's or window
  /// assembly's length (width) and height; in millimetres until the style is
  /// made in a drawing, then in the drawing's unit.
  double defaultLength = 1000.0;
  double defaultHeight = 2500.0;
  /// Window assemblies: shape code 0 to 13 (13 the custom profile).
  int shapeCode = 0;
  KyDbObjectId profileId;
  int designRules = 0;
  /// Prescribed sizes; 0 leaves a size free.
  double prescribedWidth = 0.0;
  double prescribedHeight = 0.0;
  double prescribedRise = 0.0;

  bool isValid() const;
  bool operator==(const QorGridElementStyleData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, defaultLength);
    f.real(41, defaultHeight);
    f.integer(90, shapeCode);
    f.id(340, profileId);
    f.integer(91, designRules);
    f.real(42, prescribedWidth);
    f.real(43, prescribedHeight);
    f.real(44, prescribedRise);
  }
};

class QOR_EDIFEX_API QorImpGridElementStyle : public QorImpGridAssemblyStyle {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridElementStyle)
  static constexpr std::int16_t kLevelVersion = 41;

  std::int16_t currentVersion() const override { return kLevelVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;

  const QorGridElementStyleData& data() const { return mData; }
  /// Refuses invalid data; write asserted.
  Kymo::ErrorStatus change(const QorGridElementStyleData& data);

private:
  QorGridElementStyleData mData;
};

/// What the three styles share: their values and their sample element.
class QOR_EDIFEX_API QorDbGridElementStyle : public QorDbGridAssemblyStyle {
public:
  const KyRxClass* impBaseClass() const override { return QorImpGridElementStyle::desc(); }
  /// A new grid and component set of this kind's default when the style has none.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  const QorGridElementStyleData& data() const { return elementStyleImp()->data(); }
  double defaultLength() const { return data().defaultLength; }
  double defaultHeight() const { return data().defaultHeight; }
  /// Each refuses a value that is not finite or not above 0.
  Kymo::ErrorStatus setDefaultLength(double length);
  Kymo::ErrorStatus setDefaultHeight(double height);
  /// A new element of this style at the origin in its default size (a
  /// curtain wall three times as long as its default height), for viewers; the caller's.
  std::unique_ptr<QorDbGridAssembly> sampleElement() const;

  QorImpGridElementStyle* elementStyleImp() { return static_cast<QorImpGridElementStyle*>(imp()); }
  const QorImpGridElementStyle* elementStyleImp() const
  {
    return static_cast<const QorImpGridElementStyle*>(imp());
  }

protected:
  QorDbGridElementStyle();
  /// The element class of the style's kind, new.
  virtual std::unique_ptr<QorDbGridAssembly> newElement() const = 0;
  /// The grid a style of this kind starts with, its sizes `mm` times its millimetres.
  virtual void addDefaultGrid(double mm) = 0;
  Kymo::ErrorStatus change(const QorGridElementStyleData& data)
  {
    return elementStyleImp()->change(data);
  }
};

class QOR_EDIFEX_API QorDbCurtainWallLayoutStyle : public QorDbGridElementStyle {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCurtainWallLayoutStyle)

protected:
  std::unique_ptr<QorDbGridAssembly> newElement() const override;
  void addDefaultGrid(double mm) override;
};

class QOR_EDIFEX_API QorDbCurtainWallUnitStyle : public QorDbGridElementStyle {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCurtainWallUnitStyle)

protected:
  std::unique_ptr<QorDbGridAssembly> newElement() const override;
  void addDefaultGrid(double mm) override;
};

class QOR_EDIFEX_API QorDbWindowAssemblyStyle : public QorDbGridElementStyle {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbWindowAssemblyStyle)

public:
  int shapeCode() const { return data().shapeCode; }
  /// Refuses a code outside 0 to 13, and 13 while the style has no profile.
  Kymo::ErrorStatus setShapeCode(int code);
  KyDbObjectId profileId() const { return data().profileId; }
  Kymo::ErrorStatus setProfileId(KyDbObjectId id);
  /// The custom shape (13) on that profile definition; refuses the null id.
  Kymo::ErrorStatus setCustomProfile(KyDbObjectId id);
  /// The design-rule flag word.
  int designRules() const { return data().designRules; }
  Kymo::ErrorStatus setDesignRules(int flags);
  double prescribedWidth() const { return data().prescribedWidth; }
  double prescribedHeight() const { return data().prescribedHeight; }
  double prescribedRise() const { return data().prescribedRise; }
  /// Refuses sizes that are not finite or below 0, or a rise above the height.
  Kymo::ErrorStatus setPrescribedSizes(double width, double height, double rise);
  /// The shape object of the style's shape code, made for unit sizes.
  QorOpeningShape shape() const;

protected:
  std::unique_ptr<QorDbGridAssembly> newElement() const override;
  void addDefaultGrid(double mm) override;
};

/// A new element of the kind of the style with that id, or null when the id
/// names none of the three styles.
QOR_EDIFEX_API std::unique_ptr<QorDbGridAssembly> qorNewGridElementOfStyle(KyDbObjectId style);
