// QorUiCellCompound.h - cells that gather the cells of one group of drawing
// properties: the host's entity properties, and the properties of an entity
// or a hatch display component. Hosts number their sub-cells as columns of
// their own; the compound cell archives, copies and clones the group as one.
#pragma once
#include <array>

#include "QorUiCellProps.h"
#include "QorUiCellValues.h"

class QorDispCompEnt;
class QorDispCompHatch;

/// Layer, colour, linetype and lineweight.
class QorUiCellKymoProps : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellKymoProps)
public:
  QorUiCellKymoProps() = default;
  QorUiCellKymoProps(const QorUiCellKymoProps& source);
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Sub-cells 0 to 3; null for any other number.
  virtual QorUiCellBase* subCell(int number);

  QorUiCellLayer layer;
  QorUiCellColor color;
  QorUiCellLinetype linetype;
  QorUiCellLineWeight lineWeight;
};

/// The properties of an entity display component; a material that governs
/// them dims the cells it governs.
class QorUiCellPropsEnt : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellPropsEnt)
public:
  QorUiCellPropsEnt();
  QorUiCellPropsEnt(const QorUiCellPropsEnt& source);
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  /// Recomputes the dimmed sub-cells; true.
  bool refreshStates() override;
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Links the colour cell to this cell's layer cell again, then copies.
  void copyFrom(const QorUiCellBase* source, bool transferNames) override;
  /// Sub-cells 0 to 7; null for any other number.
  virtual QorUiCellBase* subCell(int number);
  void loadFromComponent(const QorDispCompEnt& component);
  /// Through the component's setters, which refuse what it can't hold.
  void storeToComponent(QorDispCompEnt& component) const;
  void refreshMaterialStates();

  QorUiCellVisibility visibility;
  QorUiCellByMaterial byMaterial;
  QorUiCellLayer layer;
  QorUiCellColor color;
  QorUiCellLinetype linetype;
  QorUiCellLineWeight lineWeight;
  QorUiCellDist linetypeScale;
  QorUiCellPlotStyle plotStyle;

private:
  /// The sub-cells in their order.
  std::array<QorUiCellBase*, 8> subCells();
};

/// The properties of a hatch display component.
class QorUiCellPropsHatch : public QorUiCellBase {
  DECLARE_DYNAMIC(QorUiCellPropsHatch)
public:
  QorUiCellPropsHatch();
  QorUiCellPropsHatch(const QorUiCellPropsHatch& source);
  std::string kindName() const override;
  int edit(HWND, const RECT&) override { return kNotEditable; }
  void archiveOwnFields(QorUiArchive& ar) override;
  std::unique_ptr<QorUiCellBase> clone() const override;
  void archive(QorUiArchive& ar) override;
  /// Sub-cells 0 to 5; null for any other number.
  virtual QorUiCellBase* subCell(int number);
  void loadFromComponent(const QorDispCompHatch& component);
  void storeToComponent(QorDispCompHatch& component) const;

  QorUiCellHatchPat pattern;
  QorUiCellHatchOrientation orientation;
  /// The spacing of user-defined patterns, else the pattern's scale.
  QorUiCellDist scaleOrSpacing;
  QorUiCellAngle angle;
  QorUiCellDist offsetX;
  QorUiCellDist offsetY;
};
