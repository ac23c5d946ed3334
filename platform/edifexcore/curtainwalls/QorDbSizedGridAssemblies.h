// QorDbSizedGridAssemblies.h - the grid assemblies given by their size: the
// curtain-wall unit (length and height) and the window assembly (width,
// height and the rise of its shape). The U and V lengths are the lengths of
// the laid-out frame along and up: the element's length or width, and its height.
#pragma once
#include "QorDbGridAssembly.h"
#include "QorEdifexClass.h"

/// What a unit or a window assembly files of its own.
struct QOR_EDIFEX_API QorSizedGridData {
  double length = 1000.0;
  double height = 2000.0;
  /// Window assemblies only: how far an arched or peaked top rises.
  double rise = 0.0;

  bool isValid() const;
  bool operator==(const QorSizedGridData&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(40, length);
    f.real(41, height);
    f.real(42, rise);
  }
};

class QOR_EDIFEX_API QorImpSizedGridAssembly : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorImpSizedGridAssembly)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  double length() const override { return mData.length; }
  double height() const override { return mData.height; }

  const QorSizedGridData& data() const { return mData; }
  /// Refuses invalid data; write asserted, the layout put out of date.
  Kymo::ErrorStatus change(const QorSizedGridData& data);

private:
  QorSizedGridData mData;
};

/// The sizes' setters both elements share; each refuses a value that is not
/// finite or not above 0 and changes nothing then.
class QOR_EDIFEX_API QorDbSizedGridAssembly : public QorDbGridAssembly {
public:
  const KyRxClass* impBaseClass() const override { return QorImpSizedGridAssembly::desc(); }
  /// A copy takes copies of the elements in its cells along (qorDeepCloneCellElements).
  Kymo::ErrorStatus deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                              bool isPrimary = true) const override;
  /// Moved, it is laid out again at its close when its cells hold elements,
  /// which go where their cells went. In a cell of an assembly the same edit
  /// changes it stays as it is: that assembly places it.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  double uLength() const { return data().length; }
  Kymo::ErrorStatus setULength(double length);
  double vLength() const { return data().height; }
  Kymo::ErrorStatus setVLength(double height);
  Kymo::ErrorStatus setHeight(double height) { return setVLength(height); }

  QorImpSizedGridAssembly* sizedImp() { return static_cast<QorImpSizedGridAssembly*>(imp()); }
  const QorImpSizedGridAssembly* sizedImp() const
  {
    return static_cast<const QorImpSizedGridAssembly*>(imp());
  }
  const QorSizedGridData& data() const { return sizedImp()->data(); }

protected:
  QorDbSizedGridAssembly();
};

class QOR_EDIFEX_API QorDbCurtainWallUnit : public QorDbSizedGridAssembly {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbCurtainWallUnit)

public:
  QorDbCurtainWallUnit() = default;
  /// The unit automation class.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus setLength(double length) { return setULength(length); }
  /// The unit's length: its width in the wall.
  double width() const { return uLength(); }
  Kymo::ErrorStatus setWidth(double width) { return setULength(width); }
};

class QOR_EDIFEX_API QorDbWindowAssembly : public QorDbSizedGridAssembly {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbWindowAssembly)

public:
  QorDbWindowAssembly() = default;
  /// The window-assembly automation class.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  double width() const { return uLength(); }
  Kymo::ErrorStatus setWidth(double width) { return setULength(width); }
  double rise() const { return data().rise; }
  /// Refuses a rise below 0, above the height or not finite.
  Kymo::ErrorStatus setRise(double rise);
  /// From its location along its width and up its height, as an opening's:
  /// an anchor in a wall places it by these, by its start, middle or end.
  Kymo::ErrorStatus getLocalExtents(KyGeBoundBlock3d& extents) const override;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenCurtainWallUnit(QorDbCurtainWallUnit*& unit,
                                                        KyDbObjectId id, KyDbOpenMode mode,
                                                        bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenWindowAssembly(QorDbWindowAssembly*& assembly,
                                                       KyDbObjectId id, KyDbOpenMode mode,
                                                       bool openErased = false);
