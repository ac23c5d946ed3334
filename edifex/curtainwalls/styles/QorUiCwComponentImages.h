// QorUiCwComponentImages.h - the component editor's pictures and choices
// for each kind of grid assembly: the division types a curtain wall, a window
// assembly or a curtain-wall unit may use in each direction, and, for the
// first two, the style groups an infill may refer to with their icons.
#pragma once
#include <array>
#include <memory>

#include "KyDbObjectId.h"
#include "QorUiGaCompImages.h"

class KyDbObject;
class QorDict;

/// Curtain walls: five style groups, the fixed and two-offset divisions.
class QorUiCwComponentImages : public QorUiGaCompImages {
public:
  /// The style groups an infill may refer to, in their order.
  enum Group : int {
    kPolygonStyles,
    kUnitStyles,
    kDoorStyles,
    kWindowStyles,
    kWindowAssemblyStyles,
    kGroupCount
  };

  QorUiCwComponentImages();
  ~QorUiCwComponentImages() override;

  /// A style infill shows the icon of the first group holding its style, 13
  /// when none does; an infill without a style 12; anything else 23.
  int infillImage(const QorImpObj* component) override;
  /// The three basic types, then fixed (direction 1) or two offsets.
  void fillDivisionTypeCombo(CComboBoxEx& combo, int direction, int select) override;
  /// The first style of that name in the groups, in their order.
  KyDbObjectId infillStyleId(const std::string& name, KyDbDatabase* database) override;
  /// Each group's record ids (once) and its record class's icon; the group
  /// dictionaries missing are made. False without a database.
  bool loadStyleImages(KyDbDatabase* database) override;
  /// A node per group titled with its dictionary's name, the styles below.
  KyDbObjectId fillStyleTree(QorUiTreeCtrlObject& tree, KyDbDatabase* database) override;

  int groupCount() const { return mGroupCount; }
  int groupImage(int group) const { return mGroupImages.at(group); }
  const KyDbObjectIdArray& groupIds(int group) const { return mGroupIds.at(group); }
  /// The accessor of the group's dictionary in the drawing.
  static std::unique_ptr<QorDict> groupDictionary(int group, KyDbDatabase* database);

protected:
  /// A kind that uses only the first `groupCount` groups.
  explicit QorUiCwComponentImages(int groupCount);

private:
  int mGroupCount;
  std::array<KyDbObjectIdArray, kGroupCount> mGroupIds;
  std::array<int, kGroupCount> mGroupImages;
};

/// Window assemblies: the groups but their own, the single-offset division
/// across.
class QorUiWinAssemblyComponentImages : public QorUiCwComponentImages {
public:
  QorUiWinAssemblyComponentImages();
  ~QorUiWinAssemblyComponentImages() override;
  void fillDivisionTypeCombo(CComboBoxEx& combo, int direction, int select) override;
};

/// Curtain-wall units: no style infills, the basic division types only.
class QorUiCwUnitComponentImages : public QorUiGaCompImages {
public:
  QorUiCwUnitComponentImages();
  ~QorUiCwUnitComponentImages() override;
  void fillDivisionTypeCombo(CComboBoxEx& combo, int direction, int select) override;
};

/// The pictures of an object's kind, tested as a curtain wall, a window
/// assembly, then a unit, loaded for the object's drawing; null for an object
/// of another kind.
std::unique_ptr<QorUiGaCompImages> qorComponentImagesFor(const KyDbObject& object);
